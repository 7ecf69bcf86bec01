/*
 * Turns a dialog's opening and closing into awaitable transition halves: each starts the dialog's
 * own animation, then polls the matching end flag. A half without a dialog logs an error and ends
 * normally, so the transition awaiting it goes on to its next step.
 */
#include "foundation/transition/BingoJoinEffect.h"

#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

namespace Orvessa {
namespace {

bool IsMissing(const engine::Ref<Dialog>& dialog, const engine::Component& effect) {
  if (dialog) {
    return false;
  }
  engine::Log::Error(effect.GetGameObject().Path() +
                     ": BingoJoinEffect has no dialog; nothing to show");
  return true;
}

}  // namespace

// The token only serves the transition that a forced request replaced: its wait stops.
engine::Task<> BingoJoinEffect::PlayTransitionOpenEffect(
    engine::CancellationToken cancellationToken) {
  const engine::Ref<Dialog> joinDialog = dialog;
  if (IsMissing(joinDialog, *this)) {
    co_return;
  }
  joinDialog->Open(true);
  // The reference is tested before the flag is read through it: a dialog that goes away during the
  // wait counts as open, so the wait ends.
  auto isOpenEnd = [joinDialog] { return !joinDialog || joinDialog->IsOpenEnd(); };
  co_await engine::WaitUntil(isOpenEnd, cancellationToken);
}

engine::Task<> BingoJoinEffect::PlayTransitionCloseEffect(
    engine::CancellationToken cancellationToken) {
  const engine::Ref<Dialog> joinDialog = dialog;
  if (IsMissing(joinDialog, *this)) {
    co_return;
  }
  joinDialog->Close();
  auto isCloseEnd = [joinDialog] { return !joinDialog || joinDialog->IsCloseEnd(); };
  co_await engine::WaitUntil(isCloseEnd, cancellationToken);
}

void BingoJoinEffect::ResetEffect() {
  if (Dialog* shown = dialog.Get()) {
    shown->ForceClose();
  }
}

}  // namespace Orvessa
