#pragma once
// A player's tap on a UI object: it reaches its control at the next frame's input step, so the
// tap and that frame go together.

#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"

#include <string_view>

namespace testsupport {

// Taps the object at `pathOrName` and runs the frame that delivers it; false (and no frame)
// when there is no such object to tap.
inline bool Tap(engine::testing::Headless& headless, engine::Presentation& ui,
                std::string_view pathOrName) {
  if (!ui.Tap(pathOrName)) return false;
  headless.RunFrames(1);
  return true;
}

}  // namespace testsupport
