#pragma once
// The persistent owner of the one shared error dialog: communication failures (with or without
// the caller's retry) and server maintenance. Lives for the whole run (kept across scenes) on
// the object ErrorManagerObject::Build makes, which also sets the fields below.
//
// On the title scene the title button reads "close" and only closes; elsewhere it reads
// "return_to_title" and forces a change to "Title". The retry button shows only for a
// communication failure with a retry action. An Open while the dialog is still closing is shown
// once the close has ended (the dialog would drop it); the latest Open decides texts and action.
// Main thread only.

#include "engine/core/Ref.h"
#include "foundation/SingletonBehaviour.h"
#include "server/RetryAction.h"

#include <cstdint>
#include <optional>

class Dialog;

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Orvessa {

class ErrorManager : public SingletonBehaviour<ErrorManager> {
public:
  enum class Reason : std::int32_t { CommunicationFailure = 0, Maintenance = 1 };

  // Scene settings.
  engine::Ref<Dialog> errorDialog;
  engine::Ref<engine::Label> errorTitleText;
  engine::Ref<engine::Label> errorDescriptionText;
  engine::Ref<engine::Label> titleButtonText;
  engine::Ref<engine::Button> retryButton;

  void Open(Reason reason, RetryAction retryAction = {});
  void SetDialog(Reason reason);
  // Called by the dialog's buttons.
  void OnClickTitleButton();
  void OnClickRetryButton();

  bool HasRetryAction() const { return static_cast<bool>(retryAction); }

protected:
  bool DontDestroy() const override { return true; }
  void OnCreate() override {}
  void Update() override;

private:
  bool IsClosing() const;

  RetryAction retryAction;
  struct PendingOpen {
    Reason reason;
    RetryAction retryAction;
  };
  std::optional<PendingOpen> pendingOpen;
};

}  // namespace Orvessa
