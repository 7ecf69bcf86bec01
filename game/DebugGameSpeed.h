#pragma once
// A debug control of the engine's time scale in steps of 0.5 (it stops at 0): the speed shows as
// "X1", "X1.5", "X0.5", "X0". The new scale paces everything scaled until something sets it again.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

namespace Orvessa {

class DebugGameSpeed final : public engine::Component {
public:
  static constexpr float kStep = 0.5f;

  engine::Ref<engine::Label> speedText;

  void Plus0_5();
  void Down();
  void Normal();
  void Stop();

  float CurrentSpeed() const { return currentSpeed; }
  // The speed in its shortest decimal form, through the "X{0}" text.
  static std::string SpeedText(float speed);

protected:
  void Start() override;

private:
  void Apply(float speed);
  void ShowSpeed();

  float currentSpeed = 1.0f;
};

}  // namespace Orvessa
