#pragma once
// The persistent owner of the one shared error dialog: communication failures (with or without
// the caller's retry) and server maintenance. Lives for the whole run (kept across scenes).
//
// On the title scene the title button reads "close" and only closes; elsewhere it reads
// "return_to_title" and forces a change to "Title". The retry button shows only for a
// communication failure with a retry action. An Open while the dialog is still closing is shown
// once the close has ended; the latest Open decides texts and action.

#include "foundation/SingletonBehaviour.h"
#include "server/ErrorDialogView.h"
#include "server/RetryAction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orvessa {

class ErrorManager : public SingletonBehaviour<ErrorManager> {
 public:
  enum class Reason : std::int32_t { CommunicationFailure = 0, Maintenance = 1 };

  // The services of other subsystems the manager calls: the localisation table, the active
  // scene, and the scene transition (a stand-in that logs until the transition manager exists).
  struct Services {
    std::function<std::string(std::string_view key)> getText;
    std::function<std::string()> activeSceneName;
    std::function<void(std::string_view scene, bool force)> startTransition;
  };

  ErrorManager();
  explicit ErrorManager(std::unique_ptr<ErrorDialogView> view, Services services = {});

  void Open(Reason reason, RetryAction retryAction = {});
  void SetDialog(Reason reason);
  void OnClickTitleButton();
  void OnClickRetryButton();

  ErrorDialogView& GetView() { return *m_ErrorDialog; }
  bool HasRetryAction() const { return static_cast<bool>(m_RetryAction); }

 protected:
  bool DontDestroy() const override { return true; }
  void OnCreate() override {}
  void Update() override;

 private:
  bool IsTitleScene() const;

  std::unique_ptr<ErrorDialogView> m_ErrorDialog;
  Services m_Services;
  RetryAction m_RetryAction;
  struct PendingOpen {
    Reason reason;
    RetryAction retryAction;
  };
  std::optional<PendingOpen> m_PendingOpen;
};

}  // namespace Orvessa
