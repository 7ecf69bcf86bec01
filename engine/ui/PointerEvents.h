#pragma once
// Pointer events as UI components receive them, and the handler interfaces a component
// implements to receive them. The event system finds, for each kind of event, the nearest
// object from the one under the pointer upwards that has a live component handling it.
//
// The flags follow the usual UI toolkit meaning: `dragging` is set once the pointer has moved
// past the drag threshold with a drag handler found; `eligibleForClick` is set at the press and
// cleared when a drag moves the press away from the pressed object, so a click only follows a
// press and release on the same object that was not turned into someone else's drag.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  int button = 0;    // 0 the primary button (a finger, the left mouse button)
  Vector2 position;  // screen pixels, y up (UI space)
  Vector2 pressPosition;
  Vector2 delta;  // movement since the last event
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;  // the object under the pointer
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> pointerDrag;   // the object that takes the drag
  // Set by a handler that has used the event (for a test's or a parent's information).
  bool used = false;
};

class PointerDownHandler {
public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
class PointerClickHandler {
public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
class InitializePotentialDragHandler {
public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
class BeginDragHandler {
public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class DragHandler {
public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
class EndDragHandler {
public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};
// The submit action (Enter on a selected control).
class SubmitHandler {
public:
  virtual ~SubmitHandler() = default;
  virtual void OnSubmit() = 0;
};

// The live components of an object that implement an interface (a handler, a receiver).
template <class Interface>
std::vector<Interface*> ComponentsWith(const GameObject& object) {
  std::vector<Interface*> found;
  for (const auto& component : object.Components()) {
    if (auto* typed = dynamic_cast<Interface*>(component.get());
        typed && !component->IsDestroying())
      found.push_back(typed);
  }
  return found;
}

// The nearest object from `object` upwards with a live component implementing Handler.
template <class Handler>
GameObject* FindEventHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

// Sends an event to every live handler on one object; true when there was one.
template <class Handler, class Call>
bool ExecuteEvent(GameObject* object, Call&& call) {
  if (!object) return false;
  bool handled = false;
  // Copy the handlers first: a handler may add or destroy components.
  std::vector<Ref<Component>> targets;
  for (const auto& component : object->Components()) {
    if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled())
      targets.emplace_back(component.get());
  }
  for (const Ref<Component>& target : targets) {
    Component* component = target.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(component));
    handled = true;
  }
  return handled;
}

}  // namespace engine
