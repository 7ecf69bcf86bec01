#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/SingletonBehaviour.h"
#include "platform/update/AppUpdateService.h"
#include "records/account/AccountReplies.h"

class Dialog;

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Orvessa {
class InstallReferrerManager;
class PlatformServices;
}  // namespace Orvessa

namespace Orvessa::Title {

// The driver of the "Title" scene. While the scene opens it reads the store's update
// information and plays the title music; the start button then runs the login flow: the terms
// must have been accepted, a known device logs in and a new one registers, the store update
// prompt may stop or hold the flow, an account moved to another device is noticed, the server
// clock starts, and the scene is left: to "Home" for a returning player, into the tutorial game
// for a new one. The scene also hosts the terms-of-use and privacy buttons.
//
// Every flow runs as a routine of the manager, so its waits end when the scene is destroyed.
// Only the install-referrer report of a new player outlives the scene: it holds nothing of it.
// Lives and dies with its scene. Main thread only.
class TitleManager final : public SingletonBehaviour<TitleManager> {
public:
  // Scene settings.
  engine::Ref<engine::Button> startButton;
  engine::Ref<Dialog> transferdDialog;
  engine::Ref<Dialog> termsConfirmationDialog;
  engine::Ref<Dialog> termsOfUseDialog;
  engine::Ref<engine::Label> termsOfUseText;

  // The store update prompt (scene settings, then the last update information read).
  engine::Ref<Dialog> updateInductionDialog;
  engine::Ref<engine::Label> updateInductionText;
  engine::Ref<engine::GameObject> updateInductionCloseButton;
  // When set in the scene, an optional update shows no prompt; nothing writes it.
  bool hasShownUpdateInduction = false;
  platform::AppUpdateService* appUpdateManager = nullptr;
  // The last update information read successfully; none until a read succeeds.
  std::optional<platform::AppUpdateInfo> appUpdateInfo;

  // The scene's set-up: the update information, then the end of the scene transition.
  engine::Task<> Initialize();
  // True once Initialize has ended: the title is visible.
  bool IsSetUp() const { return m_IsSetUp; }

  void OnClickStartButton();
  // The login flow; it ends with the failure after opening the error dialog for it.
  engine::Task<> LoginFlow();
  void OnClickAcceptButton();
  void OnClickTermsOfUseButton();
  void OnClickPrivacyPolicyButton();

  // "USER" followed by a number from 100001 to 999999, drawn uniformly.
  static std::string CreateRandomUserName();
  // Reads the install referrer (at most 3 s) and reports it to the server; a failure is only
  // logged. Holds nothing of the scene, so it may outlive it.
  static engine::Task<> SendInstallReferrer(InstallReferrerManager& installReferrer,
                                            std::string generateId);

  // The update prompt.
  engine::Task<> GetAndroidUpdateInfo();
  void OpenUpdateInducution(const AppUpdateDto& dto);
  void OnClickUpdateButton();
  engine::Task<> StartImmediateUpdate();

protected:
  bool DontDestroy() const override { return false; }
  void OnCreate() override;
  void OnEnable() override;

private:
  // A login flow started without waiting: by the accept button or the error dialog's retry.
  void StartLoginFlow();
  engine::Task<> StartButtonFlow();
  // The update decision of the login flow: false when the flow ends here (a forced update).
  engine::Task<bool> ContinueAfterUpdateCheck(wire::Ptr<AppUpdateDto> updateDto);

  PlatformServices* m_Services = nullptr;
  bool m_IsCreated = false;
  bool m_HasStartedInitialize = false;
  bool m_IsSetUp = false;
};

}  // namespace Orvessa::Title
