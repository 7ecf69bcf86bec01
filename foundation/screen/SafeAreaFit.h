#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectLayout.h"

// The arithmetic of fitting the portrait UI into the screen's safe area, shared by the screen
// fitting components. The safe area is in pixels with its origin at the screen's lower-left.
namespace SafeAreaFit {

// A screen or safe area with no extent gives nothing to fit against (a window being created,
// a backend that has not reported its size yet); the components wait for a real one.
bool CanFit(const engine::Rect& safeArea, engine::Vector2 screenSize);

// Anchors the element to the safe area's fractions of the screen, with no offsets, so that an
// element whose parent covers the screen covers exactly the safe area.
void ApplySafeAreaAnchors(engine::RectLayout& layout, const engine::Rect& safeArea,
                          engine::Vector2 screenSize);

// Grows the reference resolution by the left inset on both sides and by the bottom inset (the
// top inset is left to the layout), starting from `baseResolution` each time so a repeated fit
// gives the same result, and matches the width when the safe area is taller than the
// reference, the height otherwise. Only a scaler that scales with the screen size is fitted;
// false (nothing changed) for any other.
bool FitReferenceResolution(engine::CanvasScaling& scaling, engine::Vector2 baseResolution,
                            const engine::Rect& safeArea, engine::Vector2 screenSize);

// The corner offsets that pull the left and right edges in by the left inset and the bottom
// edge up by the bottom inset, converted at 1280 x 720 canvas units per screen.
struct CornerOffsets {
  engine::Vector2 offsetMin;
  engine::Vector2 offsetMax;
};
CornerOffsets ScreenScalerOffsets(const engine::Rect& safeArea, engine::Vector2 screenSize);

}  // namespace SafeAreaFit
