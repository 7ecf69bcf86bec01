/*
 * Sends the start event and bingo count for a stage's first play. SendStageStartData must run
 * before SendBingoCount, because it sets the flag that decides whether the count is sent.
 */
#include "services/FirebaseAnalyticsSend.h"

namespace Orvessa {

std::string FirebaseAnalyticsSend::MarkKey(int stage) {
  // Stage 2 gets the common key followed by "_2", so each stage has its own mark.
  return std::string(StagePlayDataSentKey) + "_" + std::to_string(stage);
}

bool FirebaseAnalyticsSend::GetStartStageData(int stage) const {
  return m_Settings.GetInt(MarkKey(stage)) == 1;
}

void FirebaseAnalyticsSend::SetStartDataSent(int stage) {
  m_Settings.SetInt(MarkKey(stage), 1);
  m_Settings.Flush();
}

void FirebaseAnalyticsSend::SendStageStartData(int stage) {
  if (stage > 3 || GetStartStageData(stage)) {
    // Clears the flag left by an earlier game, so that a replay sends no bingo count.
    CurrentStageFirstPlay = false;
    return;
  }
  m_Analytics.SendEvent("stage" + std::to_string(stage) + "_start");
  // Marked whether or not analytics has started: the funnel counts first plays only.
  SetStartDataSent(stage);
  CurrentStageFirstPlay = true;
}

void FirebaseAnalyticsSend::SendBingoCount(int stage, int bingoCount) {
  if (!CurrentStageFirstPlay) return;
  m_Analytics.SendEvent("stage" + std::to_string(stage) + "_bingo_" + std::to_string(bingoCount));
}

}  // namespace Orvessa
