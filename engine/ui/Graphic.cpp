/*
 * Turns quads in element space into tinted, y-down screen vertices, tests touches against the
 * padded rectangle, and ties a graphic to its object's RectTransform from Awake until OnDestroy.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void DrawContext::AddQuad(TextureId texture, const Vector2 (&corners)[4], const Rect& uv,
                          const Color& color) const {
  // The v axis points down, so the lower corners take YMax.
  const Vector2 uvs[4] = {{uv.XMin(), uv.YMax()},
                          {uv.XMin(), uv.YMin()},
                          {uv.XMax(), uv.YMin()},
                          {uv.XMax(), uv.YMax()}};
  AddQuad(texture, corners, uvs, color);
}

void DrawContext::AddQuad(TextureId texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                          const Color& color) const {
  // Group alpha is applied before the conversion to Color32, so a faint quad whose alpha becomes 0
  // is skipped as well.
  const Color32 tint = Color32::From(color.WithAlpha(color.a * alpha));
  if (tint.a == 0) return;  // fully transparent: nothing to draw
  UiVertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = world.Apply(corners[i]);
    vertices[i] = {{p.x, screenHeight - p.y}, tint, uvs[i]};
  }
  list.AddQuad(texture, vertices);
}

bool Graphic::IsHit(Vector2 local, const Rect& rect) const {
  // Padding moves the edges inwards: a left padding of -10 on a 100 wide rectangle at x 0 gives an
  // area from -10, 110 wide.
  const Rect area{rect.x + m_RaycastPadding.left, rect.y + m_RaycastPadding.bottom,
                  rect.width - m_RaycastPadding.left - m_RaycastPadding.right,
                  rect.height - m_RaycastPadding.bottom - m_RaycastPadding.top};
  return area.Contains(local);
}

RectTransform& Graphic::GetRectTransform() {
  if (!m_Rect) {
    m_Rect = RectTransform::Of(GetGameObject());
    if (!m_Rect) m_Rect = &GetGameObject().AddComponent<RectTransform>();
  }
  return *m_Rect;
}

void Graphic::Awake() { GetRectTransform().m_Graphic = this; }

void Graphic::OnDestroy() {
  // Another graphic may have taken the slot since, and its link must survive.
  if (m_Rect && m_Rect->m_Graphic == this) m_Rect->m_Graphic = nullptr;
}

}  // namespace engine
