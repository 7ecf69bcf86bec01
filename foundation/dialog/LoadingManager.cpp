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
  if (LoadingDialog* overlay = loadingDialog.Get()) {
    overlay->Close();
  }
}

}  // namespace Orvessa
