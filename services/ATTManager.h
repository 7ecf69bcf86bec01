#pragma once
// The tracking-consent step. On this platform there is nothing to ask: it only hands control
// back to its caller. The component's operations can be bound to scene controls.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>

namespace Orvessa {

class ATTManager final : public engine::Component {
public:
  // Runs `action` at once when one is given.
  static void Check(const std::function<void()>& action) {
    if (action) action();
  }

  // Keeps the action and shows the step's object.
  void Initialize(std::function<void()> action) {
    finishAction = std::move(action);
    GetGameObject().SetActive(true);
  }
  void ClickNext() {}
  // The consent answer (unused here): runs the kept action, then removes the step's object.
  void CallbackFunction(int status) {
    (void)status;
    if (finishAction) finishAction();
    GetGameObject().Destroy();
  }

  std::function<void()> finishAction;
};

}  // namespace Orvessa
