/*
 * Applies one animated float to the part of an object that the property name selects. Names are
 * tried in a fixed order: the active flag, transform axes, rect size, group alpha, graphic colour,
 * image fill, and last the object's own receivers. Vectors and colours are read, changed in one
 * component and written back, so a curve for one component leaves the others as they were.
 */
#include "engine/ui/AnimatedProperty.h"

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// "position.x" -> component 0 of "position"; -1 when there is no ".x|y|z".
int AxisOf(std::string_view property, std::string_view& base) {
  // Only a single character after the last dot counts as an axis: in "size.x" the dot is at 4 and
  // 4 + 2 is the length, 6. The base is set even when the result is -1; with no dot it is the
  // whole name.
  const std::size_t dot = property.rfind('.');
  base = property.substr(0, dot);
  if (dot == std::string_view::npos || dot + 2 != property.size()) return -1;
  switch (property.back()) {
    case 'x':
    case 'r':
      return 0;
    case 'y':
    case 'g':
      return 1;
    case 'z':
    case 'b':
      return 2;
    case 'a':
      return 3;
    default:
      return -1;
  }
}

void SetAxis(Vector3& v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}

}  // namespace

bool WriteAnimatedProperty(GameObject& target, std::string_view property, float value) {
  if (property == "active") {
    target.SetActive(value >= 0.5f);
    return true;
  }
  std::string_view base;
  const int axis = AxisOf(property, base);
  Transform* transform = Transform::Of(target);
  RectTransform* rect = RectTransform::Of(target);
  // Axis 3 (".a") must stay out, since SetAxis would write it to z.
  if (transform && axis >= 0 && axis <= 2) {
    if (base == "position") {
      // With a RectTransform, "position" means the anchored position, not the local one.
      Vector3 p = rect ? rect->AnchoredPosition3D() : transform->LocalPosition();
      SetAxis(p, axis, value);
      rect ? rect->SetAnchoredPosition3D(p) : transform->SetLocalPosition(p);
      return true;
    }
    if (base == "rotation") {
      Vector3 r = transform->LocalEulerAngles();
      SetAxis(r, axis, value);
      transform->SetLocalEulerAngles(r);
      return true;
    }
    if (base == "scale") {
      Vector3 s = transform->LocalScale();
      SetAxis(s, axis, value);
      transform->SetLocalScale(s);
      return true;
    }
  }
  if (rect && base == "size" && axis >= 0 && axis <= 1) {
    Vector2 size = rect->SizeDelta();
    (axis == 0 ? size.x : size.y) = value;
    rect->SetSizeDelta(size);
    return true;
  }
  if (property == "alpha") {
    if (CanvasGroup* group = target.GetComponent<CanvasGroup>()) {
      group->SetAlpha(value);
      return true;
    }
    // A known name without its component ends here and is not offered to the receivers.
    return false;
  }
  if (base == "color" && axis >= 0) {
    if (Graphic* graphic = target.GetComponent<Graphic>()) {
      Color c = graphic->GetColor();
      (axis == 0 ? c.r : axis == 1 ? c.g : axis == 2 ? c.b : c.a) = value;
      graphic->SetColor(c);
      return true;
    }
    return false;
  }
  if (property == "fill") {
    if (Image* image = target.GetComponent<Image>()) {
      image->SetFillAmount(value);
      return true;
    }
    return false;
  }
  // The first receiver that accepts the value ends the search.
  for (AnimatedPropertyReceiver* receiver : ComponentsWith<AnimatedPropertyReceiver>(target)) {
    if (receiver->SetAnimatedProperty(property, value)) return true;
  }
  return false;
}

}  // namespace engine
