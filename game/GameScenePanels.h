#pragma once
// The game screen's panels beside the cards: the rivals' three small cards, the skill gauge with
// its flying icons and explanation panel, and the pause control with its dialog.

namespace engine {
class GameObject;
}

namespace Orvessa {
class GameManager;
}

namespace Orvessa::GameScene {

void BuildRivalCards(engine::GameObject& safeArea, GameManager& manager);
// Built after the cards, so that the icons fly above them.
void BuildItemGauge(engine::GameObject& safeArea, GameManager& manager);
// The pause control on the screen and its dialog on the canvas, with the debug speed control for
// accounts flagged for debugging; the away check on the driver's object.
void BuildPause(engine::GameObject& canvas, engine::GameObject& safeArea, GameManager& manager);

}  // namespace Orvessa::GameScene
