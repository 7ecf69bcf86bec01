/*
 * Builds UI objects by adding engine components to objects that the world creates, and returns
 * references to them. MakeCanvas gives a root; MakeElement hangs a bare rectangle under it or
 * under another element, and MakeButton combines two such elements with an image, a button and a
 * label. Nothing is stored here: the object tree in the world is the whole result.
 */
#include "platform/ui/PlatformScreen.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace platform::PlatformScreen {

engine::GameObject& MakeCanvas(engine::World& world, std::string name, int sortingOrder) {
  engine::GameObject& canvas = world.CreateObject(std::move(name));
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({720, 1280});
  canvas.KeepAcrossScenes();  // a scene change under the screen leaves it alone
  return canvas;
}

engine::GameObject& MakeElement(engine::World& world, std::string name, engine::GameObject& parent,
                                const engine::RectLayout& layout) {
  engine::GameObject& object = world.CreateObject(std::move(name), &parent);
  object.AddComponent<engine::RectTransform>().SetLayout(layout);
  return object;
}

engine::RectLayout Box(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  // The one point serves as both parent anchors and as the box's own pivot, so the box keeps its
  // size when the parent's changes. Box({0.5, 0.5}, {0, 0}, size) sits centred in its parent.
  return {anchor, anchor, anchor, position, size};
}

engine::Label& AddLabel(engine::GameObject& object, std::string text, float fontSize,
                        const engine::Color& color) {
  auto& label = object.AddComponent<engine::Label>();
  label.SetRichText(false);
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  label.SetColor(color);
  // Captions take no part in hit tests, so a tap on one falls through to what lies beneath, such
  // as the button's image.
  label.SetRaycastTarget(false);
  return label;
}

engine::Button& MakeButton(engine::World& world, std::string name, engine::GameObject& parent,
                           const engine::RectLayout& layout, const engine::Color& color,
                           std::string caption, const engine::Color& ink,
                           std::function<void()> onClick) {
  engine::GameObject& object = MakeElement(world, std::move(name), parent, layout);
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  auto& button = object.AddComponent<engine::Button>();
  // The button is given the address of the image on its own object, so the image has to be added
  // first.
  button.SetTargetGraphic(&image);
  // Whatever the callback captures by reference must live as long as the button can be pressed.
  button.OnClick().AddListener(std::move(onClick));
  AddLabel(MakeElement(world, "Label", object, engine::RectLayout::Stretch()), std::move(caption),
           32, ink);
  return button;
}

}  // namespace platform::PlatformScreen
