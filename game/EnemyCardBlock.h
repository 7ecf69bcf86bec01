#pragma once
// One square of a rival's small card: only its daub mark shows or hides.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Orvessa {

class EnemyCardBlock final : public engine::Component {
public:
  engine::Ref<engine::GameObject> holeImage;

  void SetHole(bool active);
};

}  // namespace Orvessa
