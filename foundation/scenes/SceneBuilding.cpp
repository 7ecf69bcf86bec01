#include "foundation/scenes/SceneBuilding.h"

#include "engine/log/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "foundation/screen/ScreenFitting.h"

namespace SceneBuilding {

engine::GameObject& MakeElement(engine::World& world, std::string name, engine::GameObject* parent,
                                const engine::RectLayout& layout) {
  engine::GameObject& object = world.CreateObject(std::move(name), parent);
  object.AddComponent<engine::RectTransform>().SetLayout(layout);
  return object;
}

engine::GameObject& MakeCanvas(engine::World& world, std::string name, int sortingOrder) {
  engine::GameObject& object = world.CreateObject(std::move(name));
  object.AddComponent<engine::RectTransform>();
  object.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
  auto& scaler = object.AddComponent<engine::CanvasScaler>();
  scaler.SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({720, 1280});
  object.AddComponent<CanvasScalerInitializer>();
  return object;
}

engine::Image& AddImage(engine::GameObject& object, const engine::Color& color) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  return image;
}

engine::Label& AddLabel(engine::GameObject& object, std::string text, float fontSize,
                        const engine::Color& color) {
  auto& label = object.AddComponent<engine::Label>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  label.SetColor(color);
  return label;
}

engine::Label& MakeLabel(engine::World& world, std::string name, engine::GameObject& parent,
                         const engine::RectLayout& layout, std::string text, float fontSize,
                         const engine::Color& color) {
  engine::GameObject& object = MakeElement(world, std::move(name), &parent, layout);
  return AddLabel(object, std::move(text), fontSize, color);
}

engine::Button& MakeButton(engine::World& world, std::string name, engine::GameObject& parent,
                           const engine::RectLayout& layout, const engine::Color& color, std::string caption,
                           float fontSize) {
  engine::GameObject& object = MakeElement(world, std::move(name), &parent, layout);
  auto& image = AddImage(object, color);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  engine::GameObject& text = MakeElement(world, "Text", &object, engine::RectLayout::Stretch());
  AddLabel(text, std::move(caption), fontSize, engine::Color::White());
  return button;
}

DialogParts MakeDialog(engine::World& world, engine::GameObject& parent, std::string name,
                       DialogAnimation animation, engine::Vector2 panelSize) {
  engine::GameObject& object = MakeElement(world, std::move(name), &parent, engine::RectLayout::Stretch());
  auto& animator = object.AddComponent<engine::Animator>();
  if (const auto controller = DialogAnimationUtils::ToName(animation)) {
    animator.SetController(*controller);
  }

  engine::GameObject& root = MakeElement(world, "Root", &object, engine::RectLayout::Stretch());
  root.AddComponent<engine::CanvasGroup>();  // the clips fade the whole dialog
  root.SetActive(false);
  engine::GameObject& backdrop = MakeElement(world, "Backdrop", &root, engine::RectLayout::Stretch());
  backdrop.AddComponent<engine::ModalBlocker>().SetColor({0.0f, 0.0f, 0.0f, 0.55f});
  engine::GameObject& panel = MakeElement(world, "Panel", &root, engine::RectLayout::Centred({0, 0}, panelSize));
  AddImage(panel, {0.98f, 0.96f, 0.90f, 1.0f});
  engine::GameObject& filter = MakeElement(world, "TapFilter", &root, engine::RectLayout::Stretch());
  AddImage(filter, engine::Color::Clear());

  auto& dialog = object.AddComponent<Dialog>();
  dialog.animator = &animator;
  dialog.dialogAnimation = animation;
  dialog.root = &root;
  return {dialog, backdrop, panel};
}

}  // namespace SceneBuilding
