#pragma once

#include "engine/core/GameObject.h"

namespace Orvessa::Home {

class CollectionListDialog;
class HomeManager;

namespace CollectionObjects {

// The collection grid over `canvas`: four slots a row in a scrolled list, the layer of the
// flying pieces and the filter under them. The manager gets the dialog.
CollectionListDialog& Build(engine::GameObject& canvas, HomeManager& manager);

}  // namespace CollectionObjects
}  // namespace Orvessa::Home
