#include "server/ErrorManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/localization/Localization.h"

namespace Orvessa {
namespace {

constexpr std::string_view kTitleScene = "Title";

ErrorManager::Services WithDefaults(ErrorManager::Services services) {
  if (!services.getText) {
    services.getText = [](std::string_view key) { return Localization::GetText(key); };
  }
  if (!services.activeSceneName) {
    services.activeSceneName = [] { return engine::Engine::Current().GetScenes().ActiveSceneName(); };
  }
  if (!services.startTransition) {
    services.startTransition = [](std::string_view scene, bool force) {
      engine::Log::Warning("SceneTransitionManager is not there yet: StartTransition(" + std::string(scene) + ", " +
                           (force ? "true" : "false") + ")");
    };
  }
  return services;
}

}  // namespace

void MinimalErrorDialog::Open(bool) {
  m_IsActive = true;
  m_IsClosing = false;
  engine::Log::Debug("ErrorDialog: " + m_Title + " / " + m_Description);
}

void MinimalErrorDialog::Close() {
  if (m_IsActive) m_IsClosing = true;
}

void MinimalErrorDialog::ForceClose() {
  m_IsActive = false;
  m_IsClosing = false;
}

void MinimalErrorDialog::Tick() {
  if (m_IsClosing) ForceClose();
}

ErrorManager::ErrorManager() : ErrorManager(std::make_unique<MinimalErrorDialog>()) {}

ErrorManager::ErrorManager(std::unique_ptr<ErrorDialogView> view, Services services)
    : m_ErrorDialog(std::move(view)), m_Services(WithDefaults(std::move(services))) {}

void ErrorManager::Update() {
  m_ErrorDialog->Tick();
  if (m_PendingOpen && !m_ErrorDialog->IsClosing()) {
    PendingOpen pending = std::move(*m_PendingOpen);
    m_PendingOpen.reset();
    Open(pending.reason, std::move(pending.retryAction));
  }
}

bool ErrorManager::IsTitleScene() const { return m_Services.activeSceneName() == kTitleScene; }

void ErrorManager::Open(Reason reason, RetryAction retryAction) {
  // Opening during the close animation would be undone by its end; show it afterwards.
  if (m_ErrorDialog->IsClosing()) {
    m_PendingOpen = PendingOpen{reason, std::move(retryAction)};
    return;
  }
  m_RetryAction = std::move(retryAction);
  SetDialog(reason);
  m_ErrorDialog->Open(true);
}

void ErrorManager::SetDialog(Reason reason) {
  const bool isTitle = IsTitleScene();
  switch (reason) {
    case Reason::Maintenance:
      m_ErrorDialog->SetTitle(m_Services.getText("error_maintenance"));
      m_ErrorDialog->SetDescription(
          m_Services.getText(isTitle ? "error_maintenance_text_title" : "error_maintenance_text"));
      break;
    case Reason::CommunicationFailure:
      m_ErrorDialog->SetTitle(m_Services.getText("error_comm"));
      m_ErrorDialog->SetDescription(m_Services.getText(m_RetryAction ? "error_comm_text" : "error_comm_text_return"));
      break;
  }
  m_ErrorDialog->SetTitleButtonText(m_Services.getText(isTitle ? "close" : "return_to_title"));
  m_ErrorDialog->SetRetryButtonVisible(reason != Reason::Maintenance && static_cast<bool>(m_RetryAction));
}

void ErrorManager::OnClickTitleButton() {
  if (!IsTitleScene()) m_Services.startTransition(kTitleScene, true);
  m_ErrorDialog->Close();
}

void ErrorManager::OnClickRetryButton() {
  m_ErrorDialog->ForceClose();
  // Tapping retry keeps the action: the next Open replaces it.
  if (!m_RetryAction.Run()) engine::Log::Warning("ErrorManager: リトライ先のオブジェクトは既に破棄されています");
}

}  // namespace Orvessa
