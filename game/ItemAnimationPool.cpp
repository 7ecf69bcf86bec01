/*
 * Lends out skill icons and takes them back, growing by one when none is free and never shrinking.
 */
#include "game/ItemAnimationPool.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Transform.h"

namespace Orvessa {

engine::GameObject& ItemAnimationPool::PlayItemAnimation() {
  Icon* free = nullptr;
  for (Icon& icon : m_Icons) {
    // An entry whose object is gone is passed over, not removed.
    if (!icon.inUse && icon.object.Get()) {
      free = &icon;
      break;
    }
  }
  if (!free) {
    engine::GameObject& made = makeIcon(GetGameObject());
    m_Icons.push_back({engine::Ref<engine::GameObject>(made), false});
    // Taken after push_back, which may move the entries.
    free = &m_Icons.back();
  }
  free->inUse = true;
  ++m_InUse;
  engine::GameObject& object = *free->object.Get();
  object.SetActive(true);
  return object;
}

void ItemAnimationPool::EndItemAnimation(engine::GameObject& icon) {
  for (Icon& pooled : m_Icons) {
    // An unknown or already returned icon changes nothing, so m_InUse cannot be lowered twice for
    // one flight.
    if (pooled.object.Get() != &icon || !pooled.inUse) continue;
    pooled.inUse = false;
    --m_InUse;
    if (engine::Transform* transform = engine::Transform::Of(icon))
      transform->SetLocalPosition({0, 0, 0});
    icon.SetActive(false);
    return;
  }
}

}  // namespace Orvessa
