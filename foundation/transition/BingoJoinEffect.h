#pragma once

#include "engine/core/Ref.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/transition/TransitionEffectBase.h"

namespace Orvessa {

// The effect of the change into the game scene: the join dialog shown while a game is being
// prepared, opened with its animation and sound and closed with its animation. Its halves end
// when the dialog reports its open end or close end (the flags keep their last values, so an
// open asked for while the dialog is open ends at once). The dialog must be set to open at once,
// never through the open queue: it opens over the home screen's ready dialog.
class BingoJoinEffect : public TransitionEffectBase {
public:
  engine::Task<> PlayTransitionOpenEffect(engine::CancellationToken cancellationToken) override;
  engine::Task<> PlayTransitionCloseEffect(engine::CancellationToken cancellationToken) override;
  // Closes the dialog at once: hidden, no animation, no event.
  void ResetEffect() override;

  engine::Ref<Dialog> dialog;
};

}  // namespace Orvessa
