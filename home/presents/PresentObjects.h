#pragma once

#include "engine/core/GameObject.h"

namespace Orvessa::Home {

class HomeManager;
class PresentTab;

namespace PresentObjects {

// The present box's tab under `parent` (filling it): the history toggle, the scrolled rows and
// the notices of an empty view. The manager gets the tab; the rows fly gains into its counters.
PresentTab& BuildTab(engine::GameObject& parent, HomeManager& manager);

// The present box over `canvas`, opened by "PresentButton" on `screen`, whose badge shows
// while a present waits. It holds the tab until the my page does.
PresentTab& BuildBox(engine::GameObject& canvas, engine::GameObject& screen, HomeManager& manager);

}  // namespace PresentObjects
}  // namespace Orvessa::Home
