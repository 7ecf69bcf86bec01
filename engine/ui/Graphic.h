#pragma once
// The base of everything a UI element draws: a colour, whether it catches taps (raycast
// target, with a padding that widens or narrows the touch area), and the step that turns the
// element into quads of the frame's draw list. A graphic registers itself with its object's
// RectTransform (adding one if the object has none) so the UI walk finds it without a search.

#include "engine/core/Component.h"
#include "engine/math/Affine2D.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"

namespace engine {

class RectTransform;
class RenderDevice;

// What a graphic draws into: the frame's list, the device for textures and glyphs, and the
// element's place on the screen.
struct DrawContext {
  DrawList& list;
  RenderDevice& device;
  float screenHeight = 0.0f;  // to flip y-up UI space into y-down pixels
  Affine2D world;             // element space (origin at its pivot) to screen space, y up
  Rect rect;                  // the element's rectangle in its own space
  float alpha = 1.0f;         // the product of the canvas groups above

  // A quad given by its corners in element space (lower-left, upper-left, upper-right,
  // lower-right) and the texture region they show (v down).
  void AddQuad(TextureId texture, const Vector2 (&corners)[4], const Rect& uv,
               const Color& color) const;
  void AddQuad(TextureId texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
               const Color& color) const;
};

struct Padding {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

class Graphic : public Component {
public:
  const Color& GetColor() const { return m_Color; }
  virtual void SetColor(const Color& color) { m_Color = color; }
  // A multiplier a selectable sets to show its state (pressed, disabled), kept apart from the
  // colour that game code sets.
  const Color& StateTint() const { return m_StateTint; }
  void SetStateTint(const Color& tint) { m_StateTint = tint; }
  Color DrawColor() const { return m_Color * m_StateTint; }
  bool IsRaycastTarget() const { return m_IsRaycastTarget; }
  void SetRaycastTarget(bool value) { m_IsRaycastTarget = value; }
  // Negative values extend the touch area beyond the rectangle.
  const Padding& RaycastPadding() const { return m_RaycastPadding; }
  void SetRaycastPadding(const Padding& padding) { m_RaycastPadding = padding; }
  // The object's RectTransform (made when the object has none).
  RectTransform& GetRectTransform();

  // Whether a point in element space lies in the touch area.
  bool IsHit(Vector2 local, const Rect& rect) const;

  virtual void Populate(const DrawContext& context) = 0;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Color m_Color = Color::White();
  Color m_StateTint = Color::White();
  bool m_IsRaycastTarget = true;
  Padding m_RaycastPadding;
  RectTransform* m_Rect = nullptr;
};

}  // namespace engine
