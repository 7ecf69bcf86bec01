#pragma once
// The tutorial's guide on the game scene: it advances the tutorial step by step as the player
// daubs, switches skill auto-use on (the skill driver tells it) and claims the bingo; calls the
// tutorial's balls one at a time; masks the screen so that only the square, switch or button of the
// step takes taps; shows a finger on the square to daub when the player hesitates; and offers the
// skip. Every step goes to the server (TutorialStatus) and to analytics. GameManager owns the game;
// the guide only drives it through the rules' tutorial calls.
//
// The finger hint is a routine of this component, one at a time, stopped with the scene.

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvessa {

class CutOutMask;
class GameManager;

class TutorialGuide final : public engine::Component {
public:
  static constexpr float showTutotrialFingerTime = 3.0f;

  // Builds the tutorial's layer (masks, finger, skip button) over the game scene's canvas,
  // hidden until the tutorial's first step; the item gauge (with its auto-use switch, which the
  // skill driver moves on at step 4) is built before it.
  static TutorialGuide& Build(engine::GameObject& canvas, GameManager& manager);

  engine::Ref<engine::GameObject> finger;
  engine::Ref<CutOutMask> maskBlock;        // open over the square to daub
  engine::Ref<CutOutMask> maskSkillAuto;    // open over the auto-use switch
  engine::Ref<CutOutMask> maskBingoButton;  // open over the bingo button
  engine::Ref<engine::GameObject> tutorialSkip;
  engine::Ref<engine::GameObject> skillAutoSwitch;  // the item gauge's, opened at step 4

  void ShowNextTutorial();
  void TutorialBallPush();
  void SkipTutorial();
  // A tap daubed a square of the tutorial's card.
  void OnDaub();
  // The bingo button may claim: only at step 6.
  bool CanClaim() const;
  void OnBingoClaimed();

  bool IsFingerShown() const;
  float TimeAfterBallPush() const { return timeAfterBallPush; }
  const engine::Vector3& TutorialBlockPos() const { return tutorialBlockPos; }
  bool IsSkipped() const { return tapSkipTutorial; }

private:
  engine::Task<> CountTimeAfterBallPush();
  void SendStatus();
  engine::Task<> SendPendingSteps();
  void HideGuides();

  engine::Ref<GameManager> m_Manager;
  engine::Routine m_FingerRoutine;
  // Steps not yet answered, sent one after another so that the server sees them in order
  // (two steps can come within a frame of each other; parallel requests could swap them).
  std::deque<std::int32_t> m_PendingSteps;
  engine::Routine m_StepSender;
  float timeAfterBallPush = 0.0f;
  engine::Vector3 tutorialBlockPos{};
  bool tapSkipTutorial = false;
};

}  // namespace Orvessa
