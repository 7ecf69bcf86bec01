#pragma once
// The colours of the game screen that belong to its picture alone (the cards, squares and balls,
// the rivals' small cards, the skill gauge and its flying icons), named for their use; buttons
// and text on colour take the game's palette (SceneBuilding::Palette).

#include "engine/math/Color.h"

namespace Orvessa::GamePalette {

inline constexpr engine::Color kBackground{0.10f, 0.30f, 0.42f, 1.0f};
inline constexpr engine::Color kTopBar{0.06f, 0.19f, 0.28f, 1.0f};
inline constexpr engine::Color kBallStrip{0.07f, 0.22f, 0.32f, 1.0f};
inline constexpr engine::Color kCard{0.99f, 0.96f, 0.88f, 1.0f};
inline constexpr engine::Color kSquare{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kNumber{0.16f, 0.13f, 0.10f, 1.0f};
inline constexpr engine::Color kDaubedNumber{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kMark{0.98f, 0.68f, 0.45f, 1.0f};
inline constexpr engine::Color kDaub{0.90f, 0.29f, 0.24f, 1.0f};
inline constexpr engine::Color kShineSquare{1.0f, 0.50f, 0.20f, 1.0f};
inline constexpr engine::Color kBingoSquare{0.20f, 0.68f, 0.32f, 1.0f};
inline constexpr engine::Color kInstantBingoSquare{0.80f, 0.62f, 0.96f, 1.0f};
inline constexpr engine::Color kExpSquare{0.62f, 0.82f, 1.0f, 1.0f};
inline constexpr engine::Color kCoinSquare{1.0f, 0.88f, 0.40f, 1.0f};
inline constexpr engine::Color kEmphasisSquare{1.0f, 0.96f, 0.30f, 1.0f};
inline constexpr engine::Color kReach{1.0f, 0.86f, 0.10f, 1.0f};
inline constexpr engine::Color kFreeMark{1.0f, 0.93f, 0.55f, 1.0f};
inline constexpr engine::Color kBingoButton{0.93f, 0.45f, 0.12f, 1.0f};
inline constexpr engine::Color kBingoButtonReady{0.98f, 0.80f, 0.10f, 1.0f};
inline constexpr engine::Color kBadge{0.10f, 0.10f, 0.10f, 0.72f};
inline constexpr engine::Color kBanner{0.08f, 0.08f, 0.12f, 0.85f};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};

// The rivals' small cards, the skill gauge and its flying icons.
inline constexpr engine::Color kRivalCard{0.95f, 0.93f, 0.86f, 1.0f};
inline constexpr engine::Color kRivalSquare{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kRivalHole{0.35f, 0.45f, 0.85f, 1.0f};
inline constexpr engine::Color kRivalIcon{0.55f, 0.35f, 0.75f, 1.0f};
inline constexpr engine::Color kRivalName{0.16f, 0.13f, 0.10f, 1.0f};
inline constexpr engine::Color kGaugeBack{0.05f, 0.12f, 0.18f, 1.0f};
inline constexpr engine::Color kGaugeCharge{0.25f, 0.85f, 0.95f, 1.0f};
inline constexpr engine::Color kGaugeCoolDown{0.55f, 0.55f, 0.60f, 1.0f};
inline constexpr engine::Color kSkillIcon{0.98f, 0.55f, 0.85f, 1.0f};
inline constexpr engine::Color kNoItem{0.10f, 0.10f, 0.10f, 0.75f};
inline constexpr engine::Color kAutoOn{0.20f, 0.75f, 0.35f, 1.0f};
inline constexpr engine::Color kAutoOff{0.45f, 0.45f, 0.50f, 1.0f};

}  // namespace Orvessa::GamePalette
