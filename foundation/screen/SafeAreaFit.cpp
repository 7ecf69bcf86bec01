/*
 * Turns a safe area and a screen size, both in pixels, into anchors, a reference resolution or
 * corner offsets. The functions keep no state. Those that compute a layout divide by the extents
 * they are given, so CanFit has to pass first.
 */
#include "foundation/screen/SafeAreaFit.h"

namespace SafeAreaFit {

bool CanFit(const engine::Rect& safeArea, engine::Vector2 screenSize) {
  return screenSize.x > 0.0f && screenSize.y > 0.0f && safeArea.width > 0.0f &&
         safeArea.height > 0.0f;
}

void ApplySafeAreaAnchors(engine::RectLayout& layout, const engine::Rect& safeArea,
                          engine::Vector2 screenSize) {
  layout.anchoredPosition = {0.0f, 0.0f};
  layout.sizeDelta = {0.0f, 0.0f};
  // With a screen 2400 high and a safe area from y 60 to 2280, the vertical anchors become 0.025
  // and 0.95.
  layout.anchorMin = {safeArea.x / screenSize.x, safeArea.y / screenSize.y};
  layout.anchorMax = {safeArea.XMax() / screenSize.x, safeArea.YMax() / screenSize.y};
}

bool FitReferenceResolution(engine::CanvasScaling& scaling, engine::Vector2 baseResolution,
                            const engine::Rect& safeArea, engine::Vector2 screenSize) {
  if (scaling.scaleMode != engine::ScaleMode::ScaleWithScreenSize) {
    return false;
  }
  // A left inset of 54 on a screen 1080 wide with a base width of 720 adds 72, giving 792.
  const float growX =
      safeArea.x > 0.0f ? 2.0f * safeArea.x * baseResolution.x / screenSize.x : 0.0f;
  const float growY = safeArea.y > 0.0f ? safeArea.y * baseResolution.y / screenSize.y : 0.0f;
  scaling.referenceResolution = {baseResolution.x + growX, baseResolution.y + growY};
  const bool isTaller = safeArea.height / safeArea.width > baseResolution.y / baseResolution.x;
  scaling.matchWidthOrHeight = isTaller ? 0.0f : 1.0f;
  return true;
}

CornerOffsets ScreenScalerOffsets(const engine::Rect& safeArea, engine::Vector2 screenSize) {
  const float insetX = safeArea.x * 1280.0f / screenSize.x;
  const float insetY = safeArea.y * 720.0f / screenSize.y;
  return {{insetX, insetY}, {-insetX, 0.0f}};
}

}  // namespace SafeAreaFit
