#include "foundation/scenes/MainScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/dialog/AppQuitDialog.h"
#include "foundation/dialog/LoadingDialog.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/dialog/TapToClose.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/screen/ScreenFitting.h"

namespace MainScene {
namespace {

// Over every scene's canvases, so the overlay blocks whatever screen is waiting.
constexpr int kLoadingSortingOrder = 1000;

constexpr engine::Color kInk{0.20f, 0.16f, 0.12f, 1.0f};

void BuildLoadingManager(engine::World& world) {
  engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "LoadingManager", kLoadingSortingOrder);
  auto parts = SceneBuilding::MakeDialog(world, canvas, "LoadingDialog", DialogAnimation::LoadingDialog,
                                         {360, 120});
  SceneBuilding::MakeLabel(world, "Label", parts.panel, engine::RectLayout::Stretch(), "Now Loading...", 36, kInk);

  auto& overlay = parts.dialog.GetGameObject().AddComponent<LoadingDialog>();
  overlay.dialog = &parts.dialog;
  auto& manager = canvas.AddComponent<Orvessa::LoadingManager>();
  manager.loadingDialog = &overlay;
}

}  // namespace

void BuildQuitDialog(engine::World& world, engine::GameObject& parent) {
  auto parts = SceneBuilding::MakeDialog(world, parent, "AppQuitDialog", DialogAnimation::A, {560, 360});
  auto& quit = parts.dialog.GetGameObject().AddComponent<Orvessa::AppQuitDialog>();
  quit.dialog = &parts.dialog;
  auto& backdropClose = parts.backdrop.AddComponent<Orvessa::TapToClose>();
  backdropClose.dialog = &parts.dialog;

  SceneBuilding::MakeLabel(world, "Message", parts.panel, engine::RectLayout::Centred({0, 70}, {500, 120}),
                           "ゲームを終了しますか？", 34, kInk);

  const engine::Ref<Orvessa::AppQuitDialog> quitRef(quit);
  struct ButtonSpec {
    const char* name;
    const char* text;
    float x;
    engine::Color color;
  };
  for (const ButtonSpec& spec : {ButtonSpec{"CancelButton", "いいえ", -130, {0.55f, 0.57f, 0.62f, 1}},
                                 ButtonSpec{"QuitButton", "はい", 130, {0.90f, 0.36f, 0.30f, 1}}}) {
    engine::Button& button = SceneBuilding::MakeButton(
        world, spec.name, parts.panel, engine::RectLayout::Centred({spec.x, -90}, {220, 84}), spec.color, spec.text, 32);
    const bool isQuit = std::string_view(spec.name) == "QuitButton";
    button.OnClick().AddListener([quitRef, isQuit] {
      if (Orvessa::AppQuitDialog* dialog = quitRef.Get()) {
        if (isQuit) {
          dialog->OnClickQuitButton();
        } else {
          dialog->Close();
        }
      }
    });
  }
}

namespace {

}  // namespace

void Build(engine::World& world) {
  BuildLoadingManager(world);

  engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
  engine::GameObject& safeArea = SceneBuilding::MakeElement(world, "SafeArea", &canvas,
                                                            engine::RectLayout::Stretch());
  safeArea.AddComponent<SafeAreaPadding>();
  engine::GameObject& background = SceneBuilding::MakeElement(world, "Background", &safeArea,
                                                              engine::RectLayout::Stretch());
  SceneBuilding::AddImage(background, {0.16f, 0.42f, 0.62f, 1.0f});
  BuildQuitDialog(world, safeArea);
}

void Register(engine::SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace MainScene
