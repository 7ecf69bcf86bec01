#pragma once
// The game as the program starts it, on a headless engine: the "Main" scene and the stand-in
// screens, the desktop's platform stand-ins and ads, and the local game server on a loopback
// port reached through the libcurl client on a clock the test moves.

#include "startup/DesktopServices.h"
#include "startup/GameScenes.h"

#include "foundation/localization/Localization.h"
#include "foundation/sound/SoundManager.h"
#include "server/Url.h"
#include "services/AdjustManager.h"
#include "testserver/TestServer.h"
#include "tests/server/ServerTestFixture.h"

#include "records/general/GeneralJson.h"
#include "records/wire/Codec.h"

#include "engine/assets/Assets.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/tasks/Scheduler.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace startuptest {

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() {
    SoundManager::Reset();
    Localization::Reset();
    // The device clock moves with the virtual clock: the ads SDK's 5 s are device time.
    h.GetEngine().GetDeviceClock().Set(engine::DateTime(2026, 6, 1, 12, 0, 0), engine::TimeSpan());
    GameScenes::Register(h.GetScenes(), services.ForStartUp());
    h.GetScenes().AddSceneLoadedListener([this](const std::string& name) { loadedScenes.push_back(name); });
  }
  ~StartUpTest() override {
    loopback.server.ReleaseDelayed();
    SoundManager::Reset();
    Localization::Reset();
  }

  void Start(const char* scene = "Main") { ASSERT_TRUE(h.GetEngine().Start(scene)); }

  bool Pump(const std::function<bool()>& isDone, int maxFrames = 2000) {
    return servertest::RunUntilAnswered(h, isDone, maxFrames);
  }
  bool HasRequested(const std::string& endpoint) const { return !loopback.server.RequestsTo(endpoint).empty(); }
  bool HasLine(std::string_view text) { return h.Log().Contains(text); }
  bool HasLineStartingWith(std::string_view prefix) {
    for (const engine::LogLine& line : h.Log().Lines())
      if (line.text.starts_with(prefix)) return true;
    return false;
  }
  int AppOpenCount() const {
    const std::string& token = Orvessa::AdjustManager::EventTokens().at("app_open");
    const auto& events = services.platform.attribution.Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const platform::AttributionEvent& e) { return e.token == token; }));
  }
  const std::string& ActiveScene() { return h.GetScenes().ActiveSceneName(); }
  void SetGeneralReply(const Orvessa::GeneralJson& reply) {
    const wire::Bytes bytes = wire::Encode(reply);
    loopback.server.WithState([&](testserver::AccountStore& store) {
      store.SetGeneralSetting("general", std::string(bytes.begin(), bytes.end()));
      return 0;
    });
  }

  engine::testing::Headless h;
  engine::Presentation ui{h.GetEngine(),
                          engine::Presentation::Headless(std::make_unique<engine::Assets>(engine::Assets::DefaultRoot()))};
  Orvessa::Main::DesktopServices services{ui};
  // Its clock is the one the test moves to reach a time-out.
  servertest::LoopbackServer loopback;
  std::vector<std::string> loadedScenes;
};

}  // namespace startuptest
