#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Presentation.h"

// The game's own assets (controllers, sound pool), for tests that play them headless.
inline std::unique_ptr<engine::Assets> GameAssets() {
  return std::make_unique<engine::Assets>(engine::Assets::DefaultRoot());
}

// How often a clip has started playing on the headless parts' recording audio.
inline std::size_t CountPlayed(engine::Presentation& ui, std::string_view clip) {
  const auto* audio = dynamic_cast<const engine::RecordingAudioBackend*>(&ui.GetAudioBackend());
  if (!audio) {
    return 0;
  }
  return static_cast<std::size_t>(std::count_if(audio->History().begin(), audio->History().end(),
                                                [clip](const auto& played) { return played.clip == clip; }));
}
