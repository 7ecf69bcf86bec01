#pragma once
// Application: the app-wide state the platform reports and the game can ask for.

#include <string>
#include <string_view>

namespace engine {

class World;

// Focus, quit, system language, multi-touch. Focus changes and the quit reach every live
// component (Component::OnApplicationFocus / OnApplicationQuit).
class Application {
 public:
  // System-language numbers as the platform reports them.
  static constexpr int kLanguageEnglish = 10;
  static constexpr int kLanguageJapanese = 22;
  static constexpr int kLanguageThai = 36;

  explicit Application(World& world) : m_World(&world) {}

  bool IsFocused() const { return m_IsFocused; }
  // From the backend (or a test): tells every live component when focus changes.
  void SetFocused(bool hasFocus);

  // Asks the loop to stop after the current frame; components hear OnApplicationQuit once.
  void Quit();
  bool IsQuitRequested() const { return m_IsQuitRequested; }
  // Engine::Run, as the loop ends.
  void NotifyQuit();

  int SystemLanguage() const { return m_SystemLanguage; }
  void SetSystemLanguage(int language) { m_SystemLanguage = language; }
  bool IsMultiTouchEnabled() const { return m_IsMultiTouchEnabled; }
  void SetMultiTouchEnabled(bool isEnabled) { m_IsMultiTouchEnabled = isEnabled; }

 private:
  World* m_World;
  bool m_IsFocused = true;
  bool m_IsQuitRequested = false;
  bool m_HasNotifiedQuit = false;
  bool m_IsMultiTouchEnabled = false;
  int m_SystemLanguage = kLanguageJapanese;
};

}  // namespace engine
