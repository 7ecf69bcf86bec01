/*
 * Runs the account deletion from the confirmed request to the completion notice and builds the two
 * dialogs it uses. The stored flag is raised before the server call, lowered by the failure hook,
 * and removed with all other settings after success. The work is a static coroutine holding a Ref
 * to the manager, so the local erase still happens if the scene goes away during the call.
 */
#include "title/account/AccountDeletionManager.h"

#include <utility>

#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/scenes/SceneBuilding.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"

namespace Orvessa::Title {
namespace {

// A failed request deleted nothing on the server, so the next start must not erase the
// device's only copy of the account id. Maintenance counts too: the server refused the
// request. Only a request that never ended (the app was closed) leaves the flag set.
void ClearRequest(const std::exception_ptr&) { AccountDeletionManagerBase::SetIsRequested(false); }

}  // namespace

engine::Task<> AccountDeletionManager::RequestAccountDeletion() {
  return Request(engine::Ref<AccountDeletionManager>(this));
}

// `self` is taken by value and so lives in the coroutine's frame, where it can be asked after the
// wait whether the manager still exists. A `this` pointer could not tell.
engine::Task<> AccountDeletionManager::Request(engine::Ref<AccountDeletionManager> self) {
  AccountDeletionManager* manager = self.Get();
  if (!manager) {
    co_return;
  }
  SetIsRequested(true);
  // A retry starts the whole operation again, which raises the flag that ClearRequest lowered.
  RetryAction retry = RetryAction::For<AccountDeletionManager>(
      *manager,
      [](AccountDeletionManager& again) { engine::Forget(again.RequestAccountDeletion()); });

  // The id is read from the save data here, while it still exists; the erase below removes it.
  auto call = ServerCall::Run(OrvessaController::DeleteAccount(SaveData::GenerateId()),
                              std::move(retry), ClearRequest);
  // If the call throws, the coroutine ends here and nothing on the device is erased.
  co_await std::move(call);

  // Comes before the check of the manager, because the account is gone on the server whether or
  // not the scene is still there.
  EraseDeviceSettings();  // the flag goes with every other key
  GameData::Reset();

  // The pointer from before the wait may dangle, so it is fetched again.
  manager = self.Get();
  if (!manager) {
    co_return;
  }
  if (Dialog* confirm = manager->confirmDialog.Get()) {
    confirm->Close();
  }
  if (Dialog* complete = manager->completeDialog.Get()) {
    complete->Open(true);
  }
}

// Both dialogs are children of the manager's object, with the completion notice added second so
// that it lies over the confirmation. Cancelling closes the confirmation and leaves the flag
// untouched.
AccountDeletionManager& AccountDeletionManager::Build(engine::GameObject& canvas) {
  using engine::RectLayout;
  namespace Palette = SceneBuilding::Palette;
  engine::GameObject& object =
      SceneBuilding::MakeElement(canvas, "AccountDeletionManager", RectLayout::Stretch());
  auto& deletion = object.AddComponent<AccountDeletionManager>();

  auto confirm = SceneBuilding::MakeDialog(object, "AccountDeletionConfirmDialog",
                                           DialogAnimation::A, SceneBuilding::kNoticeSize);
  SceneBuilding::MakeLabel(
      confirm.panel, "Message", RectLayout::Centred({0, 60}, {520, 200}),
      {.key = "account_delete_confirm_text", .fontSize = Palette::Type::Message, .wrap = true});
  SceneBuilding::MakeAnswerRow(
      confirm, {.name = "DeleteButton",
                .answer = {.key = "account_delete_button",
                           .color = Palette::Danger,
                           .onClick = SceneBuilding::Bind(
                               deletion, &AccountDeletionManager::OnClickDeleteButton)},
                .onCancel = SceneBuilding::Bind(confirm.dialog, &Dialog::Close),
                .y = -120});

  // Its only way on is to quit.
  auto complete = SceneBuilding::MakeDialog(object, "AccountDeletionCompleteDialog",
                                            DialogAnimation::A, SceneBuilding::kNoticeSize);
  SceneBuilding::MakeLabel(
      complete.panel, "Message", RectLayout::Centred({0, 60}, {520, 200}),
      {.key = "account_delete_complete_text", .fontSize = Palette::Type::Message, .wrap = true});
  SceneBuilding::MakeButton(
      complete.panel, "QuitButton", RectLayout::Centred({0, -120}, SceneBuilding::kWideButtonSize),
      {.key = "quit_game",
       .color = Palette::Negative,
       .onClick = SceneBuilding::Bind(deletion, &AccountDeletionManager::OnClickQuitButton)});
  deletion.confirmDialog = &confirm.dialog;
  deletion.completeDialog = &complete.dialog;
  return deletion;
}

}  // namespace Orvessa::Title
