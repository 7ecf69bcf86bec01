#pragma once

#include "engine/core/Ref.h"
#include "foundation/SingletonBehaviour.h"
#include "foundation/dialog/LoadingDialog.h"

namespace Orvessa {

// The persistent owner of the loading overlay: it stands in the "Main" scene and survives
// every scene change, and the screens reach the overlay through LoadingManager::Instance().
class LoadingManager final : public SingletonBehaviour<LoadingManager> {
public:
  // Every caller passes 30 seconds.
  void Open(float timeOut = 30.0f);
  void Close();

  // The run's overlay, through the instance when there is one (its absence is logged there).
  static void OpenOverlay(float timeOut = 30.0f);
  static void CloseOverlay();

  // Scene setting.
  engine::Ref<LoadingDialog> loadingDialog;

protected:
  bool DontDestroy() const override { return true; }
  void OnCreate() override {}
};

}  // namespace Orvessa
