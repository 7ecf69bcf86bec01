/*
 * Stores app-wide state and forwards changes to the World, ignoring repeated values. Quit only
 * raises a flag; components are told when NotifyQuit runs.
 */
#include "engine/core/Application.h"

#include "engine/core/World.h"

#include <sys/utsname.h>

namespace engine {

Application::Application(World& world) : m_World(&world) {
  utsname name{};
  // If uname fails, both texts stay empty.
  if (::uname(&name) == 0) {
    m_DeviceModel = std::string(name.machine);
    m_OperatingSystem = std::string(name.sysname) + " " + name.release;
  }
}

void Application::SetFocused(bool hasFocus) {
  if (m_IsFocused == hasFocus) return;
  // Stored before notifying, so callbacks that ask IsFocused see the new value.
  m_IsFocused = hasFocus;
  m_World->NotifyFocus(hasFocus);
}

void Application::SetInBackground(bool inBackground) {
  if (m_IsInBackground == inBackground) return;
  m_IsInBackground = inBackground;
  m_World->NotifyPause(inBackground);
}

void Application::Quit() { m_IsQuitRequested = true; }

void Application::NotifyQuit() {
  if (m_HasNotifiedQuit) return;
  m_HasNotifiedQuit = true;
  m_World->NotifyQuit();
}

}  // namespace engine
