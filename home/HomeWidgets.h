#pragma once
// Small pieces that several home dialogs build alike: a filled meter, a vertically scrolled
// list and a toggle plate.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/RectLayout.h"

namespace engine {
class Image;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Orvessa::Home::HomeWidgets {

// A meter under `parent`: a dark bar with a green fill from the left, empty at first; returns
// the fill, whose amount the caller sets.
engine::Image& MakeMeter(engine::GameObject& parent, std::string name,
                         const engine::RectLayout& layout);
// A scroll view under `parent` that scrolls vertically only, clipped to its rectangle; returns
// its content, anchored to the top, which the caller fills and sizes.
engine::GameObject& MakeVerticalList(engine::GameObject& parent, const engine::RectLayout& layout);
// A toggle on `object`: a plate in `off` and, while on, an "On" plate in `on` over it; in
// `group` when one is given. Captions added afterwards draw over both.
engine::Toggle& MakeToggle(engine::GameObject& object, engine::Color off, engine::Color on,
                           engine::ToggleGroup* group);

}  // namespace Orvessa::Home::HomeWidgets
