/*
 * Creates two separate canvases in the given world: one carries the loading dialog and its
 * manager, the other a padded area with the background and the quit dialog. Register only hands
 * Build to the scene manager under kName; the objects are created when Build runs.
 */
#include "foundation/scenes/MainScene.h"

#include "engine/core/Engine.h"
#include "foundation/dialog/LoadingDialog.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/scenes/AppQuitDialogObject.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/screen/ScreenFitting.h"

namespace MainScene {
namespace {

// Over every scene's canvases, so the overlay blocks whatever screen is waiting.
constexpr int kLoadingSortingOrder = 1000;

constexpr engine::Color kBackground{0.16f, 0.42f, 0.62f, 1.0f};

void BuildLoadingManager(engine::World& world) {
  engine::GameObject& canvas =
      SceneBuilding::MakeCanvas(world, "LoadingManager", kLoadingSortingOrder);
  // MakeDialog leaves the root inactive, so the loading panel stays hidden until something
  // activates the root.
  auto parts = SceneBuilding::MakeDialog(canvas, "LoadingDialog", DialogAnimation::LoadingDialog,
                                         {360, 120});
  SceneBuilding::MakeLabel(
      parts.panel, "Label", engine::RectLayout::Stretch(),
      {.key = "now_loading", .fontSize = SceneBuilding::Palette::Type::Prominent});

  // The references run from manager to overlay to dialog, so they are made in the opposite order,
  // each ready before the next points at it.
  auto& overlay = parts.dialog.GetGameObject().AddComponent<LoadingDialog>();
  overlay.dialog = &parts.dialog;
  auto& manager = canvas.AddComponent<Orvessa::LoadingManager>();
  manager.loadingDialog = &overlay;
}

}  // namespace

void Build(engine::World& world) {
  BuildLoadingManager(world);

  engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
  engine::GameObject& safeArea =
      SceneBuilding::MakeElement(canvas, "SafeArea", engine::RectLayout::Stretch());
  safeArea.AddComponent<SafeAreaPadding>();
  engine::GameObject& background =
      SceneBuilding::MakeElement(safeArea, "Background", engine::RectLayout::Stretch());
  SceneBuilding::AddImage(background, kBackground);
  AppQuitDialogObject::Build(safeArea);
}

void Register(engine::SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace MainScene
