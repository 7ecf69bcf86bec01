#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  m_FillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!m_Sprite) return;
  RectTransform& rect = GetRectTransform();
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta({m_Sprite->width, m_Sprite->height});
}

void Image::Populate(const DrawContext& context) {
  Rect area = context.rect;
  SpriteFrame frame;
  if (m_Sprite) frame = context.device.Resolve(*m_Sprite);
  Rect uv = frame.uv;
  if (m_Type == Type::Filled) {
    if (m_FillAmount <= 0.0f) return;
    // Cut the rectangle and its texture region by the same fraction.
    if (m_FillMethod == FillMethod::Horizontal) {
      const float w = area.width * m_FillAmount;
      const float uw = uv.width * m_FillAmount;
      if (m_FillOrigin == 1) {
        area.x += area.width - w;
        uv.x += uv.width - uw;
      }
      area.width = w;
      uv.width = uw;
    } else {
      const float h = area.height * m_FillAmount;
      const float uh = uv.height * m_FillAmount;
      // v runs down the texture, y up the screen: a fill from the bottom keeps the lower rows.
      if (m_FillOrigin == 1) {
        area.y += area.height - h;
      } else {
        uv.y += uv.height - uh;
      }
      area.height = h;
      uv.height = uh;
    }
  }
  const Vector2 corners[4] = {{area.XMin(), area.YMin()}, {area.XMin(), area.YMax()},
                              {area.XMax(), area.YMax()}, {area.XMax(), area.YMin()}};
  context.AddQuad(frame.texture, corners, uv, DrawColor());
}

}  // namespace engine
