#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/RectLayout.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/dialog/DialogAnimation.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

// The small steps the scene builders repeat: UI elements, canvases, labels, and dialogs laid
// out the way every dialog of the game is, so that each scene reads as its layout.
namespace SceneBuilding {

// A UI element under `parent` (a root when null) with the given layout rectangle.
engine::GameObject& MakeElement(engine::World& world, std::string name, engine::GameObject* parent,
                                const engine::RectLayout& layout);
// A root canvas on the 720 x 1280 portrait reference, fitted to the screen's safe area.
engine::GameObject& MakeCanvas(engine::World& world, std::string name, int sortingOrder);
engine::Image& AddImage(engine::GameObject& object, const engine::Color& color);
engine::Label& AddLabel(engine::GameObject& object, std::string text, float fontSize,
                        const engine::Color& color);
// A text element: an element under `parent` that holds only a label.
engine::Label& MakeLabel(engine::World& world, std::string name, engine::GameObject& parent,
                         const engine::RectLayout& layout, std::string text, float fontSize,
                         const engine::Color& color);

// A button: a coloured image that the button tints, with its caption in white on a "Text" child.
engine::Button& MakeButton(engine::World& world, std::string name, engine::GameObject& parent,
                           const engine::RectLayout& layout, const engine::Color& color, std::string caption,
                           float fontSize);

// A dialog: the Dialog and its animator (one of the standard controllers) on `name`, and its
// root as the first child, hidden, holding the backdrop that blocks the screen [0], the panel
// [1] and the tap filter that catches taps while the dialog animates [2].
struct DialogParts {
  Dialog& dialog;
  engine::GameObject& backdrop;
  engine::GameObject& panel;
};
DialogParts MakeDialog(engine::World& world, engine::GameObject& parent, std::string name,
                       DialogAnimation animation, engine::Vector2 panelSize);

}  // namespace SceneBuilding
