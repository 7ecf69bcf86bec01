/*
 * Works out which controls a tap would reach now, and taps one by name or label. ShownObjects
 * walks the active objects in drawing order, and FindTappableControls keeps the selectable ones a
 * raycast reaches and puts later dialogs first. TapFirst takes the first match, so a name used in
 * both a dialog and the scene taps the dialog's. The results hold raw object pointers, good only
 * while those objects live.
 */
#include "app/script/TappableControls.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/dialog/Dialog.h"

namespace Orvessa::Script {
namespace {

struct Found {
  TappableControl control;
  int layer = -1;  // the walk position of its open dialog; -1: the scene
};

// An object is within itself; null is within nothing, so a raycast returning null rules the
// control out.
bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object; object = object->Parent())
    if (object == &ancestor) return true;
  return false;
}

// The walk position of the open dialog that holds the object (-1 when none does). Dialogs
// later in the walk are drawn over earlier ones.
int LayerOf(const engine::GameObject& object,
            const std::vector<const engine::GameObject*>& walked) {
  for (const engine::GameObject* at = &object; at; at = at->Parent()) {
    const Dialog* dialog = at->GetComponent<Dialog>();
    // A closed dialog is passed over and the climb goes on, so the nearest active dialog counts.
    if (!dialog || !dialog->IsActive()) continue;
    const auto it = std::find(walked.begin(), walked.end(), at);
    return static_cast<int>(it - walked.begin());
  }
  return -1;
}

}  // namespace

std::vector<engine::GameObject*> ShownObjects(engine::Presentation& ui) {
  std::vector<engine::GameObject*> shown;
  std::vector<engine::GameObject*> stack;
  const auto roots = ui.GetEngine().GetWorld().Roots();
  // Pushed in reverse so the first root is popped first, as with the children below. Root A with
  // children B and C, then root D, comes out as A, B, C, D.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    engine::GameObject* object = stack.back();
    stack.pop_back();
    // Its children are never pushed, so an inactive object hides its whole subtree.
    if (!object->IsActiveSelf()) continue;
    shown.push_back(object);
    for (std::size_t i = object->ChildCount(); i > 0; --i) stack.push_back(&object->Child(i - 1));
  }
  return shown;
}

std::vector<TappableControl> FindTappableControls(engine::Presentation& ui) {
  ui.RebuildLayout();
  const float screenHeight = ui.GetScreen().Height();
  const std::vector<engine::GameObject*> shown = ShownObjects(ui);
  const std::vector<const engine::GameObject*> walked(shown.begin(), shown.end());
  std::vector<Found> found;
  for (engine::GameObject* object : shown) {
    const engine::Selectable* selectable = object->GetComponent<engine::Selectable>();
    const engine::RectTransform* rect = engine::RectTransform::Of(*object);
    if (!selectable || !rect || !selectable->IsInteractableNow()) continue;
    const engine::Vector2 centre = rect->WorldMatrix().Apply(rect->GetRect().Center());
    // The ray may hit a child, such as the label on a button, so a hit anywhere under the control
    // counts.
    if (!IsWithin(ui.Raycast(centre), *object)) continue;
    TappableControl control;
    control.object = object;
    if (engine::Label* label = object->GetComponentInChildren<engine::Label>())
      control.label = label->ShownText();
    // The raycast takes y up, a tap y down: on a screen 1000 high, y 200 becomes 800.
    control.screenCentre = {centre.x, screenHeight - centre.y};
    found.push_back({std::move(control), 0});
  }
  for (Found& each : found) each.layer = LayerOf(*each.control.object, walked);
  // Layers 7, -1, 3 become 7, 3, -1. The stable sort keeps drawing order within a layer, so which
  // of two equal names is tapped does not vary.
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.layer > b.layer; });

  std::vector<TappableControl> controls;
  for (Found& each : found) controls.push_back(std::move(each.control));
  return controls;
}

bool AnswersTo(const TappableControl& control, std::string_view text) {
  return control.object->Name() == text || (!control.label.empty() && control.label == text);
}

bool TapFirst(engine::Presentation& ui, const std::vector<TappableControl>& controls,
              std::string_view text) {
  for (const TappableControl& control : controls) {
    if (!AnswersTo(control, text)) continue;
    ui.TapAt(control.screenCentre);
    return true;
  }
  return false;
}

}  // namespace Orvessa::Script
