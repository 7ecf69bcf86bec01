#pragma once
// The game's error dialog as the player sees it, for the tests of every area that meet it.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/dialog/Dialog.h"
#include "server/ErrorManager.h"

#include <string>

namespace testsupport {

// Shown or not, its texts, whether the retry button shows, and how many animated opens and
// closes it started.
class ErrorDialogProbe {
public:
  explicit ErrorDialogProbe(Orvessa::ErrorManager& manager) : m_Manager(&manager) {
    Dialog& dialog = *manager.errorDialog;
    dialog.openStartEvent.AddListener([this] { ++openCount; });
    dialog.closeStartEvent.AddListener([this] { ++closeCount; });
  }

  bool IsActive() const { return m_Manager->errorDialog->IsActive(); }
  bool IsAnimating() const { return m_Manager->errorDialog->IsAnime(); }
  const std::string& Title() const { return m_Manager->errorTitleText->Text(); }
  const std::string& Description() const { return m_Manager->errorDescriptionText->Text(); }
  const std::string& TitleButton() const { return m_Manager->titleButtonText->Text(); }
  bool IsRetryVisible() const { return m_Manager->retryButton->GetGameObject().IsActiveSelf(); }

  int openCount = 0;
  int closeCount = 0;

private:
  Orvessa::ErrorManager* m_Manager;
};

}  // namespace testsupport
