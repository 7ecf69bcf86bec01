/*
 * Links a group to its object's RectTransform and decides whether an object may take input: one
 * live group that is not interactable, on it or an ancestor, is enough to refuse.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
  m_Rect = RectTransform::Of(GetGameObject());
  if (m_Rect) m_Rect->m_Group = this;
}

void CanvasGroup::OnDestroy() {
  // Clears the link only while it is still this group's.
  if (m_Rect && m_Rect->m_Group == this) m_Rect->m_Group = nullptr;
}

bool CanvasGroup::IsInteractableAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        group && group->IsActiveAndEnabled() && !group->IsInteractable()) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
