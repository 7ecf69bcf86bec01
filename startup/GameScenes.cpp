#include "startup/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/scenes/PlaceholderScenes.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "game/GameHandOver.h"
#include "game/GameScene.h"
#include "server/ErrorManagerObject.h"
#include "shop/ShopController.h"
#include "title/TitleScene.h"
#include "title/account/AccountDeletionManagerBase.h"

#include <string>

namespace GameScenes {

using Orvessa::Main::MainManager;

void BuildMain(engine::World& world, MainManager::Services services) {
  MainScene::Build(world);
  SceneTransitionObjects::Build(world);
  ErrorManagerObject::Build(world);
  world.CreateObject(MainManager::ObjectName).AddComponent<MainManager>(services);
}

namespace {

// Until the home screen is built, the shop stands on the stand-in's canvas, opened by a button,
// and starts the store set-up at every arrival as the home start-up will.
void AddShopToHome(const std::string& loaded) {
  if (loaded != PlaceholderScenes::kHome) return;
  engine::GameObject* canvas = engine::Engine::Current().GetWorld().Find("Canvas");
  if (!canvas) return;
  engine::Button& open = SceneBuilding::MakeButton(
      *canvas, "ShopButton", engine::RectLayout::Centred({0, -380}, SceneBuilding::kWideButtonSize), {.key = "shop_title"});
  Orvessa::Shop::ShopController& shop = Orvessa::Shop::ShopController::Build(*canvas);
  open.OnClick().AddListener([dialog = shop.shopDialog] {
    if (Orvessa::Shop::ShopDialog* live = dialog.Get()) live->ShopOpen(0);
  });
  shop.Initialize();
}

}  // namespace

void Register(engine::SceneManager& scenes, MainManager::Services services) {
  // First of all, so that nothing reads the settings of an account the player deleted.
  scenes.AddAppLoadHook(engine::AppLoadPhase::AfterCodeLoad, Orvessa::Title::AccountDeletionManagerBase::OnAppLoad);
  scenes.AddAppLoadHook(engine::AppLoadPhase::BeforeFirstSceneAwake, MainManager::OnAppLoad);
  scenes.Register(MainScene::kName, [services](engine::World& world) { BuildMain(world, services); });
  Orvessa::Title::TitleScene::Register(scenes);
  Orvessa::GameScene::Register(scenes);
  // The home screen is not built yet: a stand-in that shows its name and its scene changes, and
  // starts a game of the chosen card count.
  PlaceholderScenes::Register(scenes, {PlaceholderScenes::kHome}, Orvessa::GameHandOver::PrepareGame);
  scenes.AddSceneLoadedListener(AddShopToHome);
}

}  // namespace GameScenes
