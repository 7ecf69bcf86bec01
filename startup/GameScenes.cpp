/*
 * Wires the scenes and load hooks into the scene manager. The services go by copy into the builder
 * of "Main", which passes them to the start-up manager's component when that scene is built.
 */
#include "startup/GameScenes.h"

#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "game/GameScene.h"
#include "home/HomeScene.h"
#include "server/ErrorManagerObject.h"
#include "title/TitleScene.h"
#include "title/account/AccountDeletionManagerBase.h"

namespace GameScenes {

using Orvessa::Main::MainManager;

void BuildMain(engine::World& world, MainManager::Services services) {
  MainScene::Build(world);
  SceneTransitionObjects::Build(world);
  ErrorManagerObject::Build(world);
  world.CreateObject(MainManager::ObjectName).AddComponent<MainManager>(services);
}

void Register(engine::SceneManager& scenes, MainManager::Services services) {
  // First of all, so that nothing reads the settings of an account the player deleted.
  scenes.AddAppLoadHook(engine::AppLoadPhase::AfterCodeLoad,
                        Orvessa::Title::AccountDeletionManagerBase::OnAppLoad);
  // Late enough for the hook to read the active scene's name, and ahead of the manager's Start,
  // whose chain depends on the answer.
  scenes.AddAppLoadHook(engine::AppLoadPhase::BeforeFirstSceneAwake, MainManager::OnAppLoad);
  // Captured by value, since the parameter is gone once Register returns.
  scenes.Register(MainScene::kName,
                  [services](engine::World& world) { BuildMain(world, services); });
  Orvessa::Title::TitleScene::Register(scenes);
  Orvessa::Home::HomeScene::Register(scenes);
  Orvessa::GameScene::Register(scenes);
}

}  // namespace GameScenes
