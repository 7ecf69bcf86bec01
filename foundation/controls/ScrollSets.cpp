/*
 * Scrolls a list until a chosen target sits at one edge or in the middle of the viewport. The
 * public functions differ only in the alignment they pass to ScrollToCore: 0 and 1 match up the
 * low or high edges, 0.5 the centres. The core waits a frame, collects the rectangles and turns
 * the target's place into a normalized position. Horizontal calls are started and forgotten and
 * jump to the place, while vertical ones return the task and can glide there over a given time.
 */
#include "foundation/controls/ScrollSets.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

// One frame, after which the list must still be there; otherwise the operation is cancelled.
engine::Task<> NextFrameOf(const engine::Ref<engine::ScrollRect>& scrollRect) {
  // The caller's coroutine owns the reference passed in and stays suspended here, so it remains
  // valid across the wait. The exception ends that caller too, which is why code after this call
  // may use the list without checking again.
  co_await engine::NextFrame();
  if (!scrollRect || scrollRect->IsDestroying()) {
    throw engine::TaskCanceled();
  }
}

// Plain references with no liveness check: use them before the next co_await, as either may be
// destroyed during a frame.
struct ScrollParts {
  engine::RectTransform& target;
  engine::RectTransform& content;
  engine::RectTransform& viewport;
};

// The rectangles the placement reads, or nothing (logged) when one is missing.
std::optional<ScrollParts> PartsOf(engine::ScrollRect& scrollRect, engine::GameObject* target) {
  engine::RectTransform* targetRect = target ? engine::RectTransform::Of(*target) : nullptr;
  engine::RectTransform* content = scrollRect.Content();
  engine::RectTransform* viewport = scrollRect.Viewport();
  if (!targetRect || !content || !viewport) {
    engine::Log::Error(
        scrollRect.GetGameObject().Path() +
        ": scroll placement needs the target's, the content's and the viewport's rectangles");
    return std::nullopt;
  }
  return ScrollParts{*targetRect, *content, *viewport};
}

float ScaledFrameTime() { return engine::Engine::Current().GetTime().DeltaTime(); }

}  // namespace

void HorizontalScrollSet::LeftSideSet(engine::ScrollRect& scrollRect, engine::GameObject& target) {
  engine::Forget(ScrollToCore(&scrollRect, &target, 0.0f));
}

void HorizontalScrollSet::RightSideSet(engine::ScrollRect& scrollRect, engine::GameObject& target) {
  engine::Forget(ScrollToCore(&scrollRect, &target, 1.0f));
}

void HorizontalScrollSet::ScrollToCentering(engine::ScrollRect& scrollRect,
                                            engine::GameObject& target) {
  engine::Forget(ScrollToCore(&scrollRect, &target, 0.5f));
}

// The target's left edge in its parent's coordinates: position 100 with a rectangle starting at
// -50 gives 50. Scale and rotation are not considered.
float HorizontalScrollSet::GetPosX(const engine::GameObject& target) {
  const engine::RectTransform* rect = engine::RectTransform::Of(target);
  return rect ? rect->LocalPosition().x + rect->GetRect().XMin() : 0.0f;
}

// Weak references are taken by value so that the coroutine keeps its own copies; the objects may
// be destroyed while it waits.
engine::Task<> HorizontalScrollSet::ScrollToCore(engine::Ref<engine::ScrollRect> scrollRect,
                                                 engine::Ref<engine::GameObject> target,
                                                 float align) {
  co_await NextFrameOf(scrollRect);
  const auto parts = PartsOf(*scrollRect, target.Get());
  if (!parts) {
    co_return;
  }
  const float contentWidth = parts->content.GetRect().width;
  const float viewportWidth = parts->viewport.GetRect().width;
  // Content that fits has nowhere to scroll, and the divisor below would be zero or negative.
  if (contentWidth <= viewportWidth) {
    co_return;
  }
  // With content 1000 wide, viewport 400 and a target 100 wide at 500, centring gives (500 + 50 -
  // 200) / 600, about 0.58. The clamp handles targets too close to an end to be aligned fully.
  const float position =
      (GetPosX(*target) + parts->target.GetRect().width * align - viewportWidth * align) /
      (contentWidth - viewportWidth);
  scrollRect->SetHorizontalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

engine::Task<> VerticalScrollSet::DownSideSet(engine::ScrollRect& scrollRect,
                                              engine::GameObject& target, float time) {
  return ScrollToCore(&scrollRect, &target, 0.0f, time);
}

engine::Task<> VerticalScrollSet::UpSideSet(engine::ScrollRect& scrollRect,
                                            engine::GameObject& target, float time) {
  return ScrollToCore(&scrollRect, &target, 1.0f, time);
}

engine::Task<> VerticalScrollSet::ScrollToCentering(engine::ScrollRect& scrollRect,
                                                    engine::GameObject& target, float time) {
  return ScrollToCore(&scrollRect, &target, 0.5f, time);
}

float VerticalScrollSet::GetPosY(const engine::GameObject& target) {
  const engine::RectTransform* rect = engine::RectTransform::Of(target);
  return rect ? rect->LocalPosition().y + rect->GetRect().YMin() : 0.0f;
}

engine::Task<> VerticalScrollSet::ScrollToCore(engine::Ref<engine::ScrollRect> scrollRect,
                                               engine::Ref<engine::GameObject> target, float align,
                                               float time) {
  co_await NextFrameOf(scrollRect);
  const auto parts = PartsOf(*scrollRect, target.Get());
  const engine::RectTransform* own = engine::RectTransform::Of(scrollRect->GetGameObject());
  if (!parts || !own) {
    co_return;
  }
  const float contentHeight = parts->content.GetRect().height;
  const float viewportHeight = parts->viewport.GetRect().height;
  if (contentHeight <= viewportHeight) {
    co_return;
  }
  // The scenes lay lists out so that Hc * (1 - p), with p the list's own pivot, is the distance
  // from the content's lower edge to the origin of the children's positions.
  const float pivot = own->Pivot().y;
  // With content 1000 high, viewport 400, pivot 0.5 and a target 100 high whose lower edge is at
  // -200, centring gives (500 - 200 + 50 - 200) / 600 = 0.25.
  const float goal = std::clamp((contentHeight * (1.0f - pivot) + GetPosY(*target) +
                                 parts->target.GetRect().height * align - viewportHeight * align) /
                                    (contentHeight - viewportHeight),
                                0.0f, 1.0f);
  // A time of zero or less skips the glide, and with it the division by time, and sets the goal
  // directly.
  if (time > 0.0f) {
    // The step is fixed from the first frame's time; the last step lands exactly on the goal.
    const float current = std::clamp(scrollRect->VerticalNormalizedPosition(), 0.0f, 1.0f);
    // From 0.25 to 0.75 in 0.5 s with a first frame of 0.125 s, each step is 0.125 and four of
    // them arrive.
    const float step = (goal - current) * (ScaledFrameTime() / time);
    for (float remaining = time; remaining > 0.0f;) {
      // Adds to the list's present position rather than a stored one, so a movement from elsewhere
      // during the glide is carried along until the goal is set at the end.
      scrollRect->SetVerticalNormalizedPosition(scrollRect->VerticalNormalizedPosition() + step);
      remaining -= ScaledFrameTime();
      co_await NextFrameOf(scrollRect);
    }
  }
  scrollRect->SetVerticalNormalizedPosition(goal);
}
