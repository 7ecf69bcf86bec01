#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace engine {

void Application::SetFocused(bool hasFocus) {
  if (m_IsFocused == hasFocus) return;
  m_IsFocused = hasFocus;
  m_World->NotifyFocus(hasFocus);
}

void Application::Quit() { m_IsQuitRequested = true; }

void Application::NotifyQuit() {
  if (m_HasNotifiedQuit) return;
  m_HasNotifiedQuit = true;
  m_World->NotifyQuit();
}

}  // namespace engine
