#pragma once
// The parts of the stand-ins' own screens (the placeholder ad, the store's purchase sheet):
// drawn with the engine UI on a canvas of their own, above everything the game draws. The
// stand-ins keep their own look; they cannot see the game's widgets.

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/RectLayout.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Label;
class World;
}  // namespace engine

namespace platform::PlatformScreen {

// A full-screen canvas at `sortingOrder` (720 x 1280 reference), kept across scene changes.
engine::GameObject& MakeCanvas(engine::World& world, std::string name, int sortingOrder);

engine::GameObject& MakeElement(engine::World& world, std::string name, engine::GameObject& parent,
                                const engine::RectLayout& layout);

// A box of the given size pinned by its point `anchor` (fractions of its own and of its
// parent's rectangle alike: {0, 1} is the top-left corner) at `position` from the parent's.
engine::RectLayout Box(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);

// A centred plain-text label (no rich text: ids and prices are shown as they stand).
engine::Label& AddLabel(engine::GameObject& object, std::string text, float fontSize,
                        const engine::Color& color);

// A button of one colour with a centred caption.
engine::Button& MakeButton(engine::World& world, std::string name, engine::GameObject& parent,
                           const engine::RectLayout& layout, const engine::Color& color,
                           std::string caption, const engine::Color& ink,
                           std::function<void()> onClick);

}  // namespace platform::PlatformScreen
