/*
 * Logs in from the title with a chosen store answer and chosen update information in the server's
 * reply, and checks whether the update prompt appears and what it holds up. A table of cases runs
 * through one parameterised test, and single tests on the same fixture follow the update button, a
 * first registration and a scene change under an open prompt. The answers are set before the start
 * button is tapped, because the tap begins the flow that reads them.
 */
#include <optional>
#include <string>

#include "engine/ui/Label.h"
#include "foundation/localization/Localization.h"
#include "foundation/util/PlaceholderText.h"
#include "tests/title/TitleFixture.h"

namespace titletest {
namespace {

using platform::UpdateAvailability;

constexpr const char* kStoreVersion = "2.1.0";

// The store's answer and the login reply's update information, and what the player meets.
struct UpdateCase {
  const char* name;
  std::optional<UpdateAvailability> store;  // none: every read of the store fails
  std::optional<bool> serverForce;          // none: the reply carries no update information
  // Set on the title before the tap, as if the prompt had been shown earlier: it holds back an
  // optional prompt but not a forced one.
  bool hasShownUpdateInduction;
  bool isPromptShown;
  bool reachesHome;  // by itself, or after the optional prompt is closed
};

// The TEST_F tests below share this fixture but have no parameter, so they pass their own case to
// Arrange and must not call GetParam().
class UpdatePromptTest : public TitleTest, public ::testing::WithParamInterface<UpdateCase> {
protected:
  // Goes through Title(), so it may be called only while the title scene is loaded.
  Dialog& Prompt() { return *Title()->updateInductionDialog; }

  // A returning device on the title, the store and the server answering as the case says.
  void Arrange(const UpdateCase& c) {
    if (c.store) {
      m_Local.appUpdate.InfoAnswer().AnswerWith({*c.store, 210});
    } else {
      m_Local.appUpdate.InfoAnswer().FailWith("store unavailable");
    }
    if (c.serverForce) {
      Orvessa::AppUpdateDto update;
      update.force = *c.serverForce;
      update.store_ver = kStoreVersion;
      m_Loopback.server.WithState(
          [&](testserver::AccountStore& store) { testserver::SetAppUpdate(store, update); });
    }
    ReturningDevice();
    StartTitle();
    // The flag belongs to the title's manager, which exists only after StartTitle, so it is set
    // last.
    Title()->hasShownUpdateInduction = c.hasShownUpdateInduction;
  }
};

TEST_P(UpdatePromptTest, ThePromptShowsWhenStoreAndServerAgree) {
  const UpdateCase& c = GetParam();
  Arrange(c);
  TapStart();
  if (!c.isPromptShown) {
    bool wasShown = false;
    // The prompt is looked for on every poll, so one that opened and closed again on the way would
    // still be noticed. Title() comes first because the manager is gone once "Home" has replaced
    // the scene.
    ASSERT_TRUE(RunUntil([&] {
      if (Title() && Prompt().IsActive()) wasShown = true;
      return ActiveScene() == "Home";
    }));
    EXPECT_FALSE(wasShown);
    // The error line is expected exactly when the store read fails. For "StoreReadFailed" both
    // sides are true; for "ServerSendsNone" the store has a value and no line is found, so both
    // are false.
    EXPECT_EQ(!c.store, !ErrorStartingWith("更新情報取得失敗").empty());
    return;
  }
  ASSERT_TRUE(RunUntil([this] { return Prompt().IsOpenEnd(); }));
  EXPECT_EQ(Title()->updateInductionText->Text(),
            PlaceholderText::Fill(Localization::GetText("update_request_text"), kStoreVersion));
  // Each case that shows the prompt also sets serverForce, so the dereference holds. A forced
  // update (true) expects no close button, an optional one (false) expects it.
  EXPECT_EQ(Title()->updateInductionCloseButton->IsActiveSelf(), !*c.serverForce);
  EXPECT_FALSE(IsOverlayShown()) << "closed before the prompt opens";
  if (!c.reachesHome) {
    // The condition never holds, so this just lets up to 120 frames pass; its false result is
    // expected and ignored.
    RunUntil([] { return false; }, 120);
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_TRUE(Prompt().IsActive());
    EXPECT_TRUE(Title()->startButton->IsInteractable()) << "the flow has ended";
    return;
  }
  m_Headless.RunFrames(30);
  EXPECT_EQ(ActiveScene(), "Title") << "the login waits for the prompt";
  ASSERT_TRUE(Tap(DialogPath("UpdateInductionDialog", "CloseButton")));
  ASSERT_TRUE(RunUntilScene("Home"));
}

// The prompt needs an available update in the store and update information from the server.
// "OptionalAlreadyShown" goes straight to "Home", while "ForcedAlreadyShown" still stops at the
// prompt.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdatePromptTest,
    ::testing::Values(
        UpdateCase{"Forced", UpdateAvailability::Available, true, false, true, false},
        UpdateCase{"Optional", UpdateAvailability::Available, false, false, true, true},
        UpdateCase{"StoreHasNone", UpdateAvailability::NotAvailable, true, false, false, true},
        UpdateCase{"StoreUpdating", UpdateAvailability::InProgress, true, false, false, true},
        UpdateCase{"StoreReadFailed", std::nullopt, true, false, false, true},
        UpdateCase{"ServerSendsNone", UpdateAvailability::Available, std::nullopt, false, false,
                   true},
        UpdateCase{"OptionalAlreadyShown", UpdateAvailability::Available, false, true, false, true},
        UpdateCase{"ForcedAlreadyShown", UpdateAvailability::Available, true, true, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UpdatePromptTest, TheUpdateButtonStartsAnImmediateUpdateAndReadsTheStoreAgain) {
  Arrange({"Forced", UpdateAvailability::Available, true, false, true, false});
  TapStart();
  ASSERT_TRUE(RunUntil([this] { return Prompt().IsOpenEnd(); }));
  // The login has read the store once; the tap below must raise this to 2.
  ASSERT_EQ(m_Local.appUpdate.InfoRequestCount(), 1);

  ASSERT_TRUE(Tap(DialogPath("UpdateInductionDialog", "UpdateButton")));
  m_Headless.RunFrames(2);
  ASSERT_EQ(m_Local.appUpdate.Attempts().size(), 1u);
  const auto& attempt = m_Local.appUpdate.Attempts()[0];
  // The attempt must carry the same information the store answered with in Arrange, the 210
  // included.
  EXPECT_EQ(attempt.info, (platform::AppUpdateInfo{UpdateAvailability::Available, 210}));
  EXPECT_EQ(attempt.options.type, platform::AppUpdateType::Immediate);
  EXPECT_FALSE(attempt.options.allowAssetPackDeletion);
  // The player backed out: the information was read again and the prompt is still there.
  EXPECT_EQ(m_Local.appUpdate.InfoRequestCount(), 2);
  EXPECT_FALSE(IsOverlayShown());
  EXPECT_TRUE(Prompt().IsActive());

  ASSERT_TRUE(Tap(DialogPath("UpdateInductionDialog", "UpdateButton")));
  m_Headless.RunFrames(2);
  EXPECT_EQ(m_Local.appUpdate.Attempts().size(), 2u) << "a forced prompt can be used again";
}

TEST_F(UpdatePromptTest, AForcedUpdateAtRegistrationStoresNoIds) {
  m_Local.appUpdate.InfoAnswer().AnswerWith({UpdateAvailability::Available, 210});
  Orvessa::AppUpdateDto update;
  update.force = true;
  update.store_ver = kStoreVersion;
  m_Loopback.server.WithState(
      [&](testserver::AccountStore& store) { testserver::SetAppUpdate(store, update); });
  // Terms accepted but no ids on the device: the tap skips the terms dialog and registers a new
  // account, unlike the returning device of Arrange.
  SaveData::SetAcceptedTerms(true);
  StartTitle();
  TapStart();
  ASSERT_TRUE(RunUntil([this] { return Prompt().IsOpenEnd(); }));
  // The reply's account and master lists are cached, but the device stays unregistered, so the
  // next start after updating registers again.
  EXPECT_FALSE(GameData::UserDto()->generate_id.value_or("").empty());
  ASSERT_TRUE(GameData::MstLevelList().has_value());
  EXPECT_FALSE(GameData::MstLevelList()->empty());
  EXPECT_FALSE(SaveData::IsUserRegistered());
  EXPECT_EQ(AnalyticsCount("first_open"), 0);
  EXPECT_FALSE(Orvessa::GameManager::IsTutorial());
}

TEST_F(UpdatePromptTest, LeavingTheSceneEndsTheWaitOfAnOpenPrompt) {
  Arrange({"Optional", UpdateAvailability::Available, false, false, true, true});
  TapStart();
  ASSERT_TRUE(RunUntil([this] { return Prompt().IsOpenEnd(); }));
  // Starts the change from outside the login flow, which is still waiting for the prompt to close.
  Transitions().StartTransition("Home", true);
  ASSERT_TRUE(RunUntilScene("Home"));
  m_Headless.RunFrames(30);
  // Had the flow gone on when its prompt went away, it would have asked for "Home" again.
  EXPECT_EQ(m_Headless.Log().Count("Scene transition to 'Home': OpenStart"), 1u);
  EXPECT_FALSE(m_Headless.Log().Contains("実行中の遷移処理があります"));
  EXPECT_TRUE(m_Headless.Log().UnhandledTexts().empty());
}

}  // namespace
}  // namespace titletest
