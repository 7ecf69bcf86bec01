#pragma once

#include "engine/core/GameObject.h"

namespace Orvessa {
class AppQuitDialog;
}  // namespace Orvessa

// The quit confirmation of the back key as a scene places it: the question, "no" (and a tap on
// the backdrop) closes it, "yes" ends the app. Each scene that answers the back key places one.
namespace AppQuitDialogObject {

Orvessa::AppQuitDialog& Build(engine::GameObject& parent);

}  // namespace AppQuitDialogObject
