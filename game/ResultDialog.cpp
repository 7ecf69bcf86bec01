/*
 * Logs a warning and, if a transition manager exists, starts the move to Home; neither argument is
 * read.
 */
#include "game/ResultDialog.h"

#include "engine/log/Log.h"
#include "foundation/transition/SceneTransitionManager.h"

namespace Orvessa {

void ResultDialog::Open(const GameDataMpo&, const wire::Ptr<GameResultMpo>&) {
  engine::Log::Warning("ResultDialog: the result screens are not there yet; back to Home");
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->StartTransition("Home", false);
  }
}

}  // namespace Orvessa
