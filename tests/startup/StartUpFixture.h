#pragma once
// The game as the program starts it, on a headless engine: the "Main" scene and the stand-in
// screens, the desktop's platform stand-ins and ads, and the local game server on a loopback
// port reached through the libcurl client on a clock the test moves.

#include "startup/DesktopServices.h"
#include "startup/GameScenes.h"

#include "foundation/localization/Localization.h"
#include "services/AdjustManager.h"
#include "tests/support/DeviceClock.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Tap.h"
#include "testserver/TestServer.h"

#include "records/general/GeneralJson.h"
#include "records/wire/Codec.h"

#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace startuptest {

class StartUpTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  StartUpTest() {
    // The ads SDK's 5 s are device time.
    testsupport::PinDeviceClock(h);
    GameScenes::Register(h.GetScenes(), services.ForStartUp());
    h.GetScenes().AddSceneLoadedListener(
        [this](const std::string& name) { loadedScenes.push_back(name); });
  }
  ~StartUpTest() override { loopback.server.ReleaseDelayed(); }

  void Start(const char* scene = "Main") { ASSERT_TRUE(h.GetEngine().Start(scene)); }

  bool Pump(const std::function<bool()>& isDone, int maxFrames = 2000) {
    return testsupport::RunUntilAnswered(h, isDone, maxFrames);
  }
  bool HasRequested(const std::string& endpoint) const {
    return !loopback.server.RequestsTo(endpoint).empty();
  }
  bool HasLine(std::string_view text) { return h.Log().Contains(text); }
  bool HasLineStartingWith(std::string_view prefix) {
    for (const engine::LogLine& line : h.Log().Lines())
      if (line.text.starts_with(prefix)) return true;
    return false;
  }
  int AppOpenCount() const {
    const std::string& token = Orvessa::AdjustManager::EventTokens().at("app_open");
    const auto& events = services.platform.attribution.Events();
    return static_cast<int>(
        std::count_if(events.begin(), events.end(),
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
  engine::Presentation ui{h.GetEngine(), testsupport::HeadlessGameParts()};
  Orvessa::Main::DesktopServices services{ui};
  // Its clock is the one the test moves to reach a time-out.
  testsupport::LoopbackServer loopback;
  std::vector<std::string> loadedScenes;
};

}  // namespace startuptest
