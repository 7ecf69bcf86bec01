#pragma once

#include "engine/core/Component.h"

// The start calls of a game, fired by animation events.
class PlayVoice : public engine::Component {
public:
  void PlayReady();
  void PlayGo();
};
