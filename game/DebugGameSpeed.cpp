/*
 * Changes the engine's time scale and shows it: each control method works out a speed, and Apply
 * keeps it from going below 0, hands it to the engine and refreshes the label.
 */
#include "game/DebugGameSpeed.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "foundation/localization/Localization.h"
#include "foundation/util/PlaceholderText.h"

namespace Orvessa {

std::string DebugGameSpeed::SpeedText(float speed) {
  char digits[32];
  // Gives "1" for 1.0 and "1.5" for 1.5. No terminator is written, so the string is cut at
  // written.ptr.
  const auto written =
      std::to_chars(digits, digits + sizeof digits, speed);  // shortest round-trip form
  return PlaceholderText::Fill(Localization::GetText("game_speed"),
                               std::string(digits, written.ptr));
}

// Only the label is written here; the engine's time scale stays untouched until Apply runs.
void DebugGameSpeed::Start() { ShowSpeed(); }

void DebugGameSpeed::Plus0_5() { Apply(currentSpeed + kStep); }
void DebugGameSpeed::Down() { Apply(currentSpeed - kStep); }
void DebugGameSpeed::Normal() { Apply(1.0f); }
void DebugGameSpeed::Stop() { Apply(0.0f); }

void DebugGameSpeed::Apply(float speed) {
  // The engine takes no negative time scale: lowering stops at 0.
  currentSpeed = std::max(speed, 0.0f);
  engine::Engine::Current().GetTime().SetTimeScale(currentSpeed);
  ShowSpeed();
}

void DebugGameSpeed::ShowSpeed() {
  if (engine::Label* text = speedText.Get()) text->SetText(SpeedText(currentSpeed));
}

}  // namespace Orvessa
