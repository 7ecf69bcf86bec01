#include "title/account/AccountMenu.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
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

constexpr engine::Color kInk{0.20f, 0.16f, 0.12f, 1.0f};
constexpr engine::Color kPositive{0.93f, 0.55f, 0.20f, 1.0f};
constexpr engine::Color kNeutral{0.55f, 0.57f, 0.62f, 1.0f};
constexpr engine::Color kDanger{0.90f, 0.36f, 0.30f, 1.0f};
constexpr engine::Color kFieldBack{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kPlaceholderInk{0.60f, 0.58f, 0.55f, 1.0f};

constexpr engine::Vector2 kPanelSize{640, 760};
constexpr engine::Vector2 kNoticeSize{580, 420};
constexpr engine::Vector2 kWideButton{420, 96};
constexpr engine::Vector2 kButton{240, 90};
constexpr engine::Vector2 kField{520, 84};
constexpr float kMenuButtonHeight = 96;
constexpr float kMenuButtonGap = 20;

engine::Label& AddText(engine::World& world, engine::GameObject& parent, std::string name, std::string text,
                       engine::Vector2 position, engine::Vector2 size, float fontSize) {
  engine::Label& label = SceneBuilding::MakeLabel(world, std::move(name), parent,
                                                  engine::RectLayout::Centred(position, size), std::move(text), fontSize, kInk);
  label.SetWrap(true);
  return label;
}

engine::Button& AddButton(engine::World& world, engine::GameObject& parent, std::string name, std::string text,
                          const engine::RectLayout& layout, const engine::Color& color, std::function<void()> onClick) {
  engine::Button& button = SceneBuilding::MakeButton(world, std::move(name), parent, layout, color, std::move(text), 32);
  button.OnClick().AddListener(std::move(onClick));
  return button;
}

engine::Button& AddButton(engine::World& world, engine::GameObject& parent, std::string name, std::string text,
                          engine::Vector2 position, engine::Vector2 size, const engine::Color& color,
                          std::function<void()> onClick) {
  return AddButton(world, parent, std::move(name), std::move(text), engine::RectLayout::Centred(position, size), color,
                   std::move(onClick));
}

// A one-line entry; a password field shows a mask character per character typed. A field that
// only displays takes no taps.
engine::InputField& AddField(engine::World& world, engine::GameObject& parent, std::string name,
                             std::string placeholder, engine::Vector2 position,
                             engine::InputField::ContentType contentType, bool isEditable = true) {
  engine::GameObject& object =
      SceneBuilding::MakeElement(world, std::move(name), &parent, engine::RectLayout::Centred(position, kField));
  engine::Image& back = SceneBuilding::AddImage(object, kFieldBack);
  engine::InputField& field = object.AddComponent<engine::InputField>();
  field.SetTargetGraphic(&back);
  field.SetContentType(contentType);
  field.SetInteractable(isEditable);
  engine::GameObject& hint = SceneBuilding::MakeElement(world, "Placeholder", &object, engine::RectLayout::Stretch());
  SceneBuilding::AddLabel(hint, std::move(placeholder), 30, kPlaceholderInk);
  engine::GameObject& text = SceneBuilding::MakeElement(world, "Text", &object, engine::RectLayout::Stretch());
  field.SetTextComponent(&SceneBuilding::AddLabel(text, {}, 32, kInk));
  field.SetPlaceholder(&hint);
  return field;
}

// Binds a control to a component through a handle: a tap once the component is gone does nothing.
template <class T>
std::function<void()> On(T& target, void (*action)(T&)) {
  return [handle = engine::Ref<T>(target), action] {
    if (T* live = handle.Get()) {
      action(*live);
    }
  };
}

template <class T>
T& AddWrapper(SceneBuilding::DialogParts& parts) {
  T& wrapper = parts.dialog.GetGameObject().AddComponent<T>();
  wrapper.dialog = &parts.dialog;
  return wrapper;
}

SceneBuilding::DialogParts MakeDialog(engine::World& world, engine::GameObject& canvas, std::string name,
                                      engine::Vector2 size, std::string title) {
  SceneBuilding::DialogParts parts =
      SceneBuilding::MakeDialog(world, canvas, std::move(name), DialogAnimation::A, size);
  AddText(world, parts.panel, "Title", std::move(title), {0, size.y / 2 - 70}, {size.x - 60, 80}, 40);
  return parts;
}

// A bare notice with one message and a button that closes it.
Dialog& MakeNotice(engine::World& world, engine::GameObject& canvas, std::string name, std::string message) {
  SceneBuilding::DialogParts parts = SceneBuilding::MakeDialog(world, canvas, std::move(name), DialogAnimation::A,
                                                               kNoticeSize);
  AddText(world, parts.panel, "Message", std::move(message), {0, 60}, {500, 200}, 32);
  AddButton(world, parts.panel, "CloseButton", "閉じる", {0, -120}, kButton, kNeutral,
            On<Dialog>(parts.dialog, [](Dialog& dialog) { dialog.Close(); }));
  return parts.dialog;
}

struct AccountDialogs {
  DataTransferProcessSelectDialog& processSelect;
  DataTransferExecuteDialog& execute;
  AccountDeletionManager& deletion;
};

// Built in drawing order: a dialog opened from another one lies above it.
AccountDialogs BuildAccountDialogs(engine::World& world, engine::GameObject& canvas) {
  using ContentType = engine::InputField::ContentType;

  auto menuParts = MakeDialog(world, canvas, "DataTransferProcessSelectDialog", kPanelSize, "データ引き継ぎ");
  auto& menu = AddWrapper<DataTransferProcessSelectDialog>(menuParts);
  menu.descriptionText = &AddText(world, menuParts.panel, "Description",
                                  "引き継ぎパスワードを設定すると引き継ぎIDが発行されます。\n"
                                  "新しい端末で引き継ぎIDとパスワードを入力すると、データを引き継げます。",
                                  {0, 100}, {560, 300}, 30);
  engine::GameObject& idObject = SceneBuilding::MakeElement(world, "TransferId", &menuParts.panel,
                                                            engine::RectLayout::Centred({0, 100}, {560, 200}));
  AddText(world, idObject, "Caption", "引き継ぎID", {0, 60}, {520, 60}, 30);
  menu.transferIdInputField = &AddField(world, idObject, "TransferIdInputField", {}, {0, -20}, ContentType::Standard,
                                        false);
  menu.transferIdObject = &idObject;

  auto settingParts = MakeDialog(world, canvas, "DataTransferSettingDialog", kPanelSize, "引き継ぎパスワード設定");
  auto& setting = AddWrapper<DataTransferSettingDialog>(settingParts);
  AddText(world, settingParts.panel, "Rule", "8～16文字のパスワードを入力してください。", {0, 150}, {560, 120}, 30);
  setting.passwordInputField = &AddField(world, settingParts.panel, "PasswordInputField", "パスワード", {0, 20},
                                         ContentType::Password);
  setting.okButton = &AddButton(world, settingParts.panel, "OkButton", "OK", {130, -250}, kButton, kPositive,
                                On<DataTransferSettingDialog>(setting, [](DataTransferSettingDialog& dialog) {
                                  dialog.OnClickOkButton();
                                }));
  AddButton(world, settingParts.panel, "CancelButton", "キャンセル", {-130, -250}, kButton, kNeutral,
            On<DataTransferSettingDialog>(setting, [](DataTransferSettingDialog& dialog) { dialog.Close(); }));

  auto changeParts = MakeDialog(world, canvas, "PasswordChangeDialog", kPanelSize, "パスワード変更");
  auto& change = AddWrapper<PasswordChangeDialog>(changeParts);
  change.currentPasswordInputField = &AddField(world, changeParts.panel, "CurrentPasswordInputField",
                                               "現在のパスワード", {0, 120}, ContentType::Password);
  change.newPasswordInputField = &AddField(world, changeParts.panel, "NewPasswordInputField",
                                           "新しいパスワード（8～16文字）", {0, -10}, ContentType::Password);
  change.okButton = &AddButton(world, changeParts.panel, "OkButton", "OK", {130, -250}, kButton, kPositive,
                               On<PasswordChangeDialog>(change, [](PasswordChangeDialog& dialog) {
                                 dialog.OnClickOkButton();
                               }));
  AddButton(world, changeParts.panel, "CancelButton", "キャンセル", {-130, -250}, kButton, kNeutral,
            On<PasswordChangeDialog>(change, [](PasswordChangeDialog& dialog) { dialog.Close(); }));

  auto settingSuccessParts = MakeDialog(world, canvas, "DataTransferSettingSuccessDialog", kPanelSize,
                                        "引き継ぎ設定完了");
  auto& settingSuccess = AddWrapper<DataTransferSettingSuccessDialog>(settingSuccessParts);
  AddText(world, settingSuccessParts.panel, "Message", "引き継ぎIDとパスワードを\n控えておいてください。", {0, 200},
          {560, 100}, 30);
  AddText(world, settingSuccessParts.panel, "TransferIdCaption", "引き継ぎID", {0, 110}, {520, 50}, 28);
  settingSuccess.transferIdInputField = &AddField(world, settingSuccessParts.panel, "TransferIdInputField", {},
                                                  {0, 50}, ContentType::Standard, false);
  AddText(world, settingSuccessParts.panel, "PasswordCaption", "パスワード", {0, -30}, {520, 50}, 28);
  // Shown in the clear on purpose: the player writes it down here.
  settingSuccess.passwordInputField = &AddField(world, settingSuccessParts.panel, "PasswordInputField", {},
                                                {0, -90}, ContentType::Standard, false);
  AddButton(world, settingSuccessParts.panel, "CloseButton", "閉じる", {0, -260}, kButton, kNeutral,
            On<DataTransferSettingSuccessDialog>(settingSuccess,
                                                 [](DataTransferSettingSuccessDialog& dialog) { dialog.Close(); }));

  setting.successDialog = &settingSuccess;
  setting.processSelectDialog = &menu;
  change.successDialog = &settingSuccess;
  change.processSelectDialog = &menu;
  change.failureDialog = &MakeNotice(world, canvas, "PasswordChangeFailureDialog", "パスワードが正しくありません。");

  menu.configureButton = &AddButton(world, menuParts.panel, "ConfigureButton", "パスワードを設定", {0, -150},
                                    kWideButton, kPositive,
                                    On<DataTransferSettingDialog>(setting, [](DataTransferSettingDialog& dialog) {
                                      dialog.Open();
                                    }));
  menu.passwordChangeButton = &AddButton(world, menuParts.panel, "PasswordChangeButton", "パスワードを変更",
                                         {0, -150}, kWideButton, kPositive,
                                         On<PasswordChangeDialog>(change, [](PasswordChangeDialog& dialog) {
                                           dialog.Open();
                                         }));
  AddButton(world, menuParts.panel, "CloseButton", "閉じる", {0, -280}, kButton, kNeutral,
            On<DataTransferProcessSelectDialog>(menu, [](DataTransferProcessSelectDialog& dialog) { dialog.Close(); }));

  auto executeParts = MakeDialog(world, canvas, "DataTransferExecuteDialog", kPanelSize, "データを引き継ぐ");
  auto& execute = AddWrapper<DataTransferExecuteDialog>(executeParts);
  AddText(world, executeParts.panel, "Description", "引き継ぎIDとパスワードを入力してください。", {0, 200},
          {560, 100}, 30);
  execute.transferIdInputField = &AddField(world, executeParts.panel, "TransferIdInputField", "引き継ぎID", {0, 80},
                                           ContentType::Standard);
  execute.passwordInputField = &AddField(world, executeParts.panel, "PasswordInputField", "パスワード", {0, -40},
                                         ContentType::Password);
  execute.executeButton = &AddButton(world, executeParts.panel, "ExecuteButton", "引き継ぐ", {130, -250}, kButton,
                                     kPositive,
                                     On<DataTransferExecuteDialog>(execute, [](DataTransferExecuteDialog& dialog) {
                                       dialog.OnClickExecuteButton();
                                     }));
  AddButton(world, executeParts.panel, "CancelButton", "キャンセル", {-130, -250}, kButton, kNeutral,
            On<DataTransferExecuteDialog>(execute, [](DataTransferExecuteDialog& dialog) { dialog.Close(); }));

  SceneBuilding::DialogParts successParts = SceneBuilding::MakeDialog(
      world, canvas, "DataTransferSuccessDialog", DialogAnimation::A, kNoticeSize);
  auto& success = AddWrapper<DataTransferSuccessDialog>(successParts);
  success.text = &AddText(world, successParts.panel, "Message", {}, {0, 60}, {520, 200}, 32);
  engine::Button& titleButton =
      AddButton(world, successParts.panel, "TitleButton", {}, {0, -120}, kWideButton, kPositive,
                On<DataTransferSuccessDialog>(success, [](DataTransferSuccessDialog& dialog) {
                  dialog.OnClickTitleButton();
                }));
  success.titleButtonText = titleButton.GetGameObject().Child(0).GetComponent<engine::Label>();
  execute.successDialog = &success;
  execute.failureDialog = &MakeNotice(world, canvas, "DataTransferFailureDialog",
                                      "引き継ぎIDまたはパスワードが正しくありません。");

  // Each field tells its dialog when it changes, as the scene's bindings do.
  setting.passwordInputField->OnValueChanged().AddListener([handle = engine::Ref(setting)](const std::string& text) {
    if (DataTransferSettingDialog* live = handle.Get()) {
      live->OnValueChangedPassword(text);
    }
  });
  for (engine::InputField* field : {execute.transferIdInputField.Get(), execute.passwordInputField.Get()}) {
    field->OnValueChanged().AddListener([handle = engine::Ref(execute)](const std::string&) {
      if (DataTransferExecuteDialog* live = handle.Get()) {
        live->OnValueChangedInputField();
      }
    });
  }
  for (engine::InputField* field : {change.currentPasswordInputField.Get(), change.newPasswordInputField.Get()}) {
    field->OnValueChanged().AddListener([handle = engine::Ref(change)](const std::string&) {
      if (PasswordChangeDialog* live = handle.Get()) {
        live->OnValueChangedInputField();
      }
    });
  }

  // Account deletion: the confirmation, then the completion notice whose only way on is to quit.
  engine::GameObject& deletionObject = SceneBuilding::MakeElement(world, "AccountDeletionManager", &canvas,
                                                                  engine::RectLayout::Stretch());
  auto& deletion = deletionObject.AddComponent<AccountDeletionManager>();
  auto confirmParts = SceneBuilding::MakeDialog(world, deletionObject, "AccountDeletionConfirmDialog",
                                                DialogAnimation::A, kNoticeSize);
  AddText(world, confirmParts.panel, "Message", "アカウントを削除しますか？\n削除したデータは元に戻せません。",
          {0, 60}, {520, 200}, 32);
  AddButton(world, confirmParts.panel, "DeleteButton", "削除する", {130, -120}, kButton, kDanger,
            On<AccountDeletionManager>(deletion, [](AccountDeletionManager& manager) {
              manager.OnClickDeleteButton();
            }));
  AddButton(world, confirmParts.panel, "CancelButton", "キャンセル", {-130, -120}, kButton, kNeutral,
            On<Dialog>(confirmParts.dialog, [](Dialog& dialog) { dialog.Close(); }));
  auto completeParts = SceneBuilding::MakeDialog(world, deletionObject, "AccountDeletionCompleteDialog",
                                                 DialogAnimation::A, kNoticeSize);
  AddText(world, completeParts.panel, "Message", "アカウントを削除しました。", {0, 60}, {520, 200}, 32);
  AddButton(world, completeParts.panel, "QuitButton", "ゲームを終了", {0, -120}, kWideButton, kNeutral,
            On<AccountDeletionManager>(deletion, [](AccountDeletionManager& manager) {
              manager.OnClickQuitButton();
            }));
  deletion.confirmDialog = &confirmParts.dialog;
  deletion.completeDialog = &completeParts.dialog;

  return {menu, execute, deletion};
}

engine::GameObject& CanvasOf(engine::GameObject& object) {
  engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
  return canvas ? canvas->GetGameObject() : object;
}

}  // namespace

void BuildAccountMenu(engine::World& world, engine::GameObject& parent) {
  const AccountDialogs dialogs = BuildAccountDialogs(world, CanvasOf(parent));

  struct Entry {
    const char* name;
    const char* text;
    engine::Color color;
    std::function<void()> onClick;
  };
  const Entry entries[] = {
      {"TransferSettingButton", "データ引き継ぎ設定", kPositive,
       On<DataTransferProcessSelectDialog>(dialogs.processSelect,
                                           [](DataTransferProcessSelectDialog& dialog) { dialog.Open(); })},
      {"TakeOverButton", "データを引き継ぐ", kPositive,
       On<DataTransferExecuteDialog>(dialogs.execute, [](DataTransferExecuteDialog& dialog) { dialog.Open(); })},
      {"DeleteAccountButton", "アカウント削除", kDanger,
       On<AccountDeletionManager>(dialogs.deletion,
                                  [](AccountDeletionManager& manager) {
                                    if (Dialog* confirm = manager.confirmDialog.Get()) {
                                      confirm->Open(true);
                                    }
                                  })},
  };
  float top = 0;
  for (const Entry& entry : entries) {
    const engine::RectLayout layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, kMenuButtonHeight}};
    AddButton(world, parent, entry.name, entry.text, layout, entry.color, entry.onClick);
    top += kMenuButtonHeight + kMenuButtonGap;
  }
}

}  // namespace Orvessa::Title
