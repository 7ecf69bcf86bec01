/*
 * Passes open and close requests on to the loading overlay, either on this object or through
 * static helpers that do nothing without an instance.
 */
#include "foundation/dialog/LoadingManager.h"

#include "engine/log/Log.h"

namespace Orvessa {

void LoadingManager::Open(float timeOut) {
  if (LoadingDialog* overlay = loadingDialog.Get()) {
    overlay->Open(timeOut);
  } else {
    engine::Log::Error(GetGameObject().Path() + ": the loading manager has no overlay");
  }
}

void LoadingManager::Close() {
  // Only Open logs a missing overlay; closing without one is silent.
  if (LoadingDialog* overlay = loadingDialog.Get()) {
    overlay->Close();
  }
}

void LoadingManager::OpenOverlay(float timeOut) {
  if (LoadingManager* loading = Instance()) loading->Open(timeOut);
}

void LoadingManager::CloseOverlay() {
  if (LoadingManager* loading = Instance()) loading->Close();
}

}  // namespace Orvessa
