/*
 * Builds the error dialog on its own canvas and connects it to the manager in both directions: the
 * manager's fields point at the widgets it changes, and the buttons call back into the manager.
 * The widgets are made first because the fields need their addresses.
 */
#include "server/ErrorManagerObject.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/scenes/SceneBuilding.h"
#include "server/ErrorManager.h"

namespace ErrorManagerObject {

Orvessa::ErrorManager& Build(engine::World& world) {
  namespace Palette = SceneBuilding::Palette;
  engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "ErrorManager", kSortingOrder);
  // Never queued behind other dialogs: it must come up over whatever is open.
  auto parts = SceneBuilding::MakeDialog(canvas, "ErrorDialog", DialogAnimation::A, {600, 540});
  engine::Label& title = SceneBuilding::AddTitle(parts, "");
  engine::Label& description = SceneBuilding::MakeLabel(
      parts.panel, "Description", engine::RectLayout::Centred({0, 70}, {540, 180}), {});
  engine::Button& retry = SceneBuilding::MakeButton(
      parts.panel, "RetryButton", engine::RectLayout::Centred({0, -90}, {320, 84}),
      {.key = "retry", .color = Palette::Retry});
  // Has no text key, unlike the retry button: SetDialog picks the caption by scene each time the
  // dialog opens.
  engine::Button& titleButton = SceneBuilding::MakeButton(
      parts.panel, "TitleButton", engine::RectLayout::Centred({0, -195}, {320, 84}),
      {.color = Palette::Negative});

  auto& manager = canvas.AddComponent<Orvessa::ErrorManager>();
  // Set after AddComponent returns, which works because the manager's OnCreate is empty and reads
  // none of these fields.
  manager.errorDialog = &parts.dialog;
  manager.errorTitleText = &title;
  manager.errorDescriptionText = &description;
  manager.titleButtonText = &SceneBuilding::CaptionOf(titleButton);
  manager.retryButton = &retry;
  retry.OnClick().AddListener(
      SceneBuilding::Bind(manager, &Orvessa::ErrorManager::OnClickRetryButton));
  titleButton.OnClick().AddListener(
      SceneBuilding::Bind(manager, &Orvessa::ErrorManager::OnClickTitleButton));
  return manager;
}

}  // namespace ErrorManagerObject
