/*
 * Builds the canvas that carries the scene transitions and wires the effects into the manager.
 * Build creates the canvas and puts the manager on that same object. BuildFade and BuildJoin then
 * each add a stretched child with an effect component, and Build stores the addresses they return
 * in the manager's fields. Each helper fills in its effect's own references before it returns.
 */
#include "foundation/scenes/SceneTransitionObjects.h"

#include "engine/ui/Image.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/transition/BingoJoinEffect.h"
#include "foundation/transition/FadeInOutEffect.h"
#include "foundation/transition/SceneTransitionManager.h"

namespace SceneTransitionObjects {
namespace {

// Alpha 0 makes the full-screen image start fully transparent.
constexpr engine::Color kFadeColor{0.04f, 0.05f, 0.08f, 0.0f};
// The join dialog stays up at least this long, so that "joining" reads as a moment.
constexpr float kJoinDisplayTime = 1.0f;

FadeInOutEffect& BuildFade(engine::GameObject& canvas) {
  engine::GameObject& object =
      SceneBuilding::MakeElement(canvas, "FadeInOutEffect", engine::RectLayout::Stretch());
  engine::Image& image = SceneBuilding::AddImage(object, kFadeColor);
  auto& fade = object.AddComponent<FadeInOutEffect>();
  fade.image = &image;
  // Left inactive once it is wired, so the stretched image covers nothing until something
  // activates the object.
  object.SetActive(false);
  return fade;
}

Orvessa::BingoJoinEffect& BuildJoin(engine::GameObject& canvas) {
  engine::GameObject& object =
      SceneBuilding::MakeElement(canvas, "BingoJoinEffect", engine::RectLayout::Stretch());
  // Opened over the home screen's ready dialog, so never through the open queue.
  auto parts =
      SceneBuilding::MakeDialog(object, "BingoJoinDialog", DialogAnimation::PopUp, {520, 220});
  SceneBuilding::MakeLabel(
      parts.panel, "Label", engine::RectLayout::Stretch(),
      {.key = "bingo_joining", .fontSize = SceneBuilding::Palette::Type::Message});
  auto& join = object.AddComponent<Orvessa::BingoJoinEffect>();
  join.dialog = &parts.dialog;
  join.displayTime = kJoinDisplayTime;
  return join;
}

}  // namespace

Orvessa::SceneTransitionManager& Build(engine::World& world) {
  engine::GameObject& canvas =
      SceneBuilding::MakeCanvas(world, "SceneTransitionManager", kSortingOrder);
  auto& manager = canvas.AddComponent<Orvessa::SceneTransitionManager>();
  // Both effects hang under the manager's own canvas, so they share its sorting order and its
  // lifetime.
  manager.fadeInOutEffect = &BuildFade(canvas);
  manager.bingoJoinEffect = &BuildJoin(canvas);
  return manager;
}

}  // namespace SceneTransitionObjects
