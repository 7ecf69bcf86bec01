#pragma once
// Devices of one player against the local game server. A device is a headless run of the game
// over a settings store kept in its own SQLite file, so that a device can be shut down and
// started again with what it wrote (the app's restart), and two files are two devices. One
// device runs at a time, as one engine runs at a time; the server and the HTTP client outlive
// them all.
//
// A device starts in "Main" (loading overlay, scene transitions, the shared error manager with a
// dialog the test reads) with the deletion's load hook first, then goes to "Title" or "Home",
// each a bare screen with the account menu.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "engine/tasks/Scheduler.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/PlaceholderScenes.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "foundation/sound/SoundManager.h"
#include "server/ErrorManager.h"
#include "server/ErrorManagerObject.h"
#include "services/LocalNotification.h"
#include "tests/support/ErrorDialogProbe.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Tap.h"
#include "tests/support/TaskOutcome.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/TestServer.h"
#include "title/account/AccountDeletionManager.h"
#include "title/account/AccountMenu.h"
#include "title/account/DataTransferExecuteDialog.h"
#include "title/account/DataTransferProcessSelectDialog.h"
#include "title/account/DataTransferSettingDialog.h"
#include "title/account/DataTransferSettingSuccessDialog.h"
#include "title/account/DataTransferSuccessDialog.h"
#include "title/account/PasswordChangeDialog.h"

namespace accounttest {

using namespace Orvessa::Title;

// A new process: nothing of the previous run's static holders.
class Device : private testsupport::FreshGame {
public:
  Device(const std::filesystem::path& storeFile, const std::string& screen)
      : m_File(storeFile),
        m_Headless(engine::SqliteSettingsStore::Open(storeFile)),
        m_Ui(m_Headless.GetEngine(), testsupport::HeadlessGameParts()) {
    engine::SceneManager& scenes = m_Headless.GetScenes();
    scenes.AddAppLoadHook(engine::AppLoadPhase::AfterCodeLoad, [this] {
      m_KeysBeforeLoad = StoredKeys();
      AccountDeletionManagerBase::OnAppLoad();
      m_KeysAfterLoad = StoredKeys();
    });
    scenes.Register(MainScene::kName, [this](engine::World& world) { BuildMain(world); });
    for (const char* name : {PlaceholderScenes::kTitle, "Home"}) {
      scenes.Register(name, [name](engine::World& world) { BuildScreen(world, name); });
    }
    EXPECT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
    m_Headless.RunFrames(1);
    scenes.LoadSceneAsync(screen);
    m_Headless.RunFrames(2);
    EXPECT_EQ(scenes.ActiveSceneName(), screen);
  }

  // Settings of every kind the game keeps on the device, which a deletion must all take away.
  static std::vector<std::string> KnownKeys() {
    return {std::string(SaveData::GenerateIdKey),
            std::string(SaveData::PublicIdKey),
            std::string(SaveData::AcceptedTermsKey),
            std::string(SaveData::TransferIdKey),
            std::string(SaveData::PlayCountKey),
            std::string(Localization::LanguageKey),
            std::string(SoundManager::Volume::BgmKey),
            std::string(SoundManager::Mute::SeKey),
            Orvessa::LocalNotification::EnabledKey,
            "Login_8_24.FirstTime",
            std::string(AccountDeletionManagerBase::IsRequestedKey)};
  }
  // Stores one value under each of them but the deletion flag (the ids keep theirs), flushed.
  void StoreEveryKnownKey() {
    engine::SettingsStore& store = m_Headless.GetSettings();
    for (const std::string& key : KnownKeys()) {
      if (!store.HasKey(key) && key != AccountDeletionManagerBase::IsRequestedKey)
        store.SetInt(key, 1);
    }
    store.Flush();
  }
  std::vector<std::string> StoredKeys() {
    std::vector<std::string> stored;
    for (const std::string& key : KnownKeys()) {
      if (m_Headless.GetSettings().HasKey(key)) stored.push_back(key);
    }
    return stored;
  }
  // What the device keeps of an account: its two ids and the transfer ID.
  static std::vector<std::string> AccountIds() {
    return {SaveData::GenerateId(), SaveData::PublicId(), SaveData::TransferId()};
  }
  // The known keys the store held just before and just after the first load hook.
  const std::vector<std::string>& KeysBeforeLoad() const { return m_KeysBeforeLoad; }
  const std::vector<std::string>& KeysAfterLoad() const { return m_KeysAfterLoad; }
  // What another reader of the store's file finds there now: only what was flushed.
  std::int32_t FlushedInt(std::string_view key) {
    return engine::SqliteSettingsStore::Open(m_File)->GetInt(key, -1);
  }

  bool RunUntil(const std::function<bool()>& isDone, int maxFrames = 3000) {
    return testsupport::RunUntilAnswered(m_Headless, isDone, maxFrames, 2);
  }
  // Long enough for any dialog's open or close animation.
  void Settle() { m_Headless.RunFrames(60); }

  // A tap on a UI object by path, then the frame that delivers it.
  bool Tap(const std::string& path) { return testsupport::Tap(m_Headless, m_Ui, path); }
  // Focuses the field with a tap, then types the text into it.
  bool Type(const std::string& fieldPath, const std::string& text) {
    if (!m_Ui.Tap(fieldPath)) return false;
    m_Ui.QueueInput({engine::InputKind::TextInput, {}, 0, text});
    m_Headless.RunFrames(1);
    return true;
  }
  bool IsInteractable(const std::string& buttonPath) {
    engine::GameObject* object = m_Ui.FindUiObject(buttonPath);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->IsInteractable();
  }
  // What a field's label shows (the mask for a password field).
  std::string Shown(const std::string& fieldPath) {
    engine::GameObject* object = m_Ui.FindUiObject(fieldPath + "/Text");
    engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->Text() : "(no label)";
  }
  bool IsShown(const std::string& path) { return m_Ui.FindUiObject(path) != nullptr; }

  template <class T>
  T& Find() {
    T* found = m_Headless.GetWorld().FindObjectOfType<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  bool IsOpen(const DialogWrapper& dialog) { return dialog.IsActive(); }
  bool IsOverlayShown() { return Orvessa::LoadingManager::Instance()->loadingDialog->Opened(); }
  const std::string& ActiveScene() { return m_Headless.GetScenes().ActiveSceneName(); }

  engine::testing::Headless& Headless() { return m_Headless; }
  testsupport::ErrorDialogProbe& ErrorDialog() { return *m_ErrorDialog; }
  Orvessa::ErrorManager& Errors() { return *Orvessa::ErrorManager::Instance(); }

private:
  void BuildMain(engine::World& world) {
    MainScene::Build(world);
    SceneTransitionObjects::Build(world);
    m_ErrorDialog.emplace(ErrorManagerObject::Build(world));
  }

  static void BuildScreen(engine::World& world, const char* name) {
    engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
    canvas.AddComponent<PlaceholderScenes::PlaceholderScreen>(name);
    engine::GameObject& menu = SceneBuilding::MakeElement(
        canvas, "Menu", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {480, 400}});
    BuildAccountMenu(menu);
  }

  std::filesystem::path m_File;
  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui;
  std::optional<testsupport::ErrorDialogProbe> m_ErrorDialog;
  std::vector<std::string> m_KeysBeforeLoad;
  std::vector<std::string> m_KeysAfterLoad;
};

// Paths of the menu and the dialogs' controls.
inline std::string Menu(const std::string& button) { return "Canvas/Menu/" + button; }
inline std::string Panel(const std::string& dialog, const std::string& control) {
  return "Canvas/" + dialog + "/Root/Panel/" + control;
}
inline std::string DeletionPanel(const std::string& dialog, const std::string& control) {
  return "Canvas/AccountDeletionManager/" + dialog + "/Root/Panel/" + control;
}

class AccountTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  AccountTest() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_Dir = std::filesystem::temp_directory_path() /
            ("account_tests_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
             std::to_string(::getpid()));
    std::filesystem::create_directories(m_Dir);
  }
  ~AccountTest() override {
    device.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_Dir, ignored);
  }

  // The transfer ID with the password takes the account: no line that any account test wrote
  // shows one, neither a field or member left unmasked nor an ID a device held.
  void TearDown() override {
    NoteTransferId();
    for (const engine::LogLine& line : m_Log.Lines()) {
      EXPECT_FALSE(ShowsTransferId(line.text)) << line.text;
      for (const std::string& id : m_TransferIds)
        EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
    }
  }

  // Whether a log line shows a "takeover_id" form field or JSON member with a value in the clear.
  static bool ShowsTransferId(std::string_view text) {
    constexpr std::string_view kName = "takeover_id";
    for (std::size_t at = text.find(kName); at != std::string_view::npos;
         at = text.find(kName, at + 1)) {
      const std::string_view rest = text.substr(at + kName.size());
      if (!rest.starts_with(":***") && !rest.starts_with("\":\"***\"") &&
          !rest.starts_with("\":null"))
        return true;
    }
    return false;
  }

  // Shuts the running device down (if any) and starts the named one on the given screen.
  Device& Start(const std::string& name, const std::string& screen = "Title") {
    NoteTransferId();
    device.reset();
    device = std::make_unique<Device>(m_Dir / (name + ".db"), screen);
    return *device;
  }

  // A player the server knows, stored on the running device as its own.
  testserver::Account RegisterOnDevice() { return loopback.RegisterOnDevice(); }

  // Awaits a task on the running device.
  template <class T>
  std::shared_ptr<testsupport::Outcome<T>> Await(engine::Task<T> task) {
    auto out = testsupport::Start(std::move(task));
    EXPECT_TRUE(device->RunUntil([&] { return out->isDone; })) << "no reply from the local server";
    return out;
  }

  testsupport::LoopbackServer loopback;
  std::unique_ptr<Device> device;

private:
  // Keeps the running device's transfer ID, if it has one, for the check of the log.
  void NoteTransferId() {
    if (device && !SaveData::TransferId().empty()) m_TransferIds.push_back(SaveData::TransferId());
  }

  std::filesystem::path m_Dir;
  engine::LogCapture m_Log;  // every line of the test, whichever device wrote it
  std::vector<std::string> m_TransferIds;
};

}  // namespace accounttest
