#pragma once

#include <string>
#include <string_view>

#include "engine/log/Log.h"

// Stand-in until the sound manager lands on this branch: the dialogs' sound effects go
// through here so that the one call site changes when it does.
inline void PlayDialogSe(std::string_view name) {
  engine::Log::Warning("SoundManager is not there yet: " + std::string(name) + " not played");
}
