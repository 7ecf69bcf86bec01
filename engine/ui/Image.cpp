/*
 * Turns an image element into quads for the current frame. Populate resolves the sprite to a
 * texture frame and then picks one of three paths: a sliced image with a usable border goes to
 * PopulateSliced, a filled one has its rectangle and texture region cut first, and the rest become
 * one stretched quad. Without a sprite the default frame is used, so the element still draws in
 * its colour. The setters change only state that the next Populate reads.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  // NaN needs its own test: both comparisons inside clamp are false for it, so it would pass
  // through and spoil the quad sizes.
  m_FillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!m_Sprite) return;
  RectTransform& rect = GetRectTransform();
  // The maximum anchor is moved onto the minimum one first, so that the size set next does not
  // depend on a stretch between the anchors.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta({m_Sprite->width, m_Sprite->height});
}

void Image::Populate(const DrawContext& context) {
  Rect area = context.rect;
  SpriteFrame frame;
  if (m_Sprite) frame = context.device.Resolve(*m_Sprite);
  // PopulateSliced divides by the pixel size, so a frame without one falls through and is drawn as
  // a single stretched quad.
  if (m_Type == Type::Sliced && m_Sprite && m_Sprite->HasBorder() && frame.pixelSize.x > 0 &&
      frame.pixelSize.y > 0) {
    PopulateSliced(context, frame);
    return;
  }
  Rect uv = frame.uv;
  if (m_Type == Type::Filled) {
    if (m_FillAmount <= 0.0f) return;
    // Cut the rectangle and its texture region by the same fraction.
    if (m_FillMethod == FillMethod::Horizontal) {
      const float w = area.width * m_FillAmount;
      const float uw = uv.width * m_FillAmount;
      // With x 100, width 200 and amount 0.25 the kept width is 50; from the right, x becomes 250
      // and the right edge stays at 300.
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
  const Vector2 corners[4] = {{area.XMin(), area.YMin()},
                              {area.XMin(), area.YMax()},
                              {area.XMax(), area.YMax()},
                              {area.XMax(), area.YMin()}};
  context.AddQuad(frame.texture, corners, uv, DrawColor());
}

void Image::PopulateSliced(const DrawContext& context, const SpriteFrame& frame) {
  const Rect& area = context.rect;
  const Rect& uv = frame.uv;
  const Vector2 pixels = frame.pixelSize;
  const float* border = m_Sprite->border;  // left, bottom, right, top
  // A rectangle smaller than the two borders squeezes them in proportion.
  const float shrinkX = std::min(1.0f, area.width / std::max(border[0] + border[2], 0.001f));
  // Borders of 30 and 30 on a height of 40 give 40 / 60, so each shrinks to about 20 and the
  // middle row vanishes. The 0.001 floor avoids a division by zero without borders.
  const float shrinkY = std::min(1.0f, area.height / std::max(border[1] + border[3], 0.001f));
  const float xs[4] = {area.XMin(), area.XMin() + border[0] * shrinkX,
                       area.XMax() - border[2] * shrinkX, area.XMax()};
  const float ys[4] = {area.YMin(), area.YMin() + border[1] * shrinkY,
                       area.YMax() - border[3] * shrinkY, area.YMax()};
  // v runs down the texture: the bottom border is at the region's far end.
  const float us[4] = {uv.XMin(), uv.XMin() + uv.width * border[0] / pixels.x,
                       uv.XMax() - uv.width * border[2] / pixels.x, uv.XMax()};
  const float vs[4] = {uv.YMax(), uv.YMax() - uv.height * border[1] / pixels.y,
                       uv.YMin() + uv.height * border[3] / pixels.y, uv.YMin()};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Cells with no width or height, such as those of a missing border or a squeezed middle, add
      // no quad.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      const Vector2 corners[4] = {{xs[column], ys[row]},
                                  {xs[column], ys[row + 1]},
                                  {xs[column + 1], ys[row + 1]},
                                  {xs[column + 1], ys[row]}};
      const Vector2 uvs[4] = {{us[column], vs[row]},
                              {us[column], vs[row + 1]},
                              {us[column + 1], vs[row + 1]},
                              {us[column + 1], vs[row]}};
      context.AddQuad(frame.texture, corners, uvs, DrawColor());
    }
  }
}

}  // namespace engine
