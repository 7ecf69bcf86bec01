#pragma once
// The stage funnel: the first play of each of stages 1 to 3 on this device sends
// "stage{0}_start", and that game's bingo count "stage{0}_bingo_{1}". A stored mark per stage
// keeps the start event to one per device; the game also reads CurrentStageFirstPlay to raise
// the home offer chance after the first play of stage 2.

#include "services/FirebaseManager.h"

#include "engine/settings/SettingsStore.h"

#include <string>

namespace Orvessa {

class FirebaseAnalyticsSend {
public:
  static constexpr const char* StagePlayDataSentKey = "CnWMU9paMdCcPrB7";

  FirebaseAnalyticsSend(engine::SettingsStore& settings, FirebaseManager::AnalyticsApi& analytics)
      : m_Settings(settings), m_Analytics(analytics) {}

  // Once per non-tutorial game, after the server accepted its start.
  void SendStageStartData(int stage);
  // When the game's report is built, with the number of the player's cards that got a bingo.
  void SendBingoCount(int stage, int bingoCount);
  bool GetStartStageData(int stage) const;
  void SetStartDataSent(int stage);

  // True while the running game is this device's first play of stage 1, 2 or 3.
  bool CurrentStageFirstPlay = false;

private:
  static std::string MarkKey(int stage);

  engine::SettingsStore& m_Settings;
  FirebaseManager::AnalyticsApi& m_Analytics;
};

}  // namespace Orvessa
