/*
 * Builds the menu where a player starts a data transfer and, at each opening, fits it to whether a
 * transfer ID is stored. Build makes both variants at once, in the same places on the panel, and
 * keeps Refs to their parts. Open then reads the ID from SaveData and switches one variant on and
 * the other off before the base class shows the dialog. The choice is not kept between openings,
 * so an ID stored meanwhile shows at the next Open.
 */
#include "title/account/DataTransferProcessSelectDialog.h"

#include <string>

#include "foundation/data/SaveData.h"
#include "foundation/scenes/SceneBuilding.h"

namespace Orvessa::Title {
namespace {

// Switches the whole GameObject that holds the component, not just the component; a null pointer,
// as from an empty Ref, is skipped.
void Show(const engine::Component* component, bool isShown) {
  if (component) {
    component->GetGameObject().SetActive(isShown);
  }
}

}  // namespace

void DataTransferProcessSelectDialog::Open() {
  const std::string transferId = SaveData::TransferId();
  const bool hasTransferId = !transferId.empty();
  Show(descriptionText.Get(), !hasTransferId);
  if (engine::GameObject* idObject = transferIdObject.Get()) {
    idObject->SetActive(hasTransferId);
  }
  // Set in both cases: without an ID this empties the field, so no earlier ID stays in the hidden
  // part.
  if (engine::InputField* field = transferIdInputField.Get()) {
    field->SetText(transferId);
  }
  Show(configureButton.Get(), !hasTransferId);
  Show(passwordChangeButton.Get(), hasTransferId);
  DialogWrapper::Open();
}

DataTransferProcessSelectDialog& DataTransferProcessSelectDialog::Build(
    engine::GameObject& canvas) {
  using engine::RectLayout;
  namespace Palette = SceneBuilding::Palette;
  auto parts = SceneBuilding::MakeDialog(canvas, "DataTransferProcessSelectDialog",
                                         DialogAnimation::A, SceneBuilding::kFormSize);
  SceneBuilding::AddTitle(parts, "transfer_title");
  auto& menu = SceneBuilding::AddWrapper<DataTransferProcessSelectDialog>(parts);
  menu.descriptionText = &SceneBuilding::MakeLabel(parts.panel, "Description",
                                                   RectLayout::Centred({0, 100}, {560, 300}),
                                                   {.key = "transfer_description", .wrap = true});
  engine::GameObject& idObject = SceneBuilding::MakeElement(
      parts.panel, "TransferId", RectLayout::Centred({0, 100}, {560, 200}));
  SceneBuilding::MakeLabel(idObject, "Caption", RectLayout::Centred({0, 60}, {520, 60}),
                           {.key = "transfer_id", .wrap = true});
  menu.transferIdInputField =
      &SceneBuilding::MakeField(idObject, "TransferIdInputField", {0, -20}, {.isEditable = false});
  menu.transferIdObject = &idObject;
  // What the two buttons open is the account menu's to link.
  const RectLayout actionLayout = RectLayout::Centred({0, -150}, SceneBuilding::kWideButtonSize);
  // Both buttons get the same layout, which works because Open shows only one: ConfigureButton
  // without an ID, PasswordChangeButton with one.
  menu.configureButton = &SceneBuilding::MakeButton(parts.panel, "ConfigureButton", actionLayout,
                                                    {.key = "password_set"});
  menu.passwordChangeButton = &SceneBuilding::MakeButton(parts.panel, "PasswordChangeButton",
                                                         actionLayout, {.key = "password_change"});
  SceneBuilding::MakeButton(
      parts.panel, "CloseButton", RectLayout::Centred({0, -280}, SceneBuilding::kButtonSize),
      {.key = "close",
       .color = Palette::Negative,
       .onClick = SceneBuilding::Bind(menu, &DataTransferProcessSelectDialog::Close)});
  return menu;
}

}  // namespace Orvessa::Title
