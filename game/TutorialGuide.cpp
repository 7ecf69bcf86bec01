/*
 * Drives the tutorial as a chain of steps held in one counter in TutorialData. ShowNextTutorial
 * raises the counter, clears the old hints and sets up what the new step needs: a ball with a mask
 * over its square, or a mask over the auto-use switch or the bingo button. OnDaub and
 * OnBingoClaimed lead back into it, so the player's actions move the chain on. Two routines run
 * beside the steps: one times the finger hint and restarts with each ball, the other empties the
 * queue of step numbers for the server. SkipTutorial leaves the chain by negating the counter.
 */
#include "game/TutorialGuide.h"

#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "game/BingoCardManager.h"
#include "game/Block.h"
#include "game/CutOutMask.h"
#include "game/GameManager.h"
#include "game/GamePalette.h"
#include "game/SkillDriver.h"
#include "game/TutorialData.h"
#include "server/OrvessaController.h"
#include "services/PlatformServices.h"

namespace Orvessa {
namespace {

using Progress = TutorialData::Progress;
namespace Kit = SceneBuilding::Palette;

void SendEvent(std::string_view name) {
  // Without platform services the event is dropped and the tutorial carries on.
  if (PlatformServices* services = PlatformServices::Current())
    services->Firebase.Analytics.SendEvent(name);
}

// The first square of card slot 0, row by row, that holds the number.
Block* SquareOf(GameManager& manager, std::int32_t number, int* row = nullptr,
                int* column = nullptr) {
  // Card view and rules must be of the same slot: the number is looked up in the rules' card 0,
  // and the square is taken from the manager's card 0.
  BingoCardManager* card = manager.cards[0].Get();
  const Game::BingoGame* rules = manager.Rules();
  if (!card || !rules) return nullptr;
  for (int r = 0; r < Game::Card::kSize; ++r) {
    for (int c = 0; c < Game::Card::kSize; ++c) {
      if (rules->CardAt(0).At(r, c).number != number) continue;
      if (row) *row = r;
      if (column) *column = c;
      // Blocks are stored flat, row after row: with a side of 5, row 2 and column 3 would give 2 *
      // 5 + 3 = 13.
      return card->blocks[static_cast<std::size_t>(r * Game::Card::kSize + c)].Get();
    }
  }
  return nullptr;
}

}  // namespace

TutorialGuide& TutorialGuide::Build(engine::GameObject& canvas, GameManager& manager) {
  engine::GameObject& layer =
      SceneBuilding::MakeElement(canvas, "Tutorial", engine::RectLayout::Stretch());
  TutorialGuide& guide = layer.AddComponent<TutorialGuide>();
  guide.m_Manager = engine::Ref<GameManager>(manager);

  // Step 4 opens the game's own skill auto-use switch.
  if (const SkillDriver* skills = manager.skillDriver.Get())
    guide.skillAutoSwitch = skills->autoSwitch;

  guide.maskBlock = engine::Ref<CutOutMask>(CutOutMask::Make(layer, "MaskBlock"));
  guide.maskSkillAuto = engine::Ref<CutOutMask>(CutOutMask::Make(layer, "MaskSkillAuto"));
  guide.maskBingoButton = engine::Ref<CutOutMask>(CutOutMask::Make(layer, "MaskBingoButton"));

  engine::GameObject& finger = SceneBuilding::MakeElement(
      layer, "TutorialFinger", engine::RectLayout::Centred({0, 0}, {150, 64}));
  // The finger lies over the square it points at, so neither its image nor its text may catch
  // taps; they would block the daub it asks for.
  SceneBuilding::AddImage(finger, GamePalette::kGold).SetRaycastTarget(false);
  SceneBuilding::MakeLabel(finger, "Text", engine::RectLayout::Stretch(),
                           {.text = Localization::GetText("tutorial_tap_here"),
                            .fontSize = Kit::Type::Small,
                            .color = Kit::Ink})
      .SetRaycastTarget(false);
  finger.SetActive(false);
  guide.finger = engine::Ref<engine::GameObject>(finger);

  // Above the masks, so that it can always be tapped while it shows.
  engine::Button& skip = SceneBuilding::MakeButton(
      layer, "TutorialSkip", {{1, 1}, {1, 1}, {1, 1}, {-16, -300}, {200, 76}},
      {.caption = Localization::GetText("tutorial_skip"),
       .color = Kit::Negative,
       .fontSize = Kit::Type::Small,
       .onClick = SceneBuilding::Bind(guide, &TutorialGuide::SkipTutorial)});
  skip.GetGameObject().SetActive(false);
  guide.tutorialSkip = engine::Ref<engine::GameObject>(skip.GetGameObject());
  return guide;
}

// Leaves the skip button alone, because it stays up from step to step; the callers switch it
// themselves.
void TutorialGuide::HideGuides() {
  if (CutOutMask* mask = maskBlock.Get()) mask->Show(false);
  if (CutOutMask* mask = maskSkillAuto.Get()) mask->Show(false);
  if (CutOutMask* mask = maskBingoButton.Get()) mask->Show(false);
  if (engine::GameObject* shown = finger.Get()) shown->SetActive(false);
}

void TutorialGuide::ShowNextTutorial() {
  // A reference into TutorialData, so the raised value is what SendStatus reads at the end.
  std::int32_t& progress = TutorialData::CurrentTutorialProgress();
  progress += 1;
  if (engine::GameObject* skip = tutorialSkip.Get()) skip->SetActive(true);
  // Must come before the switch: a step turns on only its own mask, and the previous step's mask
  // would otherwise stay up.
  HideGuides();
  switch (static_cast<Progress>(progress)) {
    case Progress::EndPush1:
      TutorialBallPush();
      break;
    case Progress::EndMark1:
      SendEvent("tutorial_firstTap");
      TutorialBallPush();
      break;
    case Progress::EndMark2:
      TutorialBallPush();
      break;
    case Progress::EndMark3:
      // No ball is called here. OnDaub ignores daubs at this step, so the chain waits for the
      // switch.
      if (engine::GameObject* autoSwitch = skillAutoSwitch.Get()) {
        if (CutOutMask* mask = maskSkillAuto.Get()) {
          mask->FitTo(*autoSwitch);
          mask->Show(true);
        }
      }
      break;
    case Progress::EndUseSkill:
      SendEvent("tutorial_useItem");
      TutorialBallPush();
      break;
    case Progress::LastMark:
      SendEvent("tutorial_lastTap");
      if (GameManager* manager = m_Manager.Get()) {
        BingoCardManager* card = manager->cards[0].Get();
        engine::GameObject* button = card ? card->bingoButtonObject.Get() : nullptr;
        if (CutOutMask* mask = maskBingoButton.Get(); mask && button) {
          mask->FitTo(*button);
          mask->Show(true);
        }
      }
      break;
    case Progress::EndBingoButtonTap:
      SendEvent("tutorial_bingoButtonTap");
      if (engine::GameObject* skip = tutorialSkip.Get())
        skip->SetActive(false);  // the game ends now
      break;
    default:
      break;
  }
  SendStatus();
}

void TutorialGuide::SendStatus() {
  // Queues the number as it is now, since the counter may move on before the request goes out. A
  // routine that is already running picks it up; a second one would break the order.
  m_PendingSteps.push_back(TutorialData::CurrentTutorialProgress());
  if (!m_StepSender.IsRunning()) m_StepSender = StartRoutine(SendPendingSteps());
}

// Nobody waits for these reports and their replies are dropped; a failure is only logged and
// the next step is still sent.
engine::Task<> TutorialGuide::SendPendingSteps() {
  while (!m_PendingSteps.empty()) {
    const std::int32_t step = m_PendingSteps.front();
    // Taken out before sending, so a step whose request fails is not tried again. Steps queued
    // during the wait are found by the next test of the loop.
    m_PendingSteps.pop_front();
    const auto& user = GameData::UserDto();
    std::exception_ptr failure;
    try {
      auto report =
          OrvessaController::TutorialStatus(user ? user->generate_id.value_or("") : "", step);
      co_await std::move(report);
    } catch (const engine::TaskCanceled&) {
      // Cancelling has to end the routine; handled like the other failures, it would go on to the
      // next step.
      throw;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      engine::Log::Error("チュートリアルステート送信失敗");
      engine::Log::Debug("TutorialStatus " + std::to_string(step) + ": " +
                         engine::FailureText(failure));
    }
  }
}

// Calls the next ball of the prepared list, if one is left, and points the mask and the finger at
// its square. With a list of 4 balls, a fifth call would add none but still restart the timer.
void TutorialGuide::TutorialBallPush() {
  GameManager* manager = m_Manager.Get();
  Game::BingoGame* rules = manager ? manager->MutableRules() : nullptr;
  if (!rules) return;
  // One ball per step.
  if (rules->PushNum() < static_cast<int>(TutorialData::BallPushList().size())) rules->PushBall();
  timeAfterBallPush = 0.0f;
  if (Block* square = SquareOf(*manager, rules->RecentCalls()[0])) {
    if (const auto* rect = engine::RectTransform::Of(square->GetGameObject()))
      tutorialBlockPos = rect->Position();
    if (CutOutMask* mask = maskBlock.Get()) {
      mask->FitTo(square->GetGameObject());
      mask->Show(true);
    }
  }
  // The old routine is stopped first: two at once would both add the frame time to
  // timeAfterBallPush and bring the finger up too early.
  m_FingerRoutine.Stop();
  m_FingerRoutine = StartRoutine(CountTimeAfterBallPush());
}

// Adds up frame time until the limit is reached. With frames of 0.5 s, five passes give 2.5 and
// the finger stays hidden; the sixth gives 3.0, no longer below the limit, and it appears.
engine::Task<> TutorialGuide::CountTimeAfterBallPush() {
  while (true) {
    if (GameManager::CurrentGameState() == GameManager::GameState::Result) {
      if (engine::GameObject* shown = finger.Get()) shown->SetActive(false);
      co_return;
    }
    timeAfterBallPush += engine::Engine::Current().GetTime().DeltaTime();
    engine::GameObject* shown = finger.Get();
    if (timeAfterBallPush < showTutotrialFingerTime) {
      if (shown) shown->SetActive(false);
    } else if (shown && !shown->IsActiveSelf()) {
      // The last ball's routine can still be running in these two steps, which wait for the switch
      // or the bingo button. The finger would point at an old square, so the routine ends instead.
      if (TutorialData::IsAt(Progress::EndMark3) || TutorialData::IsAt(Progress::LastMark))
        co_return;
      if (auto* rect = engine::RectTransform::Of(*shown)) rect->SetPosition(tutorialBlockPos);
      shown->SetActive(true);
    }
    co_await engine::NextFrame();
  }
}

bool TutorialGuide::IsFingerShown() const {
  const engine::GameObject* shown = finger.Get();
  return shown && shown->IsActiveSelf();
}

void TutorialGuide::OnDaub() {
  // Each daub of the ball's square moves on; the step of the switch and of the bingo button wait.
  if (TutorialData::IsAt(Progress::EndMark3) || TutorialData::IsAt(Progress::LastMark)) return;
  // Covers the step after the claim as well, where a late daub must not push the counter further.
  if (TutorialData::CurrentTutorialProgress() >= static_cast<std::int32_t>(Progress::LastMark))
    return;
  ShowNextTutorial();
}

bool TutorialGuide::CanClaim() const { return TutorialData::IsAt(Progress::LastMark); }

// Does not test the step itself, so the caller has to ask CanClaim first; at another step it would
// still advance the tutorial.
void TutorialGuide::OnBingoClaimed() { ShowNextTutorial(); }

void TutorialGuide::SkipTutorial() {
  // Only in play: a skip after the game's end would report it twice.
  if (tapSkipTutorial || GameManager::CurrentGameState() != GameManager::GameState::Play) return;
  GameManager* manager = m_Manager.Get();
  if (!manager) return;
  // Set only once the manager is known, so a tap that could do nothing does not use up the skip.
  tapSkipTutorial = true;
  std::int32_t& progress = TutorialData::CurrentTutorialProgress();
  // The sign marks the skip and the size keeps the step reached: skipping at step 3 turns 3 into
  // -3, and SendStatus below reports -3.
  progress = -progress;
  HideGuides();
  if (engine::GameObject* skip = tutorialSkip.Get()) skip->SetActive(false);
  manager->EndSkippedTutorial(TutorialData::TotalHoles());
  SendEvent("skip_tutorial");
  SendStatus();
}

}  // namespace Orvessa
