#include "home/lists/ScrollList.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "home/HomeWidgets.h"

namespace Orvessa::Home::ScrollList {

Parts Make(engine::GameObject& parent, const engine::RectLayout& area,
           const CellLayout::Shape& shape) {
  engine::GameObject& content = HomeWidgets::MakeVerticalList(parent, area);
  engine::GameObject& view = *content.Parent();
  // The rows' own plates show through a lighter viewport than the home dialogs' plain lists.
  if (auto* back = view.GetComponent<engine::Image>()) back->SetColor({0.25f, 0.25f, 0.30f, 0.35f});
  auto& cells = content.AddComponent<CellLayout>();
  cells.shape = shape;
  return {*view.GetComponent<engine::ScrollRect>(), content, cells};
}

}  // namespace Orvessa::Home::ScrollList
