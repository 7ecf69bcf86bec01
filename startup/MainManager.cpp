/*
 * Prepares the engine at load, then runs the start-up chain as a coroutine. The load hook leaves
 * one flag in a static holder, and the chain reads it at its end to decide whether to change
 * scene. Server settings reach the rest of the game through SaveData, not through this class.
 */
#include "startup/MainManager.h"

#include "foundation/data/SaveData.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "foundation/util/StaticHolder.h"
#include "server/OrvessaController.h"
#include "services/PlatformServices.h"
#include "services/ads/AdPresenter.h"
#include "title/TitleScene.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <stdexcept>
#include <string>

namespace Orvessa::Main {
namespace {

constexpr int kFrameRate = 60;
constexpr int kGeneralRowId = 1;  // the row of the tutorial switches

// A reply row the server left nil is as unusable as a reply that cannot be decoded.
template <class Row>
const Row& Present(const wire::Ptr<Row>& row) {
  // Throwing hands a nil row to LoadGeneral's handler, which ends the reading of that reply.
  if (!row) throw std::runtime_error("empty row");
  return *row;
}

}  // namespace

bool& MainManager::StartedFromMainScene() {
  static StaticHolder<bool> isStarted;  // set once per run, at load
  return isStarted.Get();
}

void MainManager::OnAppLoad() {
  engine::Engine& engine = engine::Engine::Current();
  engine.GetTime().SetTargetFrameRate(kFrameRate);
  engine.GetApplication().SetMultiTouchEnabled(true);
  Localization::Initialize();
  StartedFromMainScene() = engine.GetScenes().ActiveSceneName() == MainScene::kName;
}

void MainManager::Start() { StartRoutine(RunStartUpChain(m_Services)); }

// Taken by value, so the coroutine frame holds its own pair of references across the awaits.
engine::Task<> MainManager::RunStartUpChain(Services services) {
  co_await LoadGeneral();
  co_await services.platform.Firebase.InitializeFirebase();
  try {
    services.platform.LoginMeasurement().Measure();
  } catch (...) {
    // The retention measurement never holds up the start.
  }
  co_await services.ads.InitializeSDK();
  services.ads.InitializeAds();
  services.platform.Adjust.SendEvent("app_open");
  // Started directly in another scene, such as "Home", the app stays there with its services
  // running.
  if (!isStartedFromMainScene()) co_return;
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->StartTransition(Title::TitleScene::kName, false);
  }
}

engine::Task<> MainManager::LoadGeneral() {
  try {
    const wire::Ptr<GeneralJson> general =
        co_await OrvessaController::GetGeneralList(SaveData::TermsOfServiceVersion());
    if (!general) throw std::runtime_error("empty reply");
    if (general->generalList) {
      for (const wire::Ptr<GeneralDto>& row : *general->generalList) {
        const GeneralDto& setting = Present(row);
        if (setting.id != kGeneralRowId) continue;
        // Only 1 turns a switch on; 0 or 2 turns it off. Both are stored before the terms are
        // checked, so a reply with a blank terms text still updates them.
        SaveData::SetIconTutotrialOnOff(setting.int1 == 1);
        SaveData::SetNameTutorialOnOff(setting.int2 == 1);
      }
    }
    if (general->legalTextList && !general->legalTextList->empty()) {
      // Only the first legal text is used; a missing or empty list leaves the stored terms without
      // an error.
      const LegalTextDto& terms = Present(general->legalTextList->front());
      // A blank text would leave the player terms that say nothing; the stored ones stay.
      if (!terms.text_jp || terms.text_jp->empty()) throw std::runtime_error("empty terms text");
      SaveData::SetTermsOfService(*terms.text_jp);
    }
  } catch (const engine::TaskCanceled&) {
    // Cancellation passes through and ends the chain, whereas a logged failure lets it go on to
    // analytics.
    throw;
  } catch (const std::exception& failure) {
    engine::Log::Error(std::string("General取得失敗: ") + failure.what());
  }
}

}  // namespace Orvessa::Main
