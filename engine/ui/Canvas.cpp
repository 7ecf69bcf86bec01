/*
 * Registers the canvas with the current presentation while it is enabled, and gives its object a
 * RectTransform if it has none.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
  if (!RectTransform::Of(GetGameObject())) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  if (Presentation::HasCurrent()) Presentation::Current().Register(*this);
}

void Canvas::OnDisable() {
  if (Presentation::HasCurrent()) Presentation::Current().Unregister(*this);
}

}  // namespace engine
