#pragma once
// The title scene as the game runs it: the real "Title" scene beside a blank "Home" and the
// "Game" placeholder, on the service rig of every scene test.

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
#include "tests/support/BlankScreen.h"
#include "tests/support/ErrorDialogProbe.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServiceRig.h"
#include "tests/support/Tap.h"
#include "testserver/AccountEndpoints.h"
#include "title/TitleManager.h"
#include "title/TitleScene.h"

namespace titletest {

using Orvessa::Title::TitleManager;

class TitleTest : public ::testing::Test, protected testsupport::ServiceRig {
protected:
  explicit TitleTest(engine::PresentationParts parts = testsupport::HeadlessGameParts())
      : ServiceRig(std::move(parts)) {
    engine::SceneManager& scenes = m_Headless.GetScenes();
    Orvessa::Title::TitleScene::Register(scenes);
    PlaceholderScenes::Register(scenes, {PlaceholderScenes::kGame});
    testsupport::RegisterBlankScreen(scenes, "Home");
  }
  // Starts in "Main" with analytics on, as the start-up chain leaves it, then changes to
  // "Title" and waits until its set-up has closed the transition.
  void StartTitle() {
    ASSERT_TRUE(StartMainWithAnalytics(Orvessa::Title::TitleScene::kName));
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
};

}  // namespace titletest
