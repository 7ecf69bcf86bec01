/*
 * Fills the reward entries, then starts the dialog's open or close animation and suspends the
 * caller's task until it has ended. With no dialog assigned, both return at once.
 */
#include "home/stage/StageClearDialog.h"

#include "engine/tasks/Awaitables.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/widgets/RewardWidgets.h"

namespace Orvessa::Home {

engine::Task<> StageClearDialog::Open(int getTicket, int getItem, int getCoin) {
  const int amounts[3] = {getTicket, getItem, getCoin};
  for (size_t i = 0; i < getItemNodes.size(); ++i) {
    GetItemNode* node = getItemNodes[i].Get();
    if (!node) continue;
    const bool isShown = amounts[i] > 0;
    node->GetGameObject().SetActive(isShown);
    if (isShown) node->Initailzie(sprites[i], amounts[i]);
  }
  SoundManager::PlaySe("se_stage_complete");
  Dialog* shown = dialog.Get();
  if (!shown) co_return;
  shown->Open(false);
  // The wait runs over later frames, in which the dialog may be destroyed; the Ref then tests
  // false and ends the wait, where the raw pointer would dangle.
  const engine::Ref<Dialog> watched(*shown);
  co_await engine::WaitUntil([watched] { return !watched || watched->IsOpenEnd(); });
}

engine::Task<> StageClearDialog::Close() {
  Dialog* shown = dialog.Get();
  if (!shown) co_return;
  shown->Close();
  const engine::Ref<Dialog> watched(*shown);
  co_await engine::WaitUntil([watched] { return !watched || watched->IsCloseEnd(); });
}

}  // namespace Orvessa::Home
