#include "home/lists/ScrollList.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/scenes/SceneBuilding.h"

namespace Orvessa::Home::ScrollList {

Parts Make(engine::GameObject& parent, std::string name, const engine::RectLayout& area,
           const CellLayout::Shape& shape) {
  engine::GameObject& view = SceneBuilding::MakeElement(parent, std::move(name), area);
  SceneBuilding::AddImage(view, {0.25f, 0.25f, 0.30f, 0.35f});
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetHorizontal(false);
  engine::GameObject& content =
      SceneBuilding::MakeElement(view, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  scroll.SetContent(engine::RectTransform::Of(content));
  auto& cells = content.AddComponent<CellLayout>();
  cells.shape = shape;
  return {scroll, content, cells};
}

}  // namespace Orvessa::Home::ScrollList
