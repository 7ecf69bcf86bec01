/*
 * Surrounds one rectangle with four dim blockers and leaves the rectangle itself open. Make builds
 * the mask and its blockers once, hidden; FitTo converts the target's rectangle into the mask's
 * space and lays the blockers around it; Show switches the whole mask on or off. Nothing follows
 * the target afterwards, so FitTo has to run again when the target moves.
 */
#include "game/CutOutMask.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenes/SceneBuilding.h"

namespace Orvessa {
namespace {

constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// Far enough beyond any screen that the blockers cover it whatever the hole.
constexpr float kFar = 10000.0f;

// Takes the four edges in the mask's space: edges -100, -50, 100, 50 give the corner (-100, -50)
// and the size 200 by 100. Edges in reverse order give a size of 0, not a negative one.
void Place(engine::GameObject& blocker, float left, float bottom, float right, float top) {
  auto* rect = engine::RectTransform::Of(blocker);
  if (!rect) return;
  // Anchored at the mask's centre, which is its pivot: positions are in the mask's own space.
  rect->SetLayout({{0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {left, bottom},
                   {std::max(0.0f, right - left), std::max(0.0f, top - bottom)}});
}

}  // namespace

CutOutMask& CutOutMask::Make(engine::GameObject& parent, std::string name) {
  engine::GameObject& object =
      SceneBuilding::MakeElement(parent, std::move(name), engine::RectLayout::Stretch());
  CutOutMask& mask = object.AddComponent<CutOutMask>();
  // FitTo addresses the blockers by index, so this order has to match the one used there.
  const char* names[] = {"Below", "Above", "Left", "Right"};
  for (std::size_t k = 0; k < mask.m_Blockers.size(); ++k) {
    // Each blocker starts stretched over the whole mask, so there is no hole until FitTo has run.
    engine::GameObject& blocker =
        SceneBuilding::MakeElement(object, names[k], engine::RectLayout::Stretch());
    blocker.AddComponent<engine::ModalBlocker>().SetColor(kDim);
    mask.m_Blockers[k] = engine::Ref<engine::GameObject>(blocker);
  }
  object.SetActive(false);
  return mask;
}

void CutOutMask::FitTo(const engine::GameObject& target) {
  const auto* targetRect = engine::RectTransform::Of(target);
  const auto* maskRect = engine::RectTransform::Of(GetGameObject());
  if (!targetRect || !maskRect) return;
  // The target's corners in the mask's space.
  const engine::Affine2D toMask = maskRect->WorldMatrix().Inverse() * targetRect->WorldMatrix();
  const engine::Rect r = targetRect->GetRect();
  const engine::Vector2 a = toMask.Apply(r.Min());
  const engine::Vector2 b = toMask.Apply(r.Max());
  // A mirrored target can swap its corners, so the edges are sorted: x values 40 and -20 give left
  // -20 and right 40.
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
  // The lower and upper blockers take the full width, the side ones only the height of the hole.
  // They meet without overlapping; an overlap would look darker, since the dim colour is
  // translucent.
  if (engine::GameObject* below = m_Blockers[0].Get()) Place(*below, -kFar, -kFar, kFar, bottom);
  if (engine::GameObject* above = m_Blockers[1].Get()) Place(*above, -kFar, top, kFar, kFar);
  if (engine::GameObject* leftSide = m_Blockers[2].Get())
    Place(*leftSide, -kFar, bottom, left, top);
  if (engine::GameObject* rightSide = m_Blockers[3].Get())
    Place(*rightSide, right, bottom, kFar, top);
}

void CutOutMask::Show(bool isShown) { GetGameObject().SetActive(isShown); }

}  // namespace Orvessa
