/*
 * Draws one untextured quad over the blocker's whole rectangle, in its draw colour, clear unless
 * it was changed.
 */
#include "engine/ui/ModalBlocker.h"

namespace engine {

void ModalBlocker::Populate(const DrawContext& context) {
  const Rect& r = context.rect;
  const Vector2 corners[4] = {
      {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
  context.AddQuad(TextureId::None, corners, Rect{0, 0, 1, 1}, DrawColor());
}

}  // namespace engine
