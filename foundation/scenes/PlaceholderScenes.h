#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Task.h"

// Stand-ins for the "Title" and "Game" scenes, for tests that pass through them: each shows its
// name and the buttons of its scene changes, and ends its set-up, like the real screens, by
// closing the transition that brought it in. Title goes to Home; Game goes back to Home or to
// Title. Home has no stand-in: a test brings the real home scene or a blank screen of its own.
namespace PlaceholderScenes {

inline constexpr const char* kTitle = "Title";
inline constexpr const char* kGame = "Game";

// Both stand-ins.
void Register(engine::SceneManager& scenes);
// Only the named ones (of kTitle, kGame); any other name is logged and skipped.
void Register(engine::SceneManager& scenes, std::initializer_list<std::string_view> sceneNames);

// The set-up step of a placeholder screen: closes the transition once its first frame has run.
class PlaceholderScreen final : public engine::Component {
public:
  explicit PlaceholderScreen(std::string sceneName) : m_SceneName(std::move(sceneName)) {}
  bool IsSetUp() const { return m_IsSetUp; }

protected:
  void Start() override;

private:
  static engine::Task<> SetUp(engine::Ref<PlaceholderScreen> screen);

  std::string m_SceneName;
  bool m_IsSetUp = false;
};

}  // namespace PlaceholderScenes
