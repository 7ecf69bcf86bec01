// The bare engine's start, the yardstick of the game's cold start: the headless engine with its
// presentation and an empty scene, one frame, and the end of the process. Built twice: with the
// engine's core alone, and with the SDL2 backend linked in as the program links it (which can
// then also open the empty scene in a window: --window).

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/ui/Presentation.h"

#ifdef ORVESSA_WITH_SDL
#include "engine/headless/RealTimeBackend.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlRenderDevice.h"
#endif

#include <memory>
#include <string_view>

int main(int argc, char** argv) {
  const bool isWindow = argc > 1 && std::string_view(argv[1]) == "--window";
  std::unique_ptr<engine::Backend> backend = std::make_unique<engine::HeadlessBackend>();
#ifdef ORVESSA_WITH_SDL
  if (isWindow) backend = std::make_unique<engine::RealTimeBackend>();
#endif
  engine::Engine engine(std::move(backend), std::make_unique<engine::MemorySettingsStore>());
  auto assets = std::make_unique<engine::Assets>(engine::Assets::DefaultRoot());
  engine::PresentationParts parts;
#ifdef ORVESSA_WITH_SDL
  if (isWindow) {
    auto device = std::make_unique<engine::SdlRenderDevice>(*assets, engine::SdlWindowOptions{});
    engine.AddSystem<engine::SdlEventPump>(engine::FramePhase::Input, *device);
    parts = {std::move(assets), std::move(device), std::make_unique<engine::SdlAudioBackend>()};
  }
#endif
  if (!parts.assets) parts = engine::Presentation::Headless(std::move(assets));
  engine::Presentation presentation(engine, std::move(parts));
  engine.GetScenes().Register("Empty", [](engine::World&) {});
  if (!engine.Start("Empty")) return 1;
  engine.Run(isWindow ? -1 : 1);
  return 0;
}
