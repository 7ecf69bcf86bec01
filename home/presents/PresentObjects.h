#pragma once

#include "engine/core/GameObject.h"

namespace Orvessa::Home {

class HomeManager;
class PresentTab;

namespace PresentObjects {

// The present box's tab under `parent` (filling it): the history toggle, the scrolled rows and
// the notices of an empty view. The manager gets the tab; the rows fly gains into its counters.
PresentTab& BuildTab(engine::GameObject& parent, HomeManager& manager);

// A badge at the top right corner of `owner` (a button leading to the box), shown while a
// present waits.
engine::GameObject& AddBadge(engine::GameObject& owner, PresentTab& tab);

}  // namespace PresentObjects
}  // namespace Orvessa::Home
