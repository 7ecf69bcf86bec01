#pragma once
// The layout rectangle of a UI element as plain data and the maths that turns it into a size
// and a position inside its parent. RectTransform keeps one of these; the maths lives here so
// that it can be checked without any scene.
//
// Conventions (those of the usual game UI toolkits): anchors are fractions of the parent's
// rectangle (min = lower-left, max = upper-right); the pivot is a fraction of the element's own
// rectangle; the anchored position is the pivot's offset from the anchor reference point; the
// size delta is what the element adds to the distance between its anchors. When the anchored
// position and size delta are zero the element fills exactly the area between its anchors.

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

struct RectLayout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};

  // The element's size for a parent of the given size.
  Vector2 Size(Vector2 parentSize) const {
    return Vector2::Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
  }

  // The element's rectangle in its own space (origin at its pivot).
  Rect LocalRect(Vector2 parentSize) const {
    const Vector2 size = Size(parentSize);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }

  // Where the pivot lies in the parent's space, given the parent's own local rectangle.
  Vector2 PivotInParent(const Rect& parentRect) const {
    return parentRect.Min() + Vector2::Scale(AnchorPoint(), parentRect.Size()) + anchoredPosition;
  }

  // The lower-left corner's offset from the lower-left anchor, and the upper-right corner's
  // from the upper-right anchor.
  Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
  Vector2 OffsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot);
  }

  // Moving one corner keeps the other where it is.
  void SetOffsetMin(Vector2 value) {
    const Vector2 change = value - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += Vector2::Scale(change, Vector2{1, 1} - pivot);
  }
  void SetOffsetMax(Vector2 value) {
    const Vector2 change = value - OffsetMax();
    sizeDelta += change;
    anchoredPosition += Vector2::Scale(change, pivot);
  }

  // Fill the parent exactly: anchors at its corners, no offsets.
  static RectLayout Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}; }
  // A fixed size, its centre `position` away from the parent's centre.
  static RectLayout Centred(Vector2 position, Vector2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
  }

private:
  // The pivot's place between the anchors: with anchors apart, the element stretches and its
  // pivot sits at the same fraction between them.
  Vector2 AnchorPoint() const {
    return {anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
            anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  }
};

}  // namespace engine
