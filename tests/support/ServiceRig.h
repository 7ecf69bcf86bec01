#pragma once
// The rig of a scene test as the game runs it: the platform stand-ins behind the game's service
// wrappers, a headless engine with its presentation, the local game server on a loopback port,
// and a "Main" scene that holds the loading overlay, the transition manager and the error
// manager (with a probe of its dialog). A fixture derives from it, registers its own scenes
// and starts with StartMainWithAnalytics, as the start-up chain leaves the game.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "engine/tasks/Scheduler.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "platform/LocalPlatform.h"
#include "server/ErrorManagerObject.h"
#include "services/GameNotificationContent.h"
#include "services/PlatformServices.h"
#include "tests/support/ErrorDialogProbe.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Tap.h"

namespace testsupport {

class ServiceRig : private FreshGame {
public:
  explicit ServiceRig(engine::PresentationParts parts = HeadlessGameParts())
      : m_Ui(m_Headless.GetEngine(), std::move(parts)) {
    m_Headless.GetScenes().Register(MainScene::kName, [this](engine::World& world) {
      MainScene::Build(world);
      SceneTransitionObjects::Build(world);
      m_ErrorManager = &ErrorManagerObject::Build(world);
      m_ErrorDialog.emplace(*m_ErrorManager);
    });
  }

  // "Main" running with analytics on, then the change to `scene`.
  bool StartMainWithAnalytics(std::string_view scene) {
    if (!m_Headless.GetEngine().Start(MainScene::kName)) return false;
    m_Headless.RunFrames(1);
    auto firebase = m_Services.Firebase.InitializeFirebase();
    engine::Forget(std::move(firebase));
    if (!m_Headless.RunUntil([this] { return m_Services.Firebase.IsInitialized(); }, 10))
      return false;
    Transitions().StartTransition(scene, false);
    return true;
  }

  Orvessa::SceneTransitionManager& Transitions() {
    return *Orvessa::SceneTransitionManager::Instance();
  }
  const std::string& ActiveScene() { return m_Headless.GetScenes().ActiveSceneName(); }
  bool IsOverlayShown() {
    return Orvessa::LoadingManager::Instance()->loadingDialog->dialog->IsActive();
  }
  bool Tap(const std::string& path) { return testsupport::Tap(m_Headless, m_Ui, path); }

  std::optional<ErrorDialogProbe> m_ErrorDialog;
  Orvessa::ErrorManager* m_ErrorManager = nullptr;

  platform::LocalPlatform m_Local;
  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui;
  Orvessa::PlatformServices m_Services{m_Local.Services(), m_Headless.GetEngine(),
                                       [] { return Orvessa::NotificationContent{}; }};
  LoopbackServer m_Loopback;
};

}  // namespace testsupport
