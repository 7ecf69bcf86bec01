/*
 * Builds the icon sprays that fly into the top-bar counters and the dialog that shows a received
 * item, both tied to a UserAssetsEffect. Build makes one attractor per counter from shared spray
 * settings and hands the effect both attractors and counters. Each destination is computed once
 * from the counter's layout, so the counters must be laid out beforehand. The sprays are built
 * switched off and wait for the effect to be played.
 */
#include "home/effects/GainEffectObjects.h"

#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleAttractor.h"
#include "foundation/scenes/Palette.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/widgets/RewardWidgets.h"
#include "foundation/widgets/VolumeText.h"
#include "home/HomeManager.h"
#include "home/effects/ReceiveDialog.h"
#include "services/effects/UserAssetsEffect.h"

namespace Orvessa::Home::GainEffectObjects {
namespace {

using engine::GameObject;
using engine::RectLayout;
using engine::Vector2;

// The icons burst from the middle of the screen, fly out for a moment, then are drawn into the
// counter; they live long enough to arrive from anywhere on the reference screen.
engine::ParticleSettings IconSpray() {
  engine::ParticleSettings spray;
  // A short emission without loop or autoplay gives a single burst each time the system is
  // started.
  spray.duration = 0.1f;
  spray.loop = false;
  spray.playOnAwake = false;
  spray.lifetime = 1.4f;
  // The range of speeds spreads the icons out; with one speed they would leave as an even ring.
  spray.startSpeedMin = 220.0f;
  spray.startSpeedMax = 520.0f;
  spray.startSize = 48.0f;
  spray.endSize = 32.0f;
  spray.startColor = engine::Color::White();
  spray.endColor = engine::Color::White();
  // The burst takes its size from the attractor's limit, so the two stay equal if that limit
  // changes.
  spray.burstCount = engine::UIParticleAttractor::kMaxParticles;
  spray.gravity = 0.0f;
  spray.spreadDegrees = 360.0f;
  return spray;
}

// Where a top-bar counter's centre lies from the middle of the 720 x 1280 reference screen: the
// bar spans the top of the screen, so the counter's anchors meet the screen's.
Vector2 CounterCentre(const VolumeText& counter) {
  // The rectangle's origin is the middle of the screen, x from -360 to 360 and y from -640 to 640,
  // so the result can be used directly as an offset from the centre.
  const engine::Rect screen{-360.0f, -640.0f, 720.0f, 1280.0f};
  const RectLayout& layout =
      counter.GetGameObject().GetComponent<engine::RectTransform>()->Layout();
  const Vector2 pivot = layout.PivotInParent(screen);
  // Moves from the pivot to the centre. A 200 x 60 counter with its pivot at (1, 1) gets an offset
  // of (-100, -30). This takes sizeDelta as the full size, which holds when the counter's anchors
  // coincide.
  return pivot + Vector2::Scale(layout.sizeDelta, Vector2{0.5f, 0.5f} - layout.pivot);
}

engine::UIParticleAttractor& MakeAttractor(GameObject& canvas, std::string name,
                                           const VolumeText& counter, engine::SpritePtr icon) {
  const Vector2 target = CounterCentre(counter);
  // The root sits at the middle of the canvas, the same point the destination is measured from.
  GameObject& root =
      SceneBuilding::MakeElement(canvas, std::move(name), RectLayout::Centred({0, 0}, {10, 10}));
  GameObject& emitterObject =
      SceneBuilding::MakeElement(root, "Emitter", RectLayout::Centred({0, 0}, {10, 10}));
  auto& emitter = emitterObject.AddComponent<engine::ParticleSystem>();
  emitter.settings = IconSpray();
  emitter.sprite = std::move(icon);
  auto& attractor = root.AddComponent<engine::UIParticleAttractor>();
  attractor.particleSystem = &emitter;
  attractor.destination = target;
  attractor.destinationRadius = 28.0f;
  attractor.delayRate = 0.25f;
  // The emitter object is inactive and the attractor disabled, so both have to be switched on
  // before a spray is seen.
  emitterObject.SetActive(false);
  attractor.SetEnabled(false);
  return attractor;
}

}  // namespace

void Build(GameObject& canvas, UserAssetsEffect& effect, VolumeText& bingoCoins, VolumeText& items,
           VolumeText& coins, HomeManager& manager) {
  effect.bingoCoinAttractor = &MakeAttractor(canvas, "BingoCoinAttractor", bingoCoins,
                                             manager.GetSprite(AtlasType::UI, "icon_bingocoin"));
  effect.itemAttractor = &MakeAttractor(canvas, "ItemAttractor", items,
                                        manager.GetSprite(AtlasType::UI, "icon_skill"));
  effect.coinAttractor =
      &MakeAttractor(canvas, "CoinAttractor", coins, manager.GetSprite(AtlasType::UI, "icon_coin"));
  // The effect gets the counters too, so it can reach the numbers the icons fly toward.
  effect.bingoCoinVolumeText = &bingoCoins;
  effect.totalItemVolumeText = &items;
  effect.coinVolumeText = &coins;
}

ReceiveDialog& BuildReceiveDialog(GameObject& canvas, UserAssetsEffect& effect) {
  auto parts = SceneBuilding::MakeDialog(canvas, "ReceiveDialog", DialogAnimation::A,
                                         SceneBuilding::kNoticeSize);
  auto& receive = SceneBuilding::AddWrapper<ReceiveDialog>(parts);
  // The dialog shares the caller's effect, and with it the attractors and counters that Build
  // stores there.
  receive.userAssetsEffect = &effect;
  SceneBuilding::AddTitle(parts, "receive_title");
  GameObject& node =
      SceneBuilding::MakeElement(parts.panel, "GetItem", RectLayout::Centred({0, 20}, {200, 180}));
  SceneBuilding::AddImage(node, SceneBuilding::Palette::Panel);
  GameObject& icon =
      SceneBuilding::MakeElement(node, "Icon", RectLayout::Centred({0, 20}, {110, 110}));
  auto& getItem = node.AddComponent<GetItemNode>();
  // White leaves the icon's sprite in its own colours.
  getItem.icon = &SceneBuilding::AddImage(icon, engine::Color::White());
  getItem.volumeText =
      &SceneBuilding::MakeLabel(node, "Volume", RectLayout::Centred({0, -65}, {190, 44}),
                                {.fontSize = SceneBuilding::Palette::Type::Body});
  // The dialog reaches the icon and the amount through this one node.
  receive.getItem = &getItem;
  SceneBuilding::MakeButton(
      parts.panel, "CloseButton", RectLayout::Centred({0, -150}, SceneBuilding::kButtonSize),
      {.key = "close", .onClick = SceneBuilding::Bind(receive, &ReceiveDialog::Close)});
  return receive;
}

}  // namespace Orvessa::Home::GainEffectObjects
