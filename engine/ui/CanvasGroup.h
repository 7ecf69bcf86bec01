#pragma once
// Group settings for a UI subtree: an alpha that multiplies every graphic below it, and whether
// the subtree takes input (interactable) and catches taps at all (blocks raycasts).

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class CanvasGroup final : public Component {
public:
  float Alpha() const { return m_Alpha; }
  void SetAlpha(float alpha) { m_Alpha = std::clamp(alpha, 0.0f, 1.0f); }
  bool IsInteractable() const { return m_IsInteractable; }
  void SetInteractable(bool value) { m_IsInteractable = value; }
  bool IsBlockingRaycasts() const { return m_IsBlockingRaycasts; }
  void SetBlocksRaycasts(bool value) { m_IsBlockingRaycasts = value; }

  // The product of the live groups from `object` up to the root, and whether they all allow
  // interaction (selectables ask at the moment of a tap).
  static bool IsInteractableAt(const GameObject& object);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  float m_Alpha = 1.0f;
  bool m_IsInteractable = true;
  bool m_IsBlockingRaycasts = true;
  RectTransform* m_Rect = nullptr;
};

}  // namespace engine
