#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

namespace Orvessa {

// The capped counter of bingo coins, coins or items: it shows a value at once or counts up (or
// down) to a new one, and for coins shows a mark while some coin exchange is affordable. The
// label is rewritten every frame; the first frame after a count shows the exact target.
class VolumeText : public engine::Component {
public:
  enum class Type { None = 0, BingoCoin = 1, Coin = 2, Item = 3 };

  // The cap of each kind; a None counter caps at its scene's `maxVolume`.
  static const std::map<Type, int>& VolumeLimit();

  // Scene settings.
  Type type = Type::None;
  engine::Ref<engine::Label> text;
  int maxVolume = 0;
  engine::Ref<engine::GameObject> flag;

  int CurrentVolume() const { return currentVolume; }
  void Set(int volume);
  // Counts from the last target to the new one; small changes count faster than `time`.
  void UpdateVolume(int newVolume, float time);

protected:
  void Update() override;

private:
  int Cap();
  void Show(int volume);

  int currentVolume = 0;
  float countTime = 0.0f;
  float time = 0.0f;
  int tmpVolume = 0;
  int diff = 0;
};

}  // namespace Orvessa
