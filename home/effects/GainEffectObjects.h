#pragma once
// Scene objects of the gain effects: one icon emitter with its attractor per counter, the
// UserAssetsEffect wired to them, and the received pop-up that plays an effect when closed.

#include "engine/core/GameObject.h"

namespace Orvessa {
class ReceiveDialog;
class UserAssetsEffect;
class VolumeText;
}  // namespace Orvessa

namespace Orvessa::Home {

class HomeManager;

namespace GainEffectObjects {

// The three counters' emitters: each sprays its icons from the middle of the screen into its
// counter. `effect` gets the attractors and the counters.
void Build(engine::GameObject& canvas, UserAssetsEffect& effect, VolumeText& bingoCoins,
           VolumeText& items, VolumeText& coins, HomeManager& manager);

// The received pop-up of one reward, over `canvas`.
ReceiveDialog& BuildReceiveDialog(engine::GameObject& canvas, UserAssetsEffect& effect);

}  // namespace GainEffectObjects
}  // namespace Orvessa::Home
