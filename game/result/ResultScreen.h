#pragma once
// Builds the result screen into the game scene: the dialog, its three panels, the place badge
// template and the speed switch, each control bound to its operation.

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvessa::Result {

class ResultDialog;

namespace ResultScreen {
ResultDialog& Build(engine::GameObject& canvas);
}  // namespace ResultScreen

}  // namespace Orvessa::Result
