/*
 * Builds the quit dialog under the given parent in one pass: dialog parts, wrapper, backdrop tap,
 * message, buttons.
 */
#include "foundation/scenes/AppQuitDialogObject.h"

#include "engine/ui/Button.h"
#include "foundation/dialog/AppQuitDialog.h"
#include "foundation/dialog/TapToClose.h"
#include "foundation/scenes/SceneBuilding.h"

namespace AppQuitDialogObject {

Orvessa::AppQuitDialog& Build(engine::GameObject& parent) {
  namespace Palette = SceneBuilding::Palette;
  auto parts = SceneBuilding::MakeDialog(parent, "AppQuitDialog", DialogAnimation::A, {560, 360});
  // The wrapper has to exist before the buttons, because Bind takes a handle to it for both click
  // actions.
  auto& quit = SceneBuilding::AddWrapper<Orvessa::AppQuitDialog>(parts);
  parts.backdrop.AddComponent<Orvessa::TapToClose>().dialog = &parts.dialog;

  SceneBuilding::MakeLabel(parts.panel, "Message", engine::RectLayout::Centred({0, 70}, {500, 120}),
                           {.key = "app_quit_text", .fontSize = Palette::Type::Message});
  // At x -130 and 130 with a width of 220, the buttons span -240 to -20 and 20 to 240, leaving 40
  // between them on the 560-wide panel.
  SceneBuilding::MakeButton(parts.panel, "CancelButton",
                            engine::RectLayout::Centred({-130, -90}, {220, 84}),
                            {.key = "no",
                             .color = Palette::Negative,
                             .onClick = SceneBuilding::Bind(quit, &Orvessa::AppQuitDialog::Close)});
  SceneBuilding::MakeButton(
      parts.panel, "QuitButton", engine::RectLayout::Centred({130, -90}, {220, 84}),
      {.key = "yes",
       .color = Palette::Danger,
       .onClick = SceneBuilding::Bind(quit, &Orvessa::AppQuitDialog::OnClickQuitButton)});
  return quit;
}

}  // namespace AppQuitDialogObject
