// The orvessa program: picks the backend, the settings store and the game server, then runs
// the game from its "Main" scene.

#include "app/Options.h"
#include "app/script/PlayerSteps.h"
#include "app/script/ScriptPlayer.h"
#include "app/script/ScriptReader.h"
#include "game/GameManager.h"
#include "startup/DesktopServices.h"
#include "startup/GameScenes.h"

#include "foundation/scenes/MainScene.h"
#include "server/Url.h"

#include "platform/store/StoreSheetScreen.h"

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/RealTimeBackend.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/http/WatchedHttpClient.h"
#include "engine/log/Log.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Presentation.h"
#include "platform/system/DeviceKeystore.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Set by SIGINT or SIGTERM; the loop then quits as if the player had.
volatile std::sig_atomic_t g_IsInterrupted = 0;

class InterruptWatch final : public engine::FrameSystem {
public:
  void RunFrame(engine::Engine& engine) override {
    if (g_IsInterrupted) engine.GetApplication().Quit();
  }
};

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "orvessa";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "orvessa";
  return fs::current_path() / "orvessa-data";
}

std::unique_ptr<engine::SettingsStore> OpenSettings(const fs::path& dataDir) {
  if (dataDir.empty()) return std::make_unique<engine::MemorySettingsStore>();
  if (auto store = engine::SqliteSettingsStore::Open(dataDir / "settings.db")) return store;
  engine::Log::Error("Settings are kept in memory only for this run");
  return std::make_unique<engine::MemorySettingsStore>();
}

// The window and its sound, or the headless parts. A headless run that is asked for a screenshot
// (by --screenshot or a script's step) draws with SDL's software renderer into a window no
// display shows.
engine::PresentationParts MakePresentationParts(engine::Engine& engine,
                                                const orvessa::Options& options, bool drawsFrames) {
  auto assets = std::make_unique<engine::Assets>(engine::Assets::DefaultRoot());
  if (options.isHeadless && !drawsFrames) return engine::Presentation::Headless(std::move(assets));
  if (options.isHeadless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  auto device = std::make_unique<engine::SdlRenderDevice>(*assets, engine::SdlWindowOptions{});
  if (!device->IsOpen()) return engine::Presentation::Headless(std::move(assets));
  engine.AddSystem<engine::SdlEventPump>(engine::FramePhase::Input, *device);
  std::unique_ptr<engine::AudioBackend> audio;
  if (options.isHeadless) {
    audio = std::make_unique<engine::RecordingAudioBackend>();
  } else {
    audio = std::make_unique<engine::SdlAudioBackend>();
  }
  return {std::move(assets), std::move(device), std::move(audio)};
}

// Quits once the screenshot frame has been written (unless the run was told to go longer).
class ScreenshotWatch final : public engine::FrameSystem {
public:
  explicit ScreenshotWatch(std::int64_t exitAfterFrames) : m_ExitAfterFrames(exitAfterFrames) {}
  void RunFrame(engine::Engine& engine) override {
    if (!engine::Presentation::Current().HasPendingScreenshot() && m_ExitAfterFrames < 0)
      engine.GetApplication().Quit();
  }

private:
  std::int64_t m_ExitAfterFrames;
};

// The version code of the newer app that --store-update has the stand-in store offer.
constexpr int kStoreUpdateVersionCode = 2;

// How the stand-in store answers its purchase sheets: as --store-sheet says; else the window
// asks the person on the store's own sheet, and a headless run buys.
void ScriptStore(platform::LocalStore& store, engine::Presentation& ui,
                 const orvessa::Options& options) {
  using Answer = orvessa::StoreSheetAnswer;
  using platform::PurchaseFailureReason;
  if (!options.storeSheet) {
    if (!options.isHeadless) platform::StoreSheetScreen::Install(ui, store);
    return;
  }
  switch (*options.storeSheet) {
    case Answer::Bought:
      break;
    case Answer::PaidLater:
      store.Sheet().AnswerWith({.failure = std::nullopt, .isPending = true});
      break;
    case Answer::Cancelled:
      store.Sheet().AnswerWith({.failure = PurchaseFailureReason::UserCancelled});
      break;
    case Answer::Declined:
      store.Sheet().AnswerWith({.failure = PurchaseFailureReason::PaymentDeclined});
      break;
    case Answer::Never:
      store.Sheet().Hold();
      break;
  }
}

engine::Task<> QuitNextFrame() {
  co_await engine::NextFrame();
  engine::Engine::Current().GetApplication().Quit();
}

}  // namespace

int main(int argc, char** argv) {
  const orvessa::ParsedOptions parsed = orvessa::ParseOptions({argv + 1, argv + argc});
  if (parsed.isHelp) {
    std::cout << orvessa::Usage();
    return 0;
  }
  if (!parsed.options) {
    std::cerr << "orvessa: " << parsed.error << "\n" << orvessa::Usage();
    return 2;
  }
  const orvessa::Options& options = *parsed.options;

  // A script is read whole before the game starts, so that a bad line stops nothing midway.
  std::optional<Orvessa::Script::Script> script;
  if (!options.scriptFile.empty()) {
    Orvessa::Script::ScriptRead read =
        Orvessa::Script::ReadScriptFile(options.scriptFile, Orvessa::Script::PlayerSteps());
    if (!read.error.empty()) {
      std::cerr << "orvessa: " << read.error << "\n";
      return 2;
    }
    script = std::move(read.script);
    // Standard error carries the script's verdict alone; the log goes to its files.
    engine::Log::SetStderrEnabled(false);
  }

  // A headless run keeps nothing unless it is given a data directory.
  fs::path dataDir = options.dataDir;
  if (dataDir.empty() && !options.isHeadless) dataDir = DefaultDataDir();
  std::unique_ptr<engine::FileLogSink> dataLog;
  if (!dataDir.empty()) {
    std::error_code error;
    fs::create_directories(dataDir, error);
    fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::replace, error);
    dataLog = engine::FileLogSink::Open((dataDir / "orvessa.log").string());
  }
  std::unique_ptr<engine::FileLogSink> extraLog;
  if (!options.logFile.empty()) extraLog = engine::FileLogSink::Open(options.logFile);

  std::unique_ptr<engine::Backend> backend;
  if (options.isHeadless)
    backend = std::make_unique<engine::HeadlessBackend>();
  else
    backend = std::make_unique<engine::RealTimeBackend>();
  // The key that seals the account's credential in the settings lives beside them, not in them.
  platform::DeviceKeystore keystore(
      dataDir.empty() ? fs::path() : dataDir / platform::DeviceKeystore::kKeyFileName);
  const platform::DeviceKeystore::Installation keystoreInstallation(keystore);
  engine::Engine engine(std::move(backend), OpenSettings(dataDir));
  engine::Presentation presentation(
      engine,
      MakePresentationParts(engine, options,
                            !options.screenshotFile.empty() || (script && script->drawsFrames)));
  if (!options.screenshotFile.empty()) {
    presentation.RequestScreenshot(options.screenshotFile, options.screenshotAfterFrames);
    engine.AddSystem<ScreenshotWatch>(engine::FramePhase::Render, options.exitAfterFrames);
  }

  if (options.systemLanguage) engine.GetApplication().SetSystemLanguage(*options.systemLanguage);
  if (options.seed) {
    // The same game on every run: the game's draws, and the device's clock from a fixed moment
    // on (it then moves with the backend's clock).
    Orvessa::GameManager::RandomSeed() = *options.seed;
    engine.GetDeviceClock().Set(engine::DateTime(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc),
                                engine::TimeSpan());
  }
  std::signal(SIGINT, [](int) { g_IsInterrupted = 1; });
  std::signal(SIGTERM, [](int) { g_IsInterrupted = 1; });
  engine.AddSystem<InterruptWatch>(engine::FramePhase::Input);
  engine::SceneManager& scenes = engine.GetScenes();
  if (!options.exitOnScene.empty()) {
    // Set-up has finished once the scene's first frame (its Start and Update) has run.
    scenes.AddSceneLoadedListener([name = options.exitOnScene](const std::string& loaded) {
      if (loaded == name) engine::Forget(QuitNextFrame());
    });
  }

  engine::http::CurlHttpClient curl;
  engine::http::WatchedHttpClient http(curl);
  const engine::http::HttpClient::Installation httpInstallation(http);
  if (!options.serverOrigin.empty()) Url::OverrideOrigin(options.serverOrigin);
  // The stand-in store keeps the purchases the game has not confirmed beside the settings, so
  // the next run gets them again.
  Orvessa::Main::DesktopServices services(
      presentation, dataDir.empty() ? std::string() : (dataDir / "store.json").string());
  ScriptStore(services.store, presentation, options);
  if (options.isStoreUpdateAvailable) {
    services.platform.appUpdate.InfoAnswer().AnswerWith(
        {platform::UpdateAvailability::Available, kStoreUpdateVersionCode});
  }
  GameScenes::Register(scenes, services.ForStartUp());

  Orvessa::Script::ScriptPlayer* player = nullptr;
  if (script)
    player = &engine.AddSystem<Orvessa::Script::ScriptPlayer>(
        engine::FramePhase::Input, std::move(*script), engine, presentation,
        [&http] { return http.IsWaiting(); });

  if (!engine.Start(MainScene::kName)) return 1;
  engine.Run(options.exitAfterFrames);
  return player ? player->Finish() : 0;
}
