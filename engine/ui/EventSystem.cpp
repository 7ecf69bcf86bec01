/*
 * Runs each pointer through press, move and release, keeping its event data in m_Pointers between
 * the calls. Press picks the pressed object and the drag object from what lies under the pointer;
 * Move decides when a drag begins and may cancel the click; Release sends up, then click, then
 * end-drag. Text keys go to the focused field instead, and are dropped when there is none.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/InputField.h"

namespace engine {

void EventSystem::Process(const std::vector<InputEvent>& events, float screenHeight) {
  // The back key lasts for one call, so Process has to run every frame, even without events.
  m_WasBackPressed = false;
  for (const InputEvent& event : events) {
    const Vector2 ui{event.position.x, screenHeight - event.position.y};
    switch (event.kind) {
      case InputKind::PointerDown:
        Press(event.pointerId, ui);
        break;
      case InputKind::PointerMove:
        Move(event.pointerId, ui);
        break;
      case InputKind::PointerUp:
        Release(event.pointerId, ui);
        break;
      case InputKind::Back:
        m_WasBackPressed = true;
        break;
      case InputKind::TextInput:
        if (InputField* field = Focused()) field->AppendTyped(event.text);
        break;
      case InputKind::Backspace:
        if (InputField* field = Focused()) field->DeleteLastCharacter();
        break;
      case InputKind::Submit:
        if (InputField* field = Focused()) field->EndEdit();
        break;
    }
  }
}

void EventSystem::SetFocus(InputField* field) {
  InputField* previous = Focused();
  if (previous == field) return;
  // The focus changes before the old field ends its edit, so code run by EndEdit already sees the
  // new owner, and a request to clear a focus that is already empty returns at once.
  m_Focus = field;
  if (previous) previous->EndEdit();
}

void EventSystem::Press(int pointerId, Vector2 position) {
  if (m_Pointers.contains(pointerId)) Release(pointerId, position);  // a lost release
  PointerEventData& e = m_Pointers[pointerId].data;
  e = {};
  e.pointerId = pointerId;
  e.position = position;
  e.pressPosition = position;
  e.eligibleForClick = true;
  GameObject* hit = m_Raycaster(position);
  e.pointerEnter = hit;

  // A tap elsewhere ends text entry.
  if (InputField* field = Focused();
      field && FindEventHandler<PointerClickHandler>(hit) != &field->GetGameObject()) {
    SetFocus(nullptr);
  }

  GameObject* pressed = FindEventHandler<PointerDownHandler>(hit);
  ExecuteEvent<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  // An object that handles clicks but not presses still has to be remembered, or Release could not
  // match it.
  if (!pressed) pressed = FindEventHandler<PointerClickHandler>(hit);
  e.pointerPress = pressed;
  GameObject* drag = FindEventHandler<DragHandler>(hit);
  e.pointerDrag = drag;
  // The drag object hears of the press before any movement, ahead of the first Move that reads
  // useDragThreshold.
  ExecuteEvent<InitializePotentialDragHandler>(
      drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(int pointerId, Vector2 position) {
  const auto it = m_Pointers.find(pointerId);
  if (it == m_Pointers.end()) return;
  PointerEventData& e = it->second.data;
  e.delta = position - e.position;
  e.position = position;
  e.pointerEnter = m_Raycaster(position);
  GameObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  // The distance is measured from the press point, not the last position, so slow movement adds
  // up: from (100, 100) to (106, 108) is exactly 10 and starts the drag. The same move then also
  // sends the first OnDrag.
  if (!e.dragging &&
      (!e.useDragThreshold || Vector2::Distance(e.pressPosition, position) >= kDragThreshold)) {
    ExecuteEvent<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  if (!e.dragging) return;
  // The drag belongs to someone else than the pressed object: the press is over, no click.
  if (GameObject* pressed = e.pointerPress.Get(); pressed && pressed != drag) {
    ExecuteEvent<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
  }
  // The target is read again because the handlers above may have changed or destroyed it.
  if (GameObject* dragTarget = e.pointerDrag.Get()) {
    ExecuteEvent<DragHandler>(dragTarget, [&](DragHandler& h) { h.OnDrag(e); });
  }
}

void EventSystem::Release(int pointerId, Vector2 position) {
  const auto it = m_Pointers.find(pointerId);
  if (it == m_Pointers.end()) return;
  // The data is copied and its entry erased before any handler runs, so handlers see the pointer
  // as up and may start a new press with the same id.
  PointerEventData e = it->second.data;
  m_Pointers.erase(it);
  if (!(e.position == position)) {
    e.delta = position - e.position;
    e.position = position;
  }
  GameObject* hit = m_Raycaster(position);
  e.pointerEnter = hit;
  GameObject* pressed = e.pointerPress.Get();
  ExecuteEvent<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clickTarget = FindEventHandler<PointerClickHandler>(hit);
  // The click needs the release to resolve to the object that was pressed. Dragging that same
  // object does not by itself cancel the click; a drag owned by another object does, in Move.
  if (pressed && pressed == clickTarget && e.eligibleForClick) {
    ExecuteEvent<PointerClickHandler>(pressed,
                                      [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (GameObject* drag = e.pointerDrag.Get(); drag && e.dragging) {
    ExecuteEvent<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(e); });
  }
}

}  // namespace engine
