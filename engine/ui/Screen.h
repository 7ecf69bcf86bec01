#pragma once
// The screen the UI lays itself out on: its size in pixels and its safe area (the part that
// cut-outs and system bars leave free; a rectangle in pixels with its origin at the lower-left).
// The backend sets the size each frame; tests set both to play a phone's screen.

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Screen {
public:
  Vector2 Size() const { return m_Size; }
  float Width() const { return m_Size.x; }
  float Height() const { return m_Size.y; }
  // A new size resets the safe area to the whole screen unless one was set explicitly.
  void SetSize(Vector2 size) {
    m_Size = size;
    if (!m_HasExplicitSafeArea) m_SafeArea = {0, 0, size.x, size.y};
  }
  const Rect& SafeArea() const { return m_SafeArea; }
  void SetSafeArea(const Rect& area) {
    m_SafeArea = area;
    m_HasExplicitSafeArea = true;
  }

private:
  Vector2 m_Size{720, 1280};
  Rect m_SafeArea{0, 0, 720, 1280};
  bool m_HasExplicitSafeArea = false;
};

}  // namespace engine
