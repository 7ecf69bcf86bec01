#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/Dialog.h"
#include "title/account/AccountDeletionManagerBase.h"

namespace Orvessa::Title {

// The deletion of the player's account after the confirmation: the server deletes it, the
// device erases every setting and the cached game data, and the completion notice offers to
// quit. The request flag covers the gap between the server's deletion and the local erase.
class AccountDeletionManager final : public AccountDeletionManagerBase {
public:
  // Builds the manager on its own object as the last child of `canvas`, with the confirmation
  // and the completion notice.
  static AccountDeletionManager& Build(engine::GameObject& canvas);

  engine::Task<> RequestAccountDeletion() override;

  // Scene settings.
  engine::Ref<Dialog> confirmDialog;
  engine::Ref<Dialog> completeDialog;

private:
  static engine::Task<> Request(engine::Ref<AccountDeletionManager> self);
};

}  // namespace Orvessa::Title
