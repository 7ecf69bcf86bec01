#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Task.h"

// Stand-ins for the "Title", "Home" and "Game" scenes until their screens are built: each shows
// its name and the buttons of its scene changes, and ends its set-up, like the real screens, by
// closing the transition that brought it in. Title goes to Home; Home chooses a card count (1 to
// 4), prepares the game (when the program gives a way to) and opens the join effect and then
// loads Game, as the ready dialog does; Game goes back to Home; Home and Game can go back to
// Title.
namespace PlaceholderScenes {

inline constexpr const char* kTitle = "Title";
inline constexpr const char* kHome = "Home";
inline constexpr const char* kGame = "Game";

// What Home's play button runs before it joins the game, with the chosen card count: false
// stays at Home (the preparation has told the player why).
using PrepareGame = std::function<engine::Task<bool>(std::int32_t cardCount)>;

// All three stand-ins.
void Register(engine::SceneManager& scenes);
// Only the named ones (of kTitle, kHome, kGame), for a program whose other screens are real;
// any other name is logged and skipped.
void Register(engine::SceneManager& scenes, std::initializer_list<std::string_view> sceneNames,
              PrepareGame prepareGame = {});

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
