#pragma once
// A headless engine, the local game server on a loopback port, the libcurl client on a clock the
// test moves, and the error manager with a dialog the test can inspect.

#include "engine/http/CurlHttpClient.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "engine/testing/Headless.h"
#include "server/ErrorManager.h"
#include "server/OrvessaController.h"
#include "server/Url.h"
#include "testserver/GameApi.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace servertest {

// A dialog whose close "animation" lasts until the test ends it.
class ScriptedDialog final : public Orvessa::ErrorDialogView {
 public:
  void SetTitle(const std::string& text) override { title = text; }
  void SetDescription(const std::string& text) override { description = text; }
  void SetTitleButtonText(const std::string& text) override { titleButton = text; }
  void SetRetryButtonVisible(bool isVisible) override { isRetryVisible = isVisible; }
  void Open(bool playSound) override {
    isActive = true;
    isClosing = false;
    ++openCount;
    didPlaySound = playSound;
  }
  void Close() override { isClosing = isActive; }
  void ForceClose() override {
    isActive = false;
    isClosing = false;
    ++forceCloseCount;
  }
  bool IsActive() const override { return isActive; }
  bool IsClosing() const override { return isClosing; }
  void EndClose() { ForceClose(); }

  std::string title, description, titleButton;
  bool isRetryVisible = false, isActive = false, isClosing = false, didPlaySound = false;
  int openCount = 0, forceCloseCount = 0;
};

template <class T>
struct Outcome {
  bool isDone = false;
  T value{};
  std::exception_ptr error;

  template <class E>
  bool Failed() const {
    if (!error) return false;
    try {
      std::rethrow_exception(error);
    } catch (const E&) {
      return true;
    } catch (...) {
      return false;
    }
  }
  std::string ErrorText() const {
    if (!error) return "(none)";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "(unknown)";
    }
  }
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

class ServerTest : public ::testing::Test {
 protected:
  ServerTest() {
    server.Start();
    Url::OverrideOrigin(server.Origin());
    engine::GameObject& object = h.GetWorld().CreateObject("ErrorManager");
    auto view = std::make_unique<ScriptedDialog>();
    dialog = view.get();
    Orvessa::ErrorManager::Services services;
    services.getText = [](std::string_view key) { return std::string(key); };
    services.activeSceneName = [this] { return sceneName; };
    services.startTransition = [this](std::string_view scene, bool force) {
      transitions.push_back(std::string(scene) + (force ? ",force" : ""));
    };
    errorManager = &object.AddComponent<Orvessa::ErrorManager>(std::move(view), services);
  }
  ~ServerTest() override { Url::OverrideOrigin(std::nullopt); }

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
    for (int i = 0; i < 5000 && !isDone(); ++i) {
      h.RunFrames(1);
      if (!isDone()) engine::Scheduler::Main().WaitForPostedWork(5);
    }
    ASSERT_TRUE(isDone()) << "no reply from the local server";
  }

  testserver::Account NewPlayer(bool isDebug = false) {
    return server.WithState([&](testserver::AccountStore& store) {
      return testserver::RegisterAccount(store, {"USER123456", "Japanese", "1.0.0", "Pixel 8", false}, isDebug);
    });
  }

  std::string Endpoint(const std::string& name) const { return server.Origin() + "/Android/Orvessa/" + name; }

  std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(0.0);
  engine::testing::Headless h;
  testserver::TestServer server;
  engine::http::CurlHttpClient client{{[now = now] { return now->load(); }, engine::http::kMaxReplyBytes,
                                       [] { engine::Scheduler::Main().Post([] {}); }}};
  engine::http::HttpClient::Installation installation{client};
  std::string sceneName = "Home";
  std::vector<std::string> transitions;
  ScriptedDialog* dialog = nullptr;
  Orvessa::ErrorManager* errorManager = nullptr;
};

}  // namespace servertest
