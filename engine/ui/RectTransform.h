#pragma once
// The transform of a UI element: a layout rectangle (RectLayout: anchors, pivot, anchored
// position, size delta, corner offsets) inside its parent's rectangle. Its local position is
// derived from the layout (x, y) plus a free z; writing the local position moves the anchored
// position. The root of a canvas gets its rectangle from the Canvas (the screen in canvas units).

#include "engine/math/Rect.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Transform.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectMask;

class RectTransform final : public Transform {
public:
  static RectTransform* Of(const GameObject& object) {
    return object.GetComponent<RectTransform>();
  }

  const RectLayout& Layout() const { return m_Layout; }
  void SetLayout(const RectLayout& layout) { m_Layout = layout; }

  Vector2 AnchorMin() const { return m_Layout.anchorMin; }
  void SetAnchorMin(Vector2 v) { m_Layout.anchorMin = v; }
  Vector2 AnchorMax() const { return m_Layout.anchorMax; }
  void SetAnchorMax(Vector2 v) { m_Layout.anchorMax = v; }
  Vector2 Pivot() const { return m_Layout.pivot; }
  void SetPivot(Vector2 v) { m_Layout.pivot = v; }
  Vector2 AnchoredPosition() const { return m_Layout.anchoredPosition; }
  void SetAnchoredPosition(Vector2 v) { m_Layout.anchoredPosition = v; }
  // The anchored position with the free z.
  Vector3 AnchoredPosition3D() const { return Vector3(m_Layout.anchoredPosition, m_Z); }
  void SetAnchoredPosition3D(const Vector3& v) {
    m_Layout.anchoredPosition = v.XY();
    m_Z = v.z;
  }
  Vector2 SizeDelta() const { return m_Layout.sizeDelta; }
  void SetSizeDelta(Vector2 v) { m_Layout.sizeDelta = v; }
  Vector2 OffsetMin() const { return m_Layout.OffsetMin(); }
  void SetOffsetMin(Vector2 v) { m_Layout.SetOffsetMin(v); }
  Vector2 OffsetMax() const { return m_Layout.OffsetMax(); }
  void SetOffsetMax(Vector2 v) { m_Layout.SetOffsetMax(v); }
  // Anchors at the parent's corners, no offsets: fills the parent.
  void Stretch() { m_Layout = RectLayout::Stretch(); }
  // Anchors and pivot together at one point of the parent, with a fixed size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size) {
    m_Layout = {anchor, anchor, anchor, position, size};
  }

  // The rectangle in this element's own space (origin at the pivot).
  Rect GetRect() const;
  // The parent element's rectangle, or the canvas's for a canvas root.
  Rect ParentRect() const;

  Vector3 LocalPosition() const override;
  void SetLocalPosition(const Vector3& position) override;

  // Canvas roots only: the canvas sets the root's rectangle directly.
  void SetRootRect(Vector2 size) {
    m_IsRoot = true;
    m_RootSize = size;
  }
  bool IsRoot() const { return m_IsRoot; }

  // Components of the same object that the UI walk needs every frame; they register
  // themselves so that the walk does not search for them.
  Graphic* AttachedGraphic() const { return m_Graphic; }
  CanvasGroup* AttachedGroup() const { return m_Group; }
  RectMask* AttachedMask() const { return m_Mask; }

private:
  friend class Graphic;
  friend class CanvasGroup;
  friend class RectMask;

  RectLayout m_Layout;
  float m_Z = 0.0f;
  bool m_IsRoot = false;
  Vector2 m_RootSize;
  Graphic* m_Graphic = nullptr;
  CanvasGroup* m_Group = nullptr;
  RectMask* m_Mask = nullptr;
};

}  // namespace engine
