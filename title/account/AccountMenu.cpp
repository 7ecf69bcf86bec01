/*
 * Builds the account dialogs, links them to each other, and stacks the buttons that open them. The
 * dialogs come first because the button callbacks bind to them, and they go on the canvas so that
 * they are not confined to the menu panel.
 */
#include "title/account/AccountMenu.h"

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "foundation/scenes/SceneBuilding.h"
#include "title/account/AccountDeletionManager.h"
#include "title/account/DataTransferExecuteDialog.h"
#include "title/account/DataTransferProcessSelectDialog.h"
#include "title/account/DataTransferSettingDialog.h"
#include "title/account/DataTransferSettingSuccessDialog.h"
#include "title/account/DataTransferSuccessDialog.h"
#include "title/account/PasswordChangeDialog.h"

namespace Orvessa::Title {
namespace {

constexpr float kMenuButtonHeight = 96;
constexpr float kMenuButtonGap = 20;

// Holds just the three targets of the menu entries; the other dialogs are reached through these.
// The references point to components in the scene, so the struct may go once the callbacks are
// bound.
struct AccountDialogs {
  DataTransferProcessSelectDialog& processSelect;
  DataTransferExecuteDialog& execute;
  AccountDeletionManager& deletion;
};

// Built in drawing order: a dialog opened from another one lies above it.
AccountDialogs BuildAccountDialogs(engine::GameObject& canvas) {
  auto& menu = DataTransferProcessSelectDialog::Build(canvas);
  auto& setting = DataTransferSettingDialog::Build(canvas);
  auto& change = PasswordChangeDialog::Build(canvas);
  auto& settingSuccess = DataTransferSettingSuccessDialog::Build(canvas);
  // Setting a transfer and changing the password share one success dialog, and both keep a
  // reference to the selection dialog they are opened from.
  setting.successDialog = &settingSuccess;
  setting.processSelectDialog = &menu;
  change.successDialog = &settingSuccess;
  change.processSelectDialog = &menu;
  // The buttons are used without a check, so the selection dialog's Build must have filled them
  // in.
  menu.configureButton->OnClick().AddListener(
      SceneBuilding::Bind(setting, &DataTransferSettingDialog::Open));
  menu.passwordChangeButton->OnClick().AddListener(
      SceneBuilding::Bind(change, &PasswordChangeDialog::Open));

  auto& execute = DataTransferExecuteDialog::Build(canvas);
  execute.successDialog = &DataTransferSuccessDialog::Build(canvas);

  // Braces evaluate their elements from left to right, and the first two exist already, so the
  // deletion dialogs are added last and lie on top.
  return {menu, execute, AccountDeletionManager::Build(canvas)};
}

// Falls back to the object itself when no canvas is found above it; the dialogs then become
// children of the menu's parent.
engine::GameObject& CanvasOf(engine::GameObject& object) {
  engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
  return canvas ? canvas->GetGameObject() : object;
}

}  // namespace

void BuildAccountMenu(engine::GameObject& parent) {
  namespace Palette = SceneBuilding::Palette;
  const AccountDialogs dialogs = BuildAccountDialogs(CanvasOf(parent));

  struct Entry {
    const char* name;
    const char* key;
    engine::Color color;
    std::function<void()> onClick;
  };
  const Entry entries[] = {
      {"TransferSettingButton", "transfer_setting", Palette::Positive,
       SceneBuilding::Bind(dialogs.processSelect, &DataTransferProcessSelectDialog::Open)},
      {"TakeOverButton", "transfer_take_over", Palette::Positive,
       SceneBuilding::Bind(dialogs.execute, &DataTransferExecuteDialog::Open)},
      {"DeleteAccountButton", "account_delete", Palette::Danger,
       SceneBuilding::Bind(dialogs.deletion,
                           [](AccountDeletionManager& manager) {
                             // The entry opens the confirmation and deletes nothing itself. The
                             // reference is looked up at the press, so a missing dialog makes the
                             // press do nothing.
                             if (Dialog* confirm = manager.confirmDialog.Get()) {
                               confirm->Open(true);
                             }
                           })},
  };
  float top = 0;
  for (const Entry& entry : entries) {
    // Each button spans the parent's width and hangs `top` units below its upper edge: 0, 116 and
    // 232 for the three entries.
    const engine::RectLayout layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, kMenuButtonHeight}};
    SceneBuilding::MakeButton(parent, entry.name, layout,
                              {.key = entry.key, .color = entry.color, .onClick = entry.onClick});
    top += kMenuButtonHeight + kMenuButtonGap;
  }
}

}  // namespace Orvessa::Title
