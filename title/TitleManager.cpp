#include "title/TitleManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/AppVersion.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/data/AppData.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/localization/Localization.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "foundation/util/PlaceholderText.h"
#include "foundation/util/RandomProvider.h"
#include "game/GameManager.h"
#include "platform/WaitForAnswer.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "services/PlatformServices.h"

namespace Orvessa::Title {
namespace {

constexpr const char* kHomeScene = "Home";
constexpr const char* kGameScene = "Game";
constexpr float kLoadingTimeOut = 30.0f;
constexpr float kInstallReferrerTimeOut = 3.0f;

bool IsEmpty(const wire::String& text) { return !text || text->empty(); }

// The registration reply must give the new account both of its ids, or the device would be
// stored as registered to nobody (or as never registered while the server made an account).
void RequireAccountIds(const LoginMpo& reply) {
  if (!reply.userDto || IsEmpty(reply.userDto->generate_id) || IsEmpty(reply.userDto->public_id)) {
    throw std::runtime_error("the registration reply carries no account ids");
  }
}

// The master tables of a login or registration reply. A returning player needs them as much as
// a new one: the home screen reads the stage and level rows before its own LoadHome answers.
// A list the reply leaves out keeps what the cache holds.
void TakeMasterTables(const LoginMpo& reply) {
  if (reply.mst_get_coin) GameData::MstGetCoinDtoList() = reply.mst_get_coin;
  if (reply.mst_get_exp) GameData::MstGetExpDtoList() = reply.mst_get_exp;
  if (reply.mstStageDtos) GameData::MstStageList() = reply.mstStageDtos;
  if (reply.mst_level) GameData::MstLevelList() = reply.mst_level;
}

// The login of a registered device, or the registration of a new one, which also takes the
// new account from the reply; both take the master tables.
engine::Task<wire::Ptr<LoginMpo>> LogInOrRegister(bool isRegistered) {
  const std::string version(engine::AppVersion());
  if (isRegistered) {
    auto login = OrvessaController::UserLogin(SaveData::GenerateId(), version);
    wire::Ptr<LoginMpo> reply = co_await login;
    TakeMasterTables(*reply);
    co_return reply;
  }
  auto registration = OrvessaController::UserRegister(
      TitleManager::CreateRandomUserName(), Localization::CurrentLanguage(), version,
      engine::Engine::Current().GetApplication().DeviceModel(), false);
  wire::Ptr<LoginMpo> reply = co_await registration;
  RequireAccountIds(*reply);
  GameData::SetUserDto(reply->userDto);
  TakeMasterTables(*reply);
  co_return reply;
}

// Maintenance is no fault of the login: its dialog says all there is.
void LogLoginFailure(const std::exception_ptr& failure) {
  if (!ServerCall::IsMaintenance(failure)) {
    engine::Log::Error("ログイン処理エラー: " + engine::FailureText(failure));
  }
}

}  // namespace

void TitleManager::OnCreate() {
  m_IsCreated = true;
  m_Services = PlatformServices::Current();
  // Initialize starts as soon as the manager is live (OnEnable, right after this hook), since a
  // routine cannot start before; the music does not wait for it.
  SoundManager::PlayBgm("bgm_1");
}

void TitleManager::OnEnable() {
  if (!m_IsCreated || m_HasStartedInitialize) return;
  m_HasStartedInitialize = true;
  StartRoutine(Initialize());
}

engine::Task<> TitleManager::Initialize() {
  auto read = GetAndroidUpdateInfo();
  co_await read;
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    auto close = transitions->CloseTransition();
    co_await close;
  }
  m_IsSetUp = true;
  engine::Log::Info("Scene 'Title' is ready");
}

void TitleManager::OnClickStartButton() {
  SoundManager::PlaySe("se_button_pos");
  if (engine::Button* button = startButton.Get()) button->SetInteractable(false);
  StartRoutine(StartButtonFlow());
}

engine::Task<> TitleManager::StartButtonFlow() {
  const engine::Ref<engine::Button> button = startButton;
  const auto enableButton = [button] {
    if (engine::Button* live = button.Get()) live->SetInteractable(true);
  };
  try {
    auto flow = LoginFlow();
    co_await flow;
  } catch (...) {
    enableButton();
    throw;
  }
  enableButton();
}

void TitleManager::StartLoginFlow() { StartRoutine(LoginFlow()); }

engine::Task<> TitleManager::LoginFlow() {
  if (!SaveData::AcceptedTerms()) {
    if (Dialog* dialog = termsConfirmationDialog.Get()) dialog->Open(true);
    co_return;
  }

  const bool isRegistered = SaveData::IsUserRegistered();
  RetryAction retry =
      RetryAction::For<TitleManager>(*this, [](TitleManager& title) { title.StartLoginFlow(); });
  auto call = ServerCall::Run(LogInOrRegister(isRegistered), std::move(retry), LogLoginFailure);
  const wire::Ptr<LoginMpo> reply = co_await std::move(call);

  auto updateCheck = ContinueAfterUpdateCheck(reply->updateDto);
  if (!co_await updateCheck) co_return;

  if (isRegistered && !reply->userDto) {
    // The account now lives on another device: forget it here, so the next start registers.
    // Its transfer ID goes too, or the new account would be shown it and could never set its
    // own (the transfer password is never kept on the device).
    SaveData::SetTransferId({});
    SaveData::RegisterUser(std::nullopt, std::nullopt);
    if (Dialog* dialog = transferdDialog.Get()) dialog->Open(true);
    co_return;
  }

  const std::shared_ptr<UserDto> user = reply->userDto;
  GameData::SetUserDto(user);
  TimeManager::InitializeServerDateTime(reply->now_datetime);

  SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  if (isRegistered) {
    if (transitions) transitions->StartTransition(kHomeScene, false);
  } else {
    SaveData::RegisterUser(user->generate_id, user->public_id);
    if (m_Services) {
      engine::Forget(
          SendInstallReferrer(m_Services->InstallReferrer, user->generate_id.value_or("")));
      m_Services->Adjust.SendEvent("first_open");
      m_Services->Firebase.Analytics.SendEvent("first_open");
    }
    GameManager::SetIsTutorial(true);
    if (transitions) transitions->FadeInOutTransition(kGameScene, false);
  }
  if (m_Services) m_Services->Firebase.Analytics.SetUserId(user->generate_id.value_or(""));
}

void TitleManager::OnClickAcceptButton() {
  SaveData::SetAcceptedTerms(true);
  if (Dialog* dialog = termsConfirmationDialog.Get()) dialog->Close();
  StartLoginFlow();
}

void TitleManager::OnClickTermsOfUseButton() {
  if (engine::Label* text = termsOfUseText.Get()) {
    text->SetText(PlaceholderText::Fill(SaveData::TermsOfService(), AppData::AppName[0]));
  }
  if (Dialog* dialog = termsOfUseDialog.Get()) dialog->Open(true);
}

void TitleManager::OnClickPrivacyPolicyButton() {
  if (m_Services) m_Services->OpenURL(AppData::PrivacyPolicyURL);
}

std::string TitleManager::CreateRandomUserName() {
  return "USER" + std::to_string(RandomProvider::GetThreadRandom().Next(100001, 1000000));
}

engine::Task<> TitleManager::SendInstallReferrer(InstallReferrerManager& installReferrer,
                                                 std::string generateId) {
  try {
    auto read = installReferrer.GetInstallReferrer(kInstallReferrerTimeOut);
    const InstallReferrerData data = co_await read;
    if (!data.referrer || data.referrer->empty()) co_return;
    auto report = OrvessaController::InsertInstallReferrerHistory(
        generateId, data.referrer, data.clickDateTime, data.installBeginDateTime);
    co_await report;
  } catch (const engine::TaskCanceled&) {
    throw;
  } catch (...) {
    engine::Log::Error("リファラー送信失敗: " + engine::FailureText(std::current_exception()));
  }
}

engine::Task<bool> TitleManager::ContinueAfterUpdateCheck(wire::Ptr<AppUpdateDto> updateDto) {
  if (!updateDto) co_return true;
  if (!appUpdateInfo || appUpdateInfo->availability != platform::UpdateAvailability::Available)
    co_return true;
  if (updateDto->force) {
    OpenUpdateInducution(*updateDto);
    co_return false;
  }
  if (hasShownUpdateInduction) co_return true;
  OpenUpdateInducution(*updateDto);
  // A prompt that is gone counts as closed; the waits end with the manager's routines.
  const engine::Ref<Dialog> prompt = updateInductionDialog;
  auto isShown = [prompt] {
    const Dialog* dialog = prompt.Get();
    return !dialog || dialog->IsActive();
  };
  auto opened = engine::WaitUntil(isShown);
  co_await opened;
  auto isClosed = [prompt] {
    const Dialog* dialog = prompt.Get();
    return !dialog || !dialog->IsActive();
  };
  auto closed = engine::WaitUntil(isClosed);
  co_await closed;
  co_return true;
}

engine::Task<> TitleManager::GetAndroidUpdateInfo() {
  appUpdateManager = m_Services ? &m_Services->AppUpdate : nullptr;
  if (!appUpdateManager) {
    engine::Log::Error("更新情報取得失敗");
    co_return;
  }
  const platform::AsyncOperation<platform::AppUpdateInfo> request =
      appUpdateManager->RequestAppUpdateInfo();
  auto answered = platform::WaitForAnswer(request);
  co_await answered;
  if (request.HasFailed()) {
    engine::Log::Error("更新情報取得失敗");
    co_return;
  }
  appUpdateInfo = request.Result();
}

void TitleManager::OpenUpdateInducution(const AppUpdateDto& dto) {
  if (engine::Label* text = updateInductionText.Get()) {
    text->SetText(PlaceholderText::Fill(Localization::GetText("update_request_text"),
                                        dto.store_ver.value_or("")));
  }
  if (engine::GameObject* closeButton = updateInductionCloseButton.Get())
    closeButton->SetActive(!dto.force);
  if (Dialog* dialog = updateInductionDialog.Get()) dialog->Open(true);
}

void TitleManager::OnClickUpdateButton() { StartRoutine(StartImmediateUpdate()); }

engine::Task<> TitleManager::StartImmediateUpdate() {
  if (!appUpdateManager || !appUpdateInfo) {
    engine::Log::Error("更新情報取得失敗");
    co_return;
  }
  const platform::AsyncOperation<platform::AppUpdateOutcome> update =
      appUpdateManager->StartUpdate(*appUpdateInfo, {platform::AppUpdateType::Immediate, false});
  auto ended = platform::WaitForAnswer(update);
  co_await ended;
  LoadingManager::OpenOverlay(kLoadingTimeOut);
  try {
    auto read = GetAndroidUpdateInfo();
    co_await read;
  } catch (...) {
    LoadingManager::CloseOverlay();  // the scene is being left: the overlay must not outlive it
    throw;
  }
  LoadingManager::CloseOverlay();
}

}  // namespace Orvessa::Title
