#pragma once
// The result screen of a finished game: one dialog whose three panels follow each other, each
// waiting for the player's tap (the play result, the rewards of each place won, the totals),
// with a speed switch that plays the screen at triple speed and is remembered on the device.
// Its last button goes home: after an interstitial, except after the tutorial.
//
// The sequence is a routine of this component and stops with the scene. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"

class Dialog;

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvessa::Result {

class PlayResult;
class RankReward;
class TotalReward;

class ResultDialog final : public engine::Component {
public:
  static constexpr float kFastTimeScale = 3.0f;

  engine::Ref<Dialog> dialog;
  engine::Ref<PlayResult> playResult;
  engine::Ref<RankReward> rankReward;
  engine::Ref<TotalReward> totalReward;
  engine::Ref<engine::GameObject> skipButton;    // the switch's face in fast mode
  engine::Ref<engine::GameObject> normalButton;  // its face at normal speed

  // Starts the sequence and returns at once; the sequence reads GameManager::ResultDataUtility.
  void Open(const GameDataMpo& gameDataMpo, const wire::Ptr<GameResultMpo>& gameResultMpo);
  void TapSkipButton();
  void SetSkipButton();
  void BackToHome();
  void TutorialEndEvent();

  bool IsFast() const { return skip; }
  // Which panel the sequence waits on: 0 none yet, 1 the play result, 2 the places, 3 the totals.
  int Stage() const { return m_Stage; }

private:
  engine::Task<> Sequence();

  bool skip = false;
  int m_Stage = 0;
  bool m_IsLeaving = false;
};

}  // namespace Orvessa::Result
