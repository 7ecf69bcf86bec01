#pragma once
// The root of a UI tree. A canvas covers the screen; its CanvasScaler (on the same object)
// says how many pixels one layout unit is. Canvases draw in sort order (higher on top), and
// within one canvas children draw after (over) their parents and later siblings over earlier.

#include "engine/core/Component.h"
#include "engine/ui/CanvasScaling.h"

namespace engine {

class Canvas final : public Component {
public:
  int SortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  // Pixels per layout unit, as of the last layout.
  float ScaleFactor() const { return m_ScaleFactor; }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class Presentation;
  int m_SortingOrder = 0;
  float m_ScaleFactor = 1.0f;
};

class CanvasScaler final : public Component {
public:
  const CanvasScaling& Scaling() const { return m_Scaling; }
  ScaleMode GetScaleMode() const { return m_Scaling.scaleMode; }
  void SetScaleMode(ScaleMode mode) { m_Scaling.scaleMode = mode; }
  Vector2 ReferenceResolution() const { return m_Scaling.referenceResolution; }
  void SetReferenceResolution(Vector2 resolution) { m_Scaling.referenceResolution = resolution; }
  float MatchWidthOrHeight() const { return m_Scaling.matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) { m_Scaling.matchWidthOrHeight = match; }
  float ScaleFactor() const { return m_Scaling.scaleFactor; }
  void SetScaleFactor(float factor) { m_Scaling.scaleFactor = factor; }

private:
  CanvasScaling m_Scaling{ScaleMode::ScaleWithScreenSize, 1.0f, {720, 1280}, 0.0f};
};

}  // namespace engine
