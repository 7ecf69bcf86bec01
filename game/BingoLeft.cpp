/*
 * Writes the places taken against the limit and makes the counter swell and shrink while few
 * places are left: Set decides text and pulsing, Update applies the scale each frame.
 */
#include "game/BingoLeft.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Transform.h"

namespace Orvessa {
namespace {
constexpr std::int32_t kPulseBelow = 6;
}

void BingoLeft::Set(std::int32_t nowRank, std::int32_t max, std::int32_t left) {
  m_IsPulsing = left < kPulseBelow;
  if (engine::Label* label = bingoLimit.Get()) {
    std::string text = std::to_string(nowRank) + "<size=40>/" + std::to_string(max) + "</size>";
    if (label->Text() != text) label->SetText(std::move(text));
  }
}

void BingoLeft::Update() {
  engine::Transform* transform = GetGameObject().GetComponent<engine::Transform>();
  if (!transform) return;
  float scale = 1.0f;
  if (m_IsPulsing) {
    m_Phase += engine::Engine::Current().GetTime().DeltaTime();
    // Swings between 0.94 and 1.06; a full cycle takes 2 pi / 6, about 1.05 seconds of accumulated
    // delta time.
    scale = 1.0f + 0.06f * std::sin(m_Phase * 6.0f);
  }
  transform->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Orvessa
