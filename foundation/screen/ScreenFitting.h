#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class CanvasScaler;
class Image;
class RectTransform;
}  // namespace engine

// The scene components that fit the portrait UI to phones with cut-outs and curved corners.
// They read the screen's safe area (pixels, origin at the lower-left) and change the layout of
// the element or canvas they sit on; no code calls them. While the screen or the safe area has
// no size yet they wait and fit at the first real one. Without the UI running, or without the
// rectangle or scaler they fit, they log once and stay inert.

// Keeps its own element anchored to the safe area, re-fitting in the frame after it changes.
class SafeAreaPadding : public engine::Component {
protected:
  void Awake() override;
  void Update() override;

private:
  void FitIfChanged();

  engine::Ref<engine::RectTransform> panel;
  engine::Rect lastSafeArea;
};

// Grows the canvas's reference resolution by the left and bottom insets and picks the side to
// match, re-fitting when the safe area changes. The scene's reference resolution is the base.
class CanvasScalerInitializer : public engine::Component {
public:
  engine::Vector2 resolution{720.0f, 1280.0f};

protected:
  void Awake() override;
  void Update() override;

private:
  void FitIfChanged();

  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Rect lastSafeArea;
};

// Anchors an element to the safe area each time it is enabled (not between enablings).
class SafeAreaPanel final : public engine::Component {
public:
  engine::Ref<engine::RectTransform> m_RectTransform;

  // What the scene editor does when the component is added: take the own rectangle and fit.
  void Reset();

protected:
  void OnEnable() override;

private:
  void FitIfChanged();

  engine::Rect m_CurrentArea;
};

// Pulls its element's left and right edges in by the left inset and its bottom edge up by the
// bottom inset, once, at creation.
class SafeAreaScreenScaler : public engine::Component {
protected:
  void Awake() override;
};

namespace Orvessa {

// Widens the touch area of a button's image by margins (negative values reach beyond the
// image's rectangle). The margins are scene data of the image, written when the settings are
// validated while a scene is made; during play the component does nothing.
class RaycastPaddingSetter : public engine::Component {
public:
  engine::Ref<engine::Image> buttonImage;
  std::int32_t left = -10;
  std::int32_t bottom = -10;
  std::int32_t right = -10;
  std::int32_t top = -10;

  // Writes the margins into the image (its own object's when none is set).
  void OnValidate();
};

}  // namespace Orvessa
