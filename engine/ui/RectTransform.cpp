/*
 * Works out a UI element's rectangle and position on request by walking up its parents to a canvas
 * root. Nothing is cached, so a layout change shows at the next read.
 */
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

const RectTransform* ParentRectTransform(const RectTransform& rect) {
  const GameObject* parent = rect.GetGameObject().Parent();
  return parent ? RectTransform::Of(*parent) : nullptr;
}

}  // namespace

Rect RectTransform::ParentRect() const {
  if (const RectTransform* parent = ParentRectTransform(*this)) return parent->GetRect();
  // With an empty parent the anchors add nothing, so the size is just the size delta.
  return {};
}

Rect RectTransform::GetRect() const {
  if (m_IsRoot) return {-m_RootSize.x * 0.5f, -m_RootSize.y * 0.5f, m_RootSize.x, m_RootSize.y};
  return m_Layout.LocalRect(ParentRect().Size());
}

Vector3 RectTransform::LocalPosition() const {
  if (m_IsRoot) return Transform::LocalPosition();
  // Under a plain transform (or none) the layout has no parent rectangle to sit in.
  if (!ParentRectTransform(*this)) return AnchoredPosition3D();
  return Vector3(m_Layout.PivotInParent(ParentRect()), m_Z);
}

void RectTransform::SetLocalPosition(const Vector3& position) {
  if (m_IsRoot) {
    Transform::SetLocalPosition(position);
    return;
  }
  // The pivot moves one for one with the anchored position, so adding the difference is enough:
  // from 30 to 50 adds 20, whatever the anchors.
  const Vector3 current = LocalPosition();
  m_Layout.anchoredPosition += position.XY() - current.XY();
  m_Z = position.z;
}

}  // namespace engine
