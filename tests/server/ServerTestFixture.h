#pragma once
// A headless engine whose "Main" scene holds the loading overlay, the scene transitions and the
// error dialog, bare "Title", "Home" and "Game" scenes, the local game server on a loopback
// port, and the libcurl client on a clock the test moves.

#include "engine/http/CurlHttpClient.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "engine/tasks/Scheduler.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "foundation/sound/SoundManager.h"
#include "server/ErrorManager.h"
#include "server/ErrorManagerObject.h"
#include "server/OrvessaController.h"
#include "server/Url.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace servertest {

// The drawn error dialog as the player sees it: shown or not, its texts, whether the retry
// button shows, and how many animated opens and closes it started.
class ErrorDialogProbe {
 public:
  explicit ErrorDialogProbe(Orvessa::ErrorManager& manager) : m_Manager(&manager) {
    Dialog& dialog = *manager.errorDialog;
    dialog.openStartEvent.AddListener([this] { ++openCount; });
    dialog.closeStartEvent.AddListener([this] { ++closeCount; });
  }

  bool IsActive() const { return m_Manager->errorDialog->IsActive(); }
  bool IsAnimating() const { return m_Manager->errorDialog->IsAnime(); }
  const std::string& Title() const { return m_Manager->errorTitleText->Text(); }
  const std::string& Description() const { return m_Manager->errorDescriptionText->Text(); }
  const std::string& TitleButton() const { return m_Manager->titleButtonText->Text(); }
  bool IsRetryVisible() const { return m_Manager->retryButton->GetGameObject().IsActiveSelf(); }

  int openCount = 0;
  int closeCount = 0;

 private:
  Orvessa::ErrorManager* m_Manager;
};

template <class T>
struct Outcome {
  bool isDone = false;
  T value{};
  std::exception_ptr error;

  template <class E>
  bool Failed() const {
    return engine::Holds<E>(error);
  }
  std::string ErrorText() const { return error ? engine::FailureText(error) : "(none)"; }
};

template <class T>
engine::Task<> Capture(engine::Task<T> task, std::shared_ptr<Outcome<T>> out) {
  try {
    out->value = co_await std::move(task);
  } catch (...) {
    out->error = std::current_exception();
  }
  out->isDone = true;
}

inline engine::Task<> CaptureVoid(engine::Task<> task, std::shared_ptr<Outcome<bool>> out) {
  try {
    co_await std::move(task);
    out->value = true;
  } catch (...) {
    out->error = std::current_exception();
  }
  out->isDone = true;
}

// Runs frames until `isDone` holds, at most `maxFrames`. The virtual clock does not drive the
// exchange with the loopback server, so between frames this waits up to `waitMs` for a reply.
inline bool RunUntilAnswered(engine::testing::Headless& headless, const std::function<bool()>& isDone,
                             int maxFrames, int waitMs = 5) {
  for (int i = 0; i < maxFrames && !isDone(); ++i) {
    headless.RunFrames(1);
    if (!isDone()) engine::Scheduler::Main().WaitForPostedWork(waitMs);
  }
  return isDone();
}

// The local game server on a loopback port as the game reaches it: started, with the game's
// server address pointing at it while this lives, behind the libcurl client on a clock the test
// moves (`now`, in seconds). A reply wakes the main loop, when there is one.
struct LoopbackServer {
  LoopbackServer() {
    server.Start();
    Url::OverrideOrigin(server.Origin());
  }
  ~LoopbackServer() { Url::OverrideOrigin(std::nullopt); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  testserver::TestServer server{testserver::TestServer::Options{.keptRequests = 1000}};
  std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(0.0);
  engine::http::CurlHttpClient client{{[now = now] { return now->load(); }, engine::http::kMaxReplyBytes,
                                       [] {
                                         if (engine::Scheduler::HasMain()) engine::Scheduler::Main().Post([] {});
                                       }}};
  engine::http::HttpClient::Installation installation{client};
};

class ServerTest : public ::testing::Test {
 protected:
  ServerTest() {
    SoundManager::Reset();
    engine::SceneManager& scenes = h.GetScenes();
    scenes.Register(MainScene::kName, [](engine::World& world) {
      MainScene::Build(world);
      SceneTransitionObjects::Build(world);
      ErrorManagerObject::Build(world);
    });
    // Bare screens: they never close the transition that brought them.
    for (const char* name : {"Title", "Home", "Game"}) {
      scenes.Register(name, [name](engine::World& world) { world.CreateObject(std::string(name) + "Screen"); });
    }
    EXPECT_TRUE(h.GetEngine().Start(MainScene::kName));
    errorManager = Orvessa::ErrorManager::Instance();
    dialog.emplace(*errorManager);
    EnterScene("Home");
  }
  ~ServerTest() override { SoundManager::Reset(); }

  // Loads a scene directly, without a transition.
  void EnterScene(const std::string& name) {
    h.GetScenes().LoadSceneAsync(name);
    h.RunFrames(1);
    ASSERT_EQ(h.GetScenes().ActiveSceneName(), name);
  }
  // A localised text as the dialog shows it.
  static std::string Text(std::string_view key) { return Localization::GetText(key); }
  // Taps one of the error dialog's buttons once its animation has ended, as a player can.
  void TapDialogButton(std::string_view name) {
    ASSERT_TRUE(h.RunUntil([this] { return !dialog->IsAnimating(); }, 120));
    ASSERT_TRUE(ui.Tap("ErrorManager/ErrorDialog/Root/Panel/" + std::string(name)));
    h.RunFrames(1);
  }

  // Runs frames until the task has ended; the virtual clock does not drive the exchange, so
  // between frames the test waits for the loopback reply (at most a few seconds in all).
  template <class T>
  std::shared_ptr<Outcome<wire::Ptr<T>>> Run(engine::Task<wire::Ptr<T>> task) {
    auto out = std::make_shared<Outcome<wire::Ptr<T>>>();
    engine::Forget(Capture(std::move(task), out));
    Pump([&] { return out->isDone; });
    return out;
  }
  std::shared_ptr<Outcome<bool>> Run(engine::Task<> task) {
    auto out = std::make_shared<Outcome<bool>>();
    engine::Forget(CaptureVoid(std::move(task), out));
    Pump([&] { return out->isDone; });
    return out;
  }
  void Pump(const std::function<bool()>& isDone) {
    ASSERT_TRUE(RunUntilAnswered(h, isDone, 5000)) << "no reply from the local server";
  }

  testserver::Account NewPlayer(bool isDebug = false) {
    return loopback.server.WithState([&](testserver::AccountStore& store) {
      return testserver::RegisterAccount(store, {"USER123456", "Japanese", "1.0.0", "Pixel 8", false}, isDebug);
    });
  }

  std::string Endpoint(const std::string& name) const { return loopback.server.Origin() + "/Android/Orvessa/" + name; }

  engine::testing::Headless h;
  engine::Presentation ui{h.GetEngine(),
                         engine::Presentation::Headless(std::make_unique<engine::Assets>(engine::Assets::DefaultRoot()))};
  LoopbackServer loopback;
  Orvessa::ErrorManager* errorManager = nullptr;
  std::optional<ErrorDialogProbe> dialog;
};

}  // namespace servertest
