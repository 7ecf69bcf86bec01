#pragma once
// A UI image: a sprite (or a plain colour when it has none) stretched over the element's
// rectangle, tinted by its colour. A filled image shows only part of itself, from one edge, by
// its fill amount (meters, timers).

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct SpriteFrame;

class Image final : public Graphic {
public:
  // Sliced: the sprite's border stays at its size, the middle stretches (nine quads).
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top.
  using FillOrigin = int;

  const SpritePtr& GetSprite() const { return m_Sprite; }
  void SetSprite(SpritePtr sprite) { m_Sprite = std::move(sprite); }
  Type GetType() const { return m_Type; }
  void SetType(Type type) { m_Type = type; }
  FillMethod GetFillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod method) { m_FillMethod = method; }
  FillOrigin GetFillOrigin() const { return m_FillOrigin; }
  void SetFillOrigin(FillOrigin origin) { m_FillOrigin = origin; }
  float FillAmount() const { return m_FillAmount; }
  void SetFillAmount(float amount);
  // Sizes the element to its sprite's natural size.
  void SetNativeSize();

  void Populate(const DrawContext& context) override;

private:
  void PopulateSliced(const DrawContext& context, const SpriteFrame& frame);
  SpritePtr m_Sprite;
  Type m_Type = Type::Simple;
  FillMethod m_FillMethod = FillMethod::Horizontal;
  FillOrigin m_FillOrigin = 0;
  float m_FillAmount = 1.0f;
};

}  // namespace engine
