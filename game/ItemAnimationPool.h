#pragma once
// The pool of flying skill icons: a flight takes a free icon (or a new one when all are in
// use) and its landing gives back that same icon, hidden and home again.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Orvessa {

class ItemAnimationPool final : public engine::Component {
public:
  // Makes one more icon under the pool's object (the scene's look of an icon), hidden.
  std::function<engine::GameObject&(engine::GameObject& parent)> makeIcon;

  // A free icon, shown at the pool's place.
  engine::GameObject& PlayItemAnimation();
  // The icon's flight has landed: it is free again.
  void EndItemAnimation(engine::GameObject& icon);

  int InUse() const { return m_InUse; }
  int Size() const { return static_cast<int>(m_Icons.size()); }

private:
  struct Icon {
    engine::Ref<engine::GameObject> object;
    bool inUse = false;
  };
  std::vector<Icon> m_Icons;
  int m_InUse = 0;
};

}  // namespace Orvessa
