#pragma once
// Ends a running game with the communication-failure dialog when the player is away from the app
// (it went to the background) or the device has no network for more than 2 seconds while the
// balls are being called. The away time is measured on the server clock, the time without
// network in scaled frame time. Once raised, nothing is tested any more.

#include "engine/core/Component.h"
#include "engine/time/DateTime.h"

namespace Orvessa {

class UserAwayChecker final : public engine::Component {
public:
  static constexpr float limitSecond = 2.0f;

  bool IsLeft() const { return left; }
  bool IsDisconnected() const { return disconnected; }
  bool IsErrorShowing() const { return errorShowing; }

protected:
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void Update() override;

private:
  void Away(bool isAway);
  void RaiseError();

  engine::DateTime leftDateTime{2000, 12, 12};
  float disconnectSeconds = 0.0f;
  bool left = false;
  bool disconnected = false;
  bool errorShowing = false;
};

}  // namespace Orvessa
