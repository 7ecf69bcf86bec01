/*
 * Builds small interface pieces from plain elements and hands back the part the caller goes on to
 * drive: the fill image, the scrolled content or the toggle. Children are added in drawing order,
 * so a later plate lies over an earlier one.
 */
#include "home/HomeWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEffects.h"
#include "foundation/scenes/SceneBuilding.h"

namespace Orvessa::Home::HomeWidgets {
namespace {

constexpr engine::Color kMeterBack{0.25f, 0.25f, 0.30f, 1.0f};
constexpr engine::Color kMeter{0.35f, 0.80f, 0.45f, 1.0f};

}  // namespace

engine::Image& MakeMeter(engine::GameObject& parent, std::string name,
                         const engine::RectLayout& layout) {
  engine::GameObject& back = SceneBuilding::MakeElement(parent, std::move(name), layout);
  SceneBuilding::AddImage(back, kMeterBack);
  engine::GameObject& fillObject =
      SceneBuilding::MakeElement(back, "Fill", engine::RectLayout::Stretch());
  engine::Image& fill = SceneBuilding::AddImage(fillObject, kMeter);
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  // With the Filled type the amount decides how much of the stretched image is drawn, so 0 leaves
  // just the dark bar and 0.5 covers its left half.
  fill.SetFillAmount(0.0f);
  return fill;
}

engine::GameObject& MakeVerticalList(engine::GameObject& parent, const engine::RectLayout& layout) {
  engine::GameObject& view = SceneBuilding::MakeElement(parent, "ScrollView", layout);
  SceneBuilding::AddImage(view, kMeterBack);
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetHorizontal(false);
  // The content spans the view's width from its top edge and starts with no height, so there is
  // nothing to scroll until the caller sizes it.
  engine::GameObject& content =
      SceneBuilding::MakeElement(view, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  scroll.SetContent(engine::RectTransform::Of(content));
  return content;
}

engine::Toggle& MakeToggle(engine::GameObject& object, engine::Color off, engine::Color on,
                           engine::ToggleGroup* group) {
  engine::Image& back = SceneBuilding::AddImage(object, off);
  engine::GameObject& mark =
      SceneBuilding::MakeElement(object, "On", engine::RectLayout::Stretch());
  SceneBuilding::AddImage(mark, on);
  auto& toggle = object.AddComponent<engine::Toggle>();
  toggle.SetTargetGraphic(&back);
  toggle.SetCheckMark(&mark);
  // Without a group the toggle switches independently of others.
  if (group) toggle.SetGroup(group);
  return toggle;
}

}  // namespace Orvessa::Home::HomeWidgets
