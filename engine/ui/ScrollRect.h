#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, held inside the
// viewport's bounds (clamped), gliding on after a flick (inertia). Its normalised position is
// 0 at the left or bottom end and 1 at the right or top end. Content and viewport are set by
// the scene; the viewport clips what is drawn (it needs a graphic or a mask of its own to catch
// drags on empty space). Switching the component off freezes it.

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// Marks an element whose rectangle clips the drawing and the taps of everything below it.
class RectMask final : public Component {
public:
  void Awake() override;
  void OnDestroy() override;

private:
  RectTransform* m_Rect = nullptr;
};

class Scrollbar final : public Component {
public:
  RectTransform* HandleRect() const { return m_Handle.Get(); }
  void SetHandleRect(RectTransform* handle) { m_Handle = handle; }
  float Value() const { return m_Value; }
  void SetValue(float value) { m_Value = value; }

private:
  Ref<RectTransform> m_Handle;
  float m_Value = 0.0f;
};

class ScrollRect final : public Component,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
public:
  RectTransform* Content() const { return m_Content.Get(); }
  void SetContent(RectTransform* content) { m_Content = content; }
  // The viewport: the given one, else this object's own rectangle.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { m_Viewport = viewport; }
  bool IsHorizontal() const { return m_IsHorizontal; }
  void SetHorizontal(bool value) { m_IsHorizontal = value; }
  bool IsVertical() const { return m_IsVertical; }
  void SetVertical(bool value) { m_IsVertical = value; }
  bool HasInertia() const { return m_HasInertia; }
  void SetInertia(bool value) { m_HasInertia = value; }
  Scrollbar* VerticalScrollbar() const { return m_VerticalScrollbar.Get(); }
  void SetVerticalScrollbar(Scrollbar* bar) { m_VerticalScrollbar = bar; }
  Scrollbar* HorizontalScrollbar() const { return m_HorizontalScrollbar.Get(); }
  void SetHorizontalScrollbar(Scrollbar* bar) { m_HorizontalScrollbar = bar; }

  Vector2 Velocity() const { return m_Velocity; }
  void StopMovement() { m_Velocity = {}; }

  // 0..1 along each axis; a content no larger than the viewport reads 0 and cannot move.
  Vector2 NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);

  UiEvent<Vector2>& OnValueChanged() { return m_OnValueChanged; }

  void OnInitializePotentialDrag(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;

protected:
  void LateUpdate() override;
  void OnDisable() override;

private:
  struct Bounds {
    Vector2 min;
    Vector2 max;
  };
  // The content's and the viewport's rectangles in the viewport's space.
  Bounds ContentBounds() const;
  Bounds ViewBounds() const;
  // How far the content must move to sit inside the view again (0 when it does).
  Vector2 ClampOffset(const Bounds& content, const Bounds& view) const;
  // One axis of both: where the content and the view start and how long they are.
  struct AxisExtent {
    float contentMin, contentSize, viewMin, viewSize;
  };
  AxisExtent Extent(int axis) const;
  void MoveContentTo(Vector2 anchoredPosition);
  void SetNormalized(int axis, float value);
  float Normalized(int axis) const;
  // Pixels per viewport unit, for turning pointer motion into content motion.
  float PixelScale() const;

  Ref<RectTransform> m_Content;
  Ref<RectTransform> m_Viewport;
  Ref<Scrollbar> m_VerticalScrollbar;
  Ref<Scrollbar> m_HorizontalScrollbar;
  bool m_IsHorizontal = true;
  bool m_IsVertical = true;
  bool m_HasInertia = true;
  float m_DecelerationRate = 0.135f;  // velocity kept after one second
  bool m_IsDragging = false;
  Vector2 m_PointerStart;
  Vector2 m_ContentStart;
  Vector2 m_Velocity;
  Vector2 m_PreviousPosition;
  UiEvent<Vector2> m_OnValueChanged;
};

}  // namespace engine
