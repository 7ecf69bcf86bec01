/*
 * Scrolls a content rectangle by rewriting its anchored position and measuring the result against
 * the viewport. Drags and the glide in LateUpdate both go through MoveContentTo, which clamps the
 * move and then tells the scrollbars and listeners; setting a normalized position takes its own
 * path through SetNormalized. OnBeginDrag must come before OnDrag, which works from the start
 * positions it records. LateUpdate learns the drag's speed from m_PreviousPosition, and that speed
 * becomes the glide once the drag ends.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() {
  m_Rect = RectTransform::Of(GetGameObject());
  if (m_Rect) m_Rect->m_Mask = this;
}

void RectMask::OnDestroy() {
  // Clears the link only while it still points here, so another mask that has since registered on
  // the same rectangle stays in place.
  if (m_Rect && m_Rect->m_Mask == this) m_Rect->m_Mask = nullptr;
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = m_Viewport.Get()) return viewport;
  return RectTransform::Of(GetGameObject());
}

float ScrollRect::PixelScale() const {
  // Screen pixels per unit of the viewport: the canvas scale times the scales on the way down.
  float scale = 1.0f;
  for (const GameObject* o = Viewport() ? &Viewport()->GetGameObject() : nullptr; o;
       o = o->Parent()) {
    if (const Transform* t = Transform::Of(*o)) scale *= t->LocalScale().y;
  }
  // OnDrag divides by this, so a zero or negative product falls back to 1.
  return scale > 0.0f ? scale : 1.0f;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* viewport = Viewport();
  if (!viewport) return {};
  const Rect r = viewport->GetRect();
  return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* content = m_Content.Get();
  const RectTransform* viewport = Viewport();
  if (!content || !viewport) return {};
  // The content is a child of the viewport: its rectangle offset by its local position.
  const Rect r = content->GetRect();
  const Vector2 at = content->LocalPosition().XY();
  const Vector2 scale = content->LocalScale().XY();
  // With corners at -100 and 100, a scale of 0.5 and a position of 30, the bounds are -20 and 80.
  // Rotation is not taken into account.
  return {at + Vector2::Scale(r.Min(), scale), at + Vector2::Scale(r.Max(), scale)};
}

Vector2 ScrollRect::ClampOffset(const Bounds& content, const Bounds& view) const {
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    const float cMin = axis == 0 ? content.min.x : content.min.y;
    const float cMax = axis == 0 ? content.max.x : content.max.y;
    const float vMin = axis == 0 ? view.min.x : view.min.y;
    const float vMax = axis == 0 ? view.max.x : view.max.y;
    float move = 0.0f;
    if (cMax - cMin <= vMax - vMin) {
      // Smaller than the view: it rests at its start (left, or top for a vertical list).
      move = axis == 0 ? vMin - cMin : vMax - cMax;
    } else if (cMin > vMin) {
      // With a view of 0..100, content at 20..320 moves by -20 to close the gap at its start;
      // content at -250..50 moves by +50 in the next branch.
      move = vMin - cMin;
    } else if (cMax < vMax) {
      move = vMax - cMax;
    }
    (axis == 0 ? offset.x : offset.y) = move;
  }
  return offset;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
  RectTransform* content = m_Content.Get();
  if (!content) return;
  const Vector2 current = content->AnchoredPosition();
  if (!m_IsHorizontal) anchored.x = current.x;
  if (!m_IsVertical) anchored.y = current.y;
  // The requested position is applied unclamped first, because ContentBounds reads the live
  // transform; the correction measured from it is then added.
  content->SetAnchoredPosition(anchored);
  const Vector2 over = ClampOffset(ContentBounds(), ViewBounds());
  const Vector2 clamped{anchored.x + (m_IsHorizontal ? over.x : 0.0f),
                        anchored.y + (m_IsVertical ? over.y : 0.0f)};
  content->SetAnchoredPosition(clamped);
  // Pushing against an end leaves the position as it was, so scrollbars and listeners hear
  // nothing.
  if (!(clamped == current)) {
    if (Scrollbar* bar = m_VerticalScrollbar.Get()) bar->SetValue(VerticalNormalizedPosition());
    if (Scrollbar* bar = m_HorizontalScrollbar.Get()) bar->SetValue(HorizontalNormalizedPosition());
    m_OnValueChanged.Invoke(NormalizedPosition());
  }
}

ScrollRect::AxisExtent ScrollRect::Extent(int axis) const {
  const Bounds content = ContentBounds();
  const Bounds view = ViewBounds();
  const auto along = [axis](Vector2 v) { return axis == 0 ? v.x : v.y; };
  return {along(content.min), along(content.max) - along(content.min), along(view.min),
          along(view.max) - along(view.min)};
}

float ScrollRect::Normalized(int axis) const {
  const AxisExtent e = Extent(axis);
  if (e.contentSize <= e.viewSize) return e.viewMin > e.contentMin ? 1.0f : 0.0f;
  // Content 300 long that starts 50 before a view of 100 reads 50 / 200 = 0.25.
  return (e.viewMin - e.contentMin) / (e.contentSize - e.viewSize);
}

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* content = m_Content.Get();
  if (!content) return;
  const AxisExtent e = Extent(axis);
  if (e.contentSize <= e.viewSize) return;
  // The inverse of Normalized: 0.25 for the same lengths and a view starting at 0 puts the
  // content's start at -50.
  const float wantedMin = e.viewMin - std::clamp(value, 0.0f, 1.0f) * (e.contentSize - e.viewSize);
  Vector2 anchored = content->AnchoredPosition();
  (axis == 0 ? anchored.x : anchored.y) += wantedMin - e.contentMin;
  content->SetAnchoredPosition(anchored);
  if (Scrollbar* bar = axis == 0 ? m_HorizontalScrollbar.Get() : m_VerticalScrollbar.Get())
    bar->SetValue(value);
  m_OnValueChanged.Invoke(NormalizedPosition());
}

float ScrollRect::HorizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
float ScrollRect::VerticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
// Each axis that can move raises the event by itself, so listeners may first see the new x with
// the old y.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalized(0, position.x);
  SetNormalized(1, position.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*event*/) { m_Velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  if (!IsActiveAndEnabled() || !m_Content) return;
  m_IsDragging = true;
  m_PointerStart = event.position;
  m_ContentStart = m_Content->AnchoredPosition();
  m_PreviousPosition = m_ContentStart;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!m_IsDragging || !IsActiveAndEnabled()) return;
  // Measured from the drag's start rather than the last event, so motion lost to clamping does not
  // build up as drift. At a scale of 2, 30 pixels move the content 15 units.
  const Vector2 moved = (event.position - m_PointerStart) / PixelScale();
  MoveContentTo(m_ContentStart + moved);
}

void ScrollRect::OnEndDrag(PointerEventData& /*event*/) { m_IsDragging = false; }

void ScrollRect::LateUpdate() {
  RectTransform* content = m_Content.Get();
  if (!content) return;
  const float dt = Engine::Current().GetTime().UnscaledDeltaTime();
  if (dt <= 0.0f) return;
  const Vector2 position = content->AnchoredPosition();
  if (m_IsDragging) {
    // Track the drag's speed so that a flick glides on.
    const Vector2 speed = (position - m_PreviousPosition) / dt;
    // The blend weight grows with dt: a 0.02 s frame takes in 20% of the new speed, and a frame of
    // 0.1 s or more takes it whole.
    m_Velocity = Vector2::Lerp(m_Velocity, speed, std::min(dt * 10.0f, 1.0f));
  } else if (m_HasInertia && m_Velocity.Length() > 1.0f) {
    // Raising the rate to the power dt makes the decay independent of frame rate: a speed of 1000
    // is 135 after one second, however that second is divided.
    m_Velocity = m_Velocity * std::pow(m_DecelerationRate, dt);
    MoveContentTo(position + m_Velocity * dt);
    if (content->AnchoredPosition() == position) m_Velocity = {};  // stopped at an end
  } else {
    // Also ends a glide that has slowed to 1 unit per second or less, since the decay alone would
    // only approach zero.
    m_Velocity = {};
  }
  m_PreviousPosition = content->AnchoredPosition();
}

void ScrollRect::OnDisable() {
  m_IsDragging = false;
  m_Velocity = {};
}

}  // namespace engine
