#pragma once
// Application: the app-wide state the platform reports and the game can ask for.

#include <string>
#include <string_view>

namespace engine {

class World;

// Focus, quit, system language, device description, multi-touch. Focus changes and the quit reach
// every live component (Component::OnApplicationFocus / OnApplicationQuit).
class Application {
public:
  // System-language numbers as the platform reports them.
  static constexpr int kLanguageEnglish = 10;
  static constexpr int kLanguageJapanese = 22;
  static constexpr int kLanguageThai = 36;

  explicit Application(World& world);

  bool IsFocused() const { return m_IsFocused; }
  // From the backend (or a test): tells every live component when focus changes.
  void SetFocused(bool hasFocus);
  // The app went to the background or came back (on the desktop: its window was minimised or
  // hidden, or shown again); every live component hears OnApplicationPause when this changes.
  bool IsInBackground() const { return m_IsInBackground; }
  void SetInBackground(bool inBackground);

  // Asks the loop to stop after the current frame; components hear OnApplicationQuit once.
  void Quit();
  bool IsQuitRequested() const { return m_IsQuitRequested; }
  // Engine::Run, as the loop ends.
  void NotifyQuit();

  int SystemLanguage() const { return m_SystemLanguage; }
  void SetSystemLanguage(int language) { m_SystemLanguage = language; }
  // What the platform reports about the device ("x86_64", "Linux 6.1.0"), for logs and reports.
  const std::string& DeviceModel() const { return m_DeviceModel; }
  const std::string& OperatingSystem() const { return m_OperatingSystem; }
  bool IsMultiTouchEnabled() const { return m_IsMultiTouchEnabled; }
  void SetMultiTouchEnabled(bool isEnabled) { m_IsMultiTouchEnabled = isEnabled; }

private:
  World* m_World;
  bool m_IsFocused = true;
  bool m_IsInBackground = false;
  bool m_IsQuitRequested = false;
  bool m_HasNotifiedQuit = false;
  bool m_IsMultiTouchEnabled = false;
  int m_SystemLanguage = kLanguageJapanese;
  std::string m_DeviceModel;
  std::string m_OperatingSystem;
};

}  // namespace engine
