#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class ScrollRect;
}

// Scrolls a horizontal list so that one of its children stands at an edge of the viewport or
// in its middle. Each operation waits one frame (so a list filled this frame has its layout)
// and then sets the position at once; it runs on without being awaited. The child is expected
// to be a direct child of the content, whose pivot lies on its left edge. Nothing moves when
// the content is no wider than the viewport; a list destroyed meanwhile ends the operation.
class HorizontalScrollSet {
public:
  HorizontalScrollSet() = delete;

  static void LeftSideSet(engine::ScrollRect& scrollRect, engine::GameObject& target);
  static void RightSideSet(engine::ScrollRect& scrollRect, engine::GameObject& target);
  static void ScrollToCentering(engine::ScrollRect& scrollRect, engine::GameObject& target);

  // align: 0 the child's left edge at the viewport's, 1 the right edges, 0.5 centred.
  static engine::Task<> ScrollToCore(engine::Ref<engine::ScrollRect> scrollRect,
                                     engine::Ref<engine::GameObject> target, float align);
  // The child's left edge relative to its parent's pivot.
  static float GetPosX(const engine::GameObject& target);
};

// Moves a vertical list over `time` seconds of scaled time, one equal step per frame, so that a
// child stands at the viewport's lower or upper edge or in its middle, and lands exactly there.
// The steps add to the position read back each frame, so a drag meanwhile stays in effect.
// Awaitable; it ends cancelled when the list is destroyed meanwhile.
class VerticalScrollSet {
public:
  VerticalScrollSet() = delete;

  static engine::Task<> DownSideSet(engine::ScrollRect& scrollRect, engine::GameObject& target,
                                    float time);
  static engine::Task<> UpSideSet(engine::ScrollRect& scrollRect, engine::GameObject& target,
                                  float time);
  static engine::Task<> ScrollToCentering(engine::ScrollRect& scrollRect,
                                          engine::GameObject& target, float time);

  // align: 0 the child's lower edge at the viewport's, 1 the upper edges, 0.5 centred.
  static engine::Task<> ScrollToCore(engine::Ref<engine::ScrollRect> scrollRect,
                                     engine::Ref<engine::GameObject> target, float align,
                                     float time);
  // The child's lower edge relative to its parent's pivot.
  static float GetPosY(const engine::GameObject& target);
};
