#pragma once
// A headless engine whose "Main" scene holds the loading overlay, the scene transitions and the
// error dialog, bare "Title", "Home" and "Game" scenes, the local game server on a loopback
// port, and the libcurl client on a clock the test moves.

#include "tests/support/ErrorDialogProbe.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Tap.h"
#include "tests/support/TaskOutcome.h"

#include "engine/tasks/Awaitables.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "server/ErrorManager.h"
#include "server/ErrorManagerObject.h"
#include "server/OrvessaController.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace servertest {

using testsupport::ErrorDialogProbe;
using testsupport::Outcome;

class ServerTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  ServerTest() {
    engine::SceneManager& scenes = h.GetScenes();
    scenes.Register(MainScene::kName, [](engine::World& world) {
      MainScene::Build(world);
      SceneTransitionObjects::Build(world);
      ErrorManagerObject::Build(world);
    });
    // Bare screens: they never close the transition that brought them.
    for (const char* name : {"Title", "Home", "Game"}) {
      scenes.Register(
          name, [name](engine::World& world) { world.CreateObject(std::string(name) + "Screen"); });
    }
    EXPECT_TRUE(h.GetEngine().Start(MainScene::kName));
    errorManager = Orvessa::ErrorManager::Instance();
    dialog.emplace(*errorManager);
    EnterScene("Home");
  }

  // Loads a scene directly, without a transition.
  void EnterScene(const std::string& name) {
    h.GetScenes().LoadSceneAsync(name);
    h.RunFrames(1);
    ASSERT_EQ(h.GetScenes().ActiveSceneName(), name);
  }
  // A localised text as the dialog shows it.
  static std::string Text(std::string_view key) { return Localization::GetText(key); }
  // The maintenance dialog open, as a screen outside the title shows it: no retry, opened once.
  void ExpectMaintenanceDialog() const {
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_EQ(dialog->Title(), Text("error_maintenance"));
    EXPECT_EQ(dialog->Description(), Text("error_maintenance_text"));
    EXPECT_FALSE(dialog->IsRetryVisible());
    EXPECT_EQ(dialog->openCount, 1);
  }
  // Taps one of the error dialog's buttons once its animation has ended, as a player can.
  void TapDialogButton(std::string_view name) {
    ASSERT_TRUE(h.RunUntil([this] { return !dialog->IsAnimating(); }, 120));
    ASSERT_TRUE(
        testsupport::Tap(h, ui, "ErrorManager/ErrorDialog/Root/Panel/" + std::string(name)));
  }

  // Runs frames until the task has ended; the virtual clock does not drive the exchange, so
  // between frames the test waits for the loopback reply (at most a few seconds in all).
  template <class T>
  std::shared_ptr<Outcome<T>> Run(engine::Task<T> task) {
    auto out = testsupport::Start(std::move(task));
    Pump([&] { return out->isDone; });
    return out;
  }
  void Pump(const std::function<bool()>& isDone) {
    ASSERT_TRUE(testsupport::RunUntilAnswered(h, isDone, 5000)) << "no reply from the local server";
  }

  testserver::Account NewPlayer(bool isDebug = false) { return loopback.RegisterPlayer(isDebug); }

  std::string Endpoint(const std::string& name) const {
    return loopback.server.Origin() + "/Android/Orvessa/" + name;
  }

  engine::testing::Headless h;
  engine::Presentation ui{h.GetEngine(), testsupport::HeadlessGameParts()};
  testsupport::LoopbackServer loopback;
  Orvessa::ErrorManager* errorManager = nullptr;
  std::optional<ErrorDialogProbe> dialog;
};

}  // namespace servertest
