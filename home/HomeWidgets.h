#pragma once
// Small pieces that several home dialogs build alike: a filled meter and a vertically scrolled
// list.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {
class Image;
}

namespace Orvessa::Home::HomeWidgets {

// A meter under `parent`: a dark bar with a green fill from the left, empty at first; returns
// the fill, whose amount the caller sets.
engine::Image& MakeMeter(engine::GameObject& parent, std::string name,
                         const engine::RectLayout& layout);
// A scroll view under `parent` that scrolls vertically only, clipped to its rectangle; returns
// its content, anchored to the top, which the caller fills and sizes.
engine::GameObject& MakeVerticalList(engine::GameObject& parent, const engine::RectLayout& layout);

}  // namespace Orvessa::Home::HomeWidgets
