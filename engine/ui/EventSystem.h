#pragma once
// Turns the backend's pointer presses, moves and releases into UI events on the objects under
// the pointer: down, up, click, the potential-drag notice, begin-drag, drag and end-drag
// (PointerEvents.h has the handler interfaces and the flags' meaning). It also keeps the
// frame's back-key state, routes typed text to the focused input field and offers the tap
// helpers that tests and tools use.

#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem {
public:
  // The topmost object that catches a tap at a point in UI space (y up), or null.
  using Raycaster = std::function<GameObject*(Vector2 point)>;

  // Pixels a pointer must move before a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;

  explicit EventSystem(Raycaster raycaster) : m_Raycaster(std::move(raycaster)) {}

  // Input of this frame, in the order it happened. Screen height flips y-down backend pixels.
  void Process(const std::vector<InputEvent>& events, float screenHeight);

  bool WasBackPressed() const { return m_WasBackPressed; }
  // Whether the back key was pressed this frame, and from now on it reads as not pressed: for
  // a layer over the whole game (a full-screen ad) that keeps the key from everything under it.
  bool TakeBackPress() { return std::exchange(m_WasBackPressed, false); }
  bool IsPointerDown(int pointerId = 0) const { return m_Pointers.contains(pointerId); }

  // Keyboard focus for text entry (an input field takes it when tapped).
  void SetFocus(InputField* field);
  InputField* Focused() const { return m_Focus.Get(); }

private:
  struct Pointer {
    PointerEventData data;
  };
  void Press(int pointerId, Vector2 position);
  void Move(int pointerId, Vector2 position);
  void Release(int pointerId, Vector2 position);

  Raycaster m_Raycaster;
  std::map<int, Pointer> m_Pointers;
  bool m_WasBackPressed = false;
  Ref<InputField> m_Focus;
};

}  // namespace engine
