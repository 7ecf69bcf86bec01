#include "foundation/scenes/PlaceholderScenes.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/transition/SceneTransitionManager.h"

namespace PlaceholderScenes {
namespace {

using Orvessa::SceneTransitionManager;

void StartTransition(std::string_view scene) {
  if (SceneTransitionManager* manager = SceneTransitionManager::Instance()) {
    manager->StartTransition(scene, false);
  }
}

engine::Button& AddSceneButton(engine::GameObject& parent, const char* name, std::string text,
                               float y, std::function<void()> onClick) {
  return SceneBuilding::MakeButton(parent, name, engine::RectLayout::Centred({0, y}, {420, 100}),
                                   {.caption = text,
                                    .fontSize = SceneBuilding::Palette::Type::Prominent,
                                    .onClick = std::move(onClick)});
}

engine::GameObject& BuildScreen(engine::World& world, const char* sceneName,
                                const engine::Color& background) {
  engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
  canvas.AddComponent<PlaceholderScreen>(sceneName);
  engine::GameObject& back =
      SceneBuilding::MakeElement(canvas, "Background", engine::RectLayout::Stretch());
  SceneBuilding::AddImage(back, background);
  SceneBuilding::MakeLabel(
      canvas, "SceneName", engine::RectLayout::Centred({0, 300}, {600, 120}),
      {.text = sceneName, .fontSize = 72, .color = SceneBuilding::Palette::OnColour});
  return canvas;
}

void BuildTitle(engine::World& world) {
  engine::GameObject& canvas = BuildScreen(world, kTitle, {0.20f, 0.45f, 0.70f, 1.0f});
  AddSceneButton(canvas, "StartButton", "Start", -100, [] { StartTransition("Home"); });
}

void BuildGame(engine::World& world) {
  engine::GameObject& canvas = BuildScreen(world, kGame, {0.55f, 0.25f, 0.45f, 1.0f});
  // At height 100, centres at -100 and -240 put the buttons at -150 to -50 and -290 to -190, so 40
  // separates them.
  AddSceneButton(canvas, "HomeButton", "Home", -100, [] { StartTransition("Home"); });
  AddSceneButton(canvas, "TitleButton", "Title", -240, [] { StartTransition(kTitle); });
}

struct Placeholder {
  const char* name;
  void (*build)(engine::World&);
};
constexpr Placeholder kPlaceholders[] = {{kTitle, BuildTitle}, {kGame, BuildGame}};

}  // namespace

void Register(engine::SceneManager& scenes) { Register(scenes, {kTitle, kGame}); }

void Register(engine::SceneManager& scenes, std::initializer_list<std::string_view> sceneNames) {
  for (const std::string_view name : sceneNames) {
    // The == of string_view compares the characters, not the pointers, so a name equal in text to
    // kTitle matches from any buffer.
    const auto* found =
        std::find_if(std::begin(kPlaceholders), std::end(kPlaceholders),
                     [name](const Placeholder& placeholder) { return placeholder.name == name; });
    if (found == std::end(kPlaceholders)) {
      engine::Log::Error("PlaceholderScenes: no stand-in for the scene '" + std::string(name) +
                         "'");
      // An unknown name drops only itself; the names after it are still registered.
      continue;
    }
    scenes.Register(found->name, found->build);
  }
}

void PlaceholderScreen::Start() { StartRoutine(SetUp(this)); }

// Static and given a Ref instead of this, because the component may be destroyed while the routine
// is suspended; the Ref is looked up again after the wait.
engine::Task<> PlaceholderScreen::SetUp(engine::Ref<PlaceholderScreen> screen) {
  SceneTransitionManager* manager = SceneTransitionManager::Instance();
  // Leaving here keeps m_IsSetUp false, so a test that waits on IsSetUp needs a manager.
  if (!manager) {
    co_return;
  }
  co_await manager->CloseTransition();
  if (PlaceholderScreen* live = screen.Get()) {
    live->m_IsSetUp = true;
    engine::Log::Info("Scene '" + live->m_SceneName + "' is ready");
  }
}

}  // namespace PlaceholderScenes
