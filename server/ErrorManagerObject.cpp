#include "server/ErrorManagerObject.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/scenes/SceneBuilding.h"
#include "server/ErrorManager.h"

#include <utility>

namespace ErrorManagerObject {
namespace {

constexpr engine::Color kInk{0.20f, 0.16f, 0.12f, 1.0f};

struct ButtonParts {
  engine::Button& button;
  engine::Label& label;
};

ButtonParts AddButton(engine::World& world, engine::GameObject& parent, std::string name, std::string caption,
                      engine::Vector2 position, const engine::Color& color) {
  engine::Button& button = SceneBuilding::MakeButton(
      world, std::move(name), parent, engine::RectLayout::Centred(position, {320, 84}), color, std::move(caption), 32);
  return {button, *button.GetGameObject().GetComponentInChildren<engine::Label>(true)};
}

}  // namespace

Orvessa::ErrorManager& Build(engine::World& world) {
  engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "ErrorManager", kSortingOrder);
  // Never queued behind other dialogs: it must come up over whatever is open.
  auto parts = SceneBuilding::MakeDialog(world, canvas, "ErrorDialog", DialogAnimation::A, {600, 540});
  engine::Label& title = SceneBuilding::MakeLabel(world, "Title", parts.panel,
                                                  engine::RectLayout::Centred({0, 205}, {540, 60}), "", 38, kInk);
  engine::Label& description = SceneBuilding::MakeLabel(world, "Description", parts.panel,
                                                        engine::RectLayout::Centred({0, 70}, {540, 180}), "", 30, kInk);
  ButtonParts retry = AddButton(world, parts.panel, "RetryButton", "リトライ", {0, -90}, {0.30f, 0.62f, 0.40f, 1});
  ButtonParts titleButton = AddButton(world, parts.panel, "TitleButton", "", {0, -195}, {0.55f, 0.57f, 0.62f, 1});

  auto& manager = canvas.AddComponent<Orvessa::ErrorManager>();
  manager.errorDialog = &parts.dialog;
  manager.errorTitleText = &title;
  manager.errorDescriptionText = &description;
  manager.titleButtonText = &titleButton.label;
  manager.retryButton = &retry.button;

  const engine::Ref<Orvessa::ErrorManager> handle(manager);
  titleButton.button.OnClick().AddListener([handle] {
    if (Orvessa::ErrorManager* errors = handle.Get()) errors->OnClickTitleButton();
  });
  retry.button.OnClick().AddListener([handle] {
    if (Orvessa::ErrorManager* errors = handle.Get()) errors->OnClickRetryButton();
  });
  return manager;
}

}  // namespace ErrorManagerObject
