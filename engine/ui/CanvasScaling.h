#pragma once
// How a canvas maps its layout units to screen pixels. With ScaleWithScreenSize the UI is laid
// out on a reference resolution and scaled to the screen, matching its width (match 0), its
// height (match 1) or a blend in between; the blend is taken in log space so that a screen
// twice as wide and half as high as the reference scales by 1 at match 0.5.

#include <algorithm>
#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

struct CanvasScaling {
  ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;                     // ConstantPixelSize
  Vector2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize
  float matchWidthOrHeight = 0.0f;              // ScaleWithScreenSize, 0 width .. 1 height

  float ScaleFactorFor(Vector2 screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, kMinimumScale);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
      return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
  }

  // The canvas's own size in layout units.
  Vector2 CanvasSizeFor(Vector2 screenSize) const {
    return screenSize / ScaleFactorFor(screenSize);
  }

private:
  static constexpr float kMinimumScale = 0.0001f;  // a zero factor would divide by zero
};

}  // namespace engine
