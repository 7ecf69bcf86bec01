#pragma once
// The title scene as the game runs it: a headless engine whose "Main" scene holds the loading
// overlay, the transition manager and the error manager (with a dialog the test inspects), the
// real "Title" scene beside the "Home" and "Game" placeholders, the platform stand-ins behind
// the game's service wrappers, and the local game server on a loopback port.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/PlaceholderScenes.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "game/GameManager.h"
#include "platform/LocalPlatform.h"
#include "server/ErrorManagerObject.h"
#include "services/GameNotificationContent.h"
#include "services/PlatformServices.h"
#include "tests/support/ErrorDialogProbe.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Tap.h"
#include "testserver/AccountEndpoints.h"
#include "title/TitleManager.h"
#include "title/TitleScene.h"

namespace titletest {

using Orvessa::Title::TitleManager;

class TitleTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  explicit TitleTest(engine::PresentationParts parts = testsupport::HeadlessGameParts())
      : m_Ui(m_Headless.GetEngine(), std::move(parts)) {
    engine::SceneManager& scenes = m_Headless.GetScenes();
    scenes.Register(MainScene::kName, [this](engine::World& world) {
      MainScene::Build(world);
      SceneTransitionObjects::Build(world);
      BuildErrorManager(world);
    });
    Orvessa::Title::TitleScene::Register(scenes);
    PlaceholderScenes::Register(scenes, {PlaceholderScenes::kHome, PlaceholderScenes::kGame});
  }
  // Starts in "Main" with analytics on, as the start-up chain leaves it, then changes to
  // "Title" and waits until its set-up has closed the transition.
  void StartTitle() {
    ASSERT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
    m_Headless.RunFrames(1);
    auto firebase = m_Services.Firebase.InitializeFirebase();
    engine::Forget(std::move(firebase));
    ASSERT_TRUE(m_Headless.RunUntil([this] { return m_Services.Firebase.IsInitialized(); }, 10));
    Transitions().StartTransition(Orvessa::Title::TitleScene::kName, false);
    ASSERT_TRUE(RunUntil([this] { return Title() && Title()->IsSetUp(); }));
  }

  // A device that has accepted the terms and holds the ids of an account on the server.
  testserver::Account ReturningDevice() { return m_Loopback.RegisterOnDevice(); }

  bool RunUntil(const std::function<bool()>& isDone, int maxFrames = 3000) {
    return testsupport::RunUntilAnswered(m_Headless, isDone, maxFrames);
  }
  // The scene is `scene`, its set-up has ended and no transition runs.
  bool RunUntilScene(const std::string& scene) {
    return RunUntil([this, &scene] {
      auto* placeholder =
          m_Headless.GetWorld().FindObjectOfType<PlaceholderScenes::PlaceholderScreen>();
      return ActiveScene() == scene && placeholder && placeholder->IsSetUp() &&
             !Transitions().transition->IsRunning();
    });
  }

  TitleManager* Title() { return m_Headless.GetWorld().FindObjectOfType<TitleManager>(); }
  Orvessa::SceneTransitionManager& Transitions() {
    return *Orvessa::SceneTransitionManager::Instance();
  }
  const std::string& ActiveScene() { return m_Headless.GetScenes().ActiveSceneName(); }
  bool IsOverlayShown() {
    return Orvessa::LoadingManager::Instance()->loadingDialog->dialog->IsActive();
  }

  bool Tap(const std::string& path) { return testsupport::Tap(m_Headless, m_Ui, path); }
  void TapStart() { ASSERT_TRUE(Tap("Canvas/SafeArea/StartButton")); }
  static std::string DialogPath(const std::string& dialog, const std::string& control) {
    return "Canvas/" + dialog + "/Root/Panel/" + control;
  }

  static std::string Field(const testserver::ReceivedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.fields) {
      if (key == name) return value;
    }
    return "(absent)";
  }
  int AnalyticsCount(const std::string& name) const {
    const auto& events = m_Local.analytics.Events();
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
  }
  int AttributionCount(const std::string& eventName) const {
    const std::string& token = Orvessa::AdjustManager::EventTokens().at(eventName);
    const auto& events = m_Local.attribution.Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const auto& e) { return e.token == token; }));
  }
  // The first error line that starts so, or "".
  std::string ErrorStartingWith(std::string_view prefix) {
    for (const std::string& text : m_Headless.Log().Texts(engine::LogLevel::Error)) {
      if (text.starts_with(prefix)) return text;
    }
    return "";
  }

  std::optional<testsupport::ErrorDialogProbe> m_ErrorDialog;
  Orvessa::ErrorManager* m_ErrorManager = nullptr;

  platform::LocalPlatform m_Local;
  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui;
  Orvessa::PlatformServices m_Services{m_Local.Services(), m_Headless.GetEngine(),
                                       [] { return Orvessa::NotificationContent{}; }};
  testsupport::LoopbackServer m_Loopback;

private:
  void BuildErrorManager(engine::World& world) {
    m_ErrorManager = &ErrorManagerObject::Build(world);
    m_ErrorDialog.emplace(*m_ErrorManager);
  }
};

}  // namespace titletest
