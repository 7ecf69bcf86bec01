/*
 * Holds fixed colours as compile-time constants, grouped into rival cards, gauge and auto switch.
 * Being inline, they can be included from many sources without duplicate definitions.
 */
#pragma once
// The colours of the rivals' small cards, the skill gauge and its flying icons.

#include "engine/math/Color.h"

namespace Orvessa::SkillAndRivalPalette {

inline constexpr engine::Color kRivalCard{0.95f, 0.93f, 0.86f, 1.0f};
inline constexpr engine::Color kRivalSquare{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kRivalHole{0.35f, 0.45f, 0.85f, 1.0f};
inline constexpr engine::Color kRivalIcon{0.55f, 0.35f, 0.75f, 1.0f};
inline constexpr engine::Color kRivalName{0.16f, 0.13f, 0.10f, 1.0f};
inline constexpr engine::Color kGaugeBack{0.05f, 0.12f, 0.18f, 1.0f};
inline constexpr engine::Color kGaugeCharge{0.25f, 0.85f, 0.95f, 1.0f};
inline constexpr engine::Color kGaugeCoolDown{0.55f, 0.55f, 0.60f, 1.0f};
inline constexpr engine::Color kSkillIcon{0.98f, 0.55f, 0.85f, 1.0f};
// The one colour here with a last component below 1, so what lies under the mark still shows
// through.
inline constexpr engine::Color kNoItem{0.10f, 0.10f, 0.10f, 0.75f};
inline constexpr engine::Color kAutoOn{0.20f, 0.75f, 0.35f, 1.0f};
inline constexpr engine::Color kAutoOff{0.45f, 0.45f, 0.50f, 1.0f};

}  // namespace Orvessa::SkillAndRivalPalette
