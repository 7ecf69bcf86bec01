#pragma once

#include "engine/core/GameObject.h"

namespace Orvessa::Home {

class HomeManager;
class LoginBonusDialog;

namespace LoginBonusObjects {

// The login bonus over `canvas`: seven day cells, the receive, video and close buttons, and
// the received pop-up whose close also closes the bonus. The manager gets both dialogs.
LoginBonusDialog& Build(engine::GameObject& canvas, HomeManager& manager);

}  // namespace LoginBonusObjects
}  // namespace Orvessa::Home
