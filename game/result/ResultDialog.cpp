/*
 * Runs the panels in turn from one coroutine, polling End of the first two before going on, and
 * keeps the speed switch in step with the saved setting and the engine's clock. The last panel is
 * not waited on: BackToHome is the way out from there.
 */
#include "game/result/ResultDialog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "game/GameManager.h"
#include "game/result/PlayResult.h"
#include "game/result/RankReward.h"
#include "game/result/TotalReward.h"
#include "services/PlatformServices.h"
#include "services/ads/AdInterstitial.h"

namespace Orvessa::Result {
namespace {

constexpr const char* kHomeScene = "Home";

// A free function that refers to no dialog, so the advert can call it back whatever has become of
// the screen.
void LeaveForHome() {
  // The time scale belongs to the whole engine and would carry over into the home scene. The saved
  // setting is left as it is, so the next result screen opens at the chosen speed.
  engine::Engine::Current().GetTime().SetTimeScale(1.0f);
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->StartTransition(kHomeScene, false);
  }
}

}  // namespace

void ResultDialog::Open(const GameDataMpo&, const wire::Ptr<GameResultMpo>&) {
  StartRoutine(Sequence());
}

engine::Task<> ResultDialog::Sequence() {
  // SetSkipButton saves 3 or 1, so a limit of 2 tells them apart.
  skip = SaveData::ResultTimeScale() > 2;
  SetSkipButton();
  if (Dialog* shown = dialog.Get()) shown->Open(false);

  // Each wait is bound to this component: the routine ends with the scene.
  m_Stage = 1;
  if (PlayResult* panel = playResult.Get()) {
    panel->Show();
    // The panel is looked up again at every check, and one that has been destroyed counts as
    // ended, so the sequence cannot hang on it.
    co_await engine::WaitUntil([panel = playResult] { return !panel.Get() || panel->End(); });
  }
  m_Stage = 2;
  if (RankReward* panel = rankReward.Get()) {
    panel->Show();
    co_await engine::WaitUntil([panel = rankReward] { return !panel.Get() || panel->End(); });
  }
  m_Stage = 3;
  if (TotalReward* panel = totalReward.Get()) panel->Show();
}

void ResultDialog::TapSkipButton() {
  skip = !skip;
  SetSkipButton();
}

void ResultDialog::SetSkipButton() {
  const float scale = skip ? kFastTimeScale : 1.0f;
  SaveData::SetResultTimeScale(static_cast<std::int32_t>(scale));
  engine::Engine::Current().GetTime().SetTimeScale(scale);
  if (engine::GameObject* face = normalButton.Get()) face->SetActive(!skip);
  if (engine::GameObject* face = skipButton.Get()) face->SetActive(skip);
}

void ResultDialog::BackToHome() {
  // One way home: a second tap while the advert or the transition runs is ignored.
  if (m_IsLeaving) return;
  m_IsLeaving = true;
  if (GameManager::IsTutorial()) {
    LeaveForHome();
  } else {
    AdInterstitial::Show(LeaveForHome);
  }
}

void ResultDialog::TutorialEndEvent() {
  if (PlatformServices* services = PlatformServices::Current())
    services->Firebase.Analytics.SendEvent("tutorial_resultEnd");
}

}  // namespace Orvessa::Result
