#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/ui/Presentation.h"
#include "tests/support/GameAssets.h"

// How often a clip has started playing on the headless parts' recording audio.
inline std::size_t CountPlayed(engine::Presentation& ui, std::string_view clip) {
  const auto* audio = dynamic_cast<const engine::RecordingAudioBackend*>(&ui.GetAudioBackend());
  if (!audio) {
    return 0;
  }
  return static_cast<std::size_t>(
      std::count_if(audio->History().begin(), audio->History().end(),
                    [clip](const auto& played) { return played.clip == clip; }));
}
