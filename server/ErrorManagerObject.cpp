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

engine::RectLayout Centred(engine::Vector2 position, engine::Vector2 size) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

engine::Label& AddText(engine::World& world, engine::GameObject& parent, std::string name,
                       const engine::RectLayout& layout, float fontSize, const engine::Color& color) {
  engine::GameObject& object = SceneBuilding::MakeElement(world, std::move(name), &parent, layout);
  return SceneBuilding::AddLabel(object, "", fontSize, color);
}

struct ButtonParts {
  engine::Button& button;
  engine::Label& label;
};

ButtonParts AddButton(engine::World& world, engine::GameObject& parent, std::string name,
                      engine::Vector2 position, const engine::Color& color) {
  engine::GameObject& object = SceneBuilding::MakeElement(world, std::move(name), &parent,
                                                          Centred(position, {320, 84}));
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&SceneBuilding::AddImage(object, color));
  engine::Label& label = AddText(world, object, "Text", engine::RectLayout::Stretch(), 32, engine::Color::White());
  return {button, label};
}

}  // namespace

Orvessa::ErrorManager& Build(engine::World& world) {
  engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "ErrorManager", kSortingOrder);
  // Never queued behind other dialogs: it must come up over whatever is open.
  auto parts = SceneBuilding::MakeDialog(world, canvas, "ErrorDialog", DialogAnimation::A, {600, 540});
  engine::Label& title = AddText(world, parts.panel, "Title", Centred({0, 205}, {540, 60}), 38, kInk);
  engine::Label& description =
      AddText(world, parts.panel, "Description", Centred({0, 70}, {540, 180}), 30, kInk);
  ButtonParts retry = AddButton(world, parts.panel, "RetryButton", {0, -90}, {0.30f, 0.62f, 0.40f, 1});
  retry.label.SetText("リトライ");
  ButtonParts titleButton = AddButton(world, parts.panel, "TitleButton", {0, -195}, {0.55f, 0.57f, 0.62f, 1});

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
