#pragma once
// Every static holder of the game (the server data cache, the clocks, the localisation, the
// sound system, ...) at its start state: made first in a fixture, as a base class, so that what
// the fixture then sets up stays, and the next test finds nothing of this one. A fixture that
// plays an app restart makes a new one for the new run.

#include "foundation/util/StaticHolder.h"

namespace testsupport {

class FreshGame {
public:
  FreshGame() { StaticHolders::ResetAll(); }
  ~FreshGame() { StaticHolders::ResetAll(); }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;
};

}  // namespace testsupport
