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
#include "foundation/data/SaveData.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "foundation/util/PlaceholderText.h"

namespace PlaceholderScenes {
namespace {

using Orvessa::SceneTransitionManager;

constexpr std::int32_t kMaxCards = 4;

// The card count of the next game, as the device keeps it: 1 to 4.
std::int32_t CardCount() { return std::clamp(SaveData::CardNumSave(), 1, kMaxCards); }

std::string CardCountText() {
  return PlaceholderText::Fill(Localization::GetText("home_card_count"),
                               std::to_string(CardCount()));
}

// The home screen's way into a game: the game is prepared, the join effect opens, then the load
// starts.
engine::Task<> JoinGame(PrepareGame prepareGame) {
  if (prepareGame) {
    auto prepare = prepareGame(CardCount());
    if (!co_await prepare) co_return;
  }
  if (SceneTransitionManager* manager = SceneTransitionManager::Instance()) {
    co_await manager->OpenTransition(kGame, false);
  }
  if (SceneTransitionManager* manager = SceneTransitionManager::Instance()) {
    manager->ChangeScene();
  }
}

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
  AddSceneButton(canvas, "StartButton", "Start", -100, [] { StartTransition(kHome); });
}

void BuildHome(engine::World& world, const PrepareGame& prepareGame) {
  engine::GameObject& canvas = BuildScreen(world, kHome, {0.25f, 0.60f, 0.35f, 1.0f});
  const engine::Ref<engine::GameObject> canvasRef(canvas);
  engine::Button& count = AddSceneButton(canvas, "CardCountButton", CardCountText(), 40, {});
  count.OnClick().AddListener(
      [caption = engine::Ref<engine::Label>(SceneBuilding::CaptionOf(count))] {
        SaveData::SetCardNumSave(CardCount() % kMaxCards + 1);
        if (engine::Label* live = caption.Get()) live->SetText(CardCountText());
      });
  AddSceneButton(canvas, "PlayButton", Localization::GetText("home_play"), -100,
                 [canvasRef, prepareGame] {
                   if (engine::GameObject* live = canvasRef.Get()) {
                     live->GetComponent<PlaceholderScreen>()->StartRoutine(JoinGame(prepareGame));
                   }
                 });
  AddSceneButton(canvas, "TitleButton", "Title", -240, [] { StartTransition(kTitle); });
}

void BuildGame(engine::World& world) {
  engine::GameObject& canvas = BuildScreen(world, kGame, {0.55f, 0.25f, 0.45f, 1.0f});
  AddSceneButton(canvas, "HomeButton", "Home", -100, [] { StartTransition(kHome); });
  AddSceneButton(canvas, "TitleButton", "Title", -240, [] { StartTransition(kTitle); });
}

struct Placeholder {
  const char* name;
  void (*build)(engine::World&, const PrepareGame&);
};
constexpr Placeholder kPlaceholders[] = {
    {kTitle, [](engine::World& world, const PrepareGame&) { BuildTitle(world); }},
    {kHome, BuildHome},
    {kGame, [](engine::World& world, const PrepareGame&) { BuildGame(world); }}};

}  // namespace

void Register(engine::SceneManager& scenes) { Register(scenes, {kTitle, kHome, kGame}); }

void Register(engine::SceneManager& scenes, std::initializer_list<std::string_view> sceneNames,
              PrepareGame prepareGame) {
  for (const std::string_view name : sceneNames) {
    const auto* found =
        std::find_if(std::begin(kPlaceholders), std::end(kPlaceholders),
                     [name](const Placeholder& placeholder) { return placeholder.name == name; });
    if (found == std::end(kPlaceholders)) {
      engine::Log::Error("PlaceholderScenes: no stand-in for the scene '" + std::string(name) +
                         "'");
      continue;
    }
    scenes.Register(found->name, [build = found->build, prepareGame](engine::World& world) {
      build(world, prepareGame);
    });
  }
}

void PlaceholderScreen::Start() { StartRoutine(SetUp(this)); }

engine::Task<> PlaceholderScreen::SetUp(engine::Ref<PlaceholderScreen> screen) {
  SceneTransitionManager* manager = SceneTransitionManager::Instance();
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
