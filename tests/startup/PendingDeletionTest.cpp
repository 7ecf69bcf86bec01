// A deletion the server confirmed but the device had not yet finished erasing: the next start
// erases the settings store before anything reads it, so the language is chosen afresh and the
// general settings ask for the first terms version.

#include "tests/startup/StartUpFixture.h"

#include "foundation/data/SaveData.h"
#include "title/account/AccountDeletionManagerBase.h"

namespace startuptest {
namespace {

using Orvessa::Title::AccountDeletionManagerBase;

struct PendingCase {
  const char* name;
  int storedFlag;  // under "AccountDeletionManager.IsRequested"
  bool isErased;
};

class PendingDeletionTest : public StartUpTest,
                            public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingDeletionTest, ErasesTheStoreBeforeTheStartUpReadsIt) {
  engine::SettingsStore& settings = h.GetSettings();
  settings.SetInt(AccountDeletionManagerBase::IsRequestedKey, GetParam().storedFlag);
  settings.SetInt(Localization::LanguageKey, Localization::English);
  settings.SetInt(SaveData::TermsOfServiceVersionKey, 3);
  settings.SetString(SaveData::GenerateIdKey, "old-account");
  h.GetEngine().GetApplication().SetSystemLanguage(Localization::Japanese);

  Start();
  ASSERT_TRUE(Pump([&] { return HasRequested("GetGeneralList"); }));
  const bool isErased = GetParam().isErased;
  EXPECT_EQ(settings.GetInt(Localization::LanguageKey),
            isErased ? Localization::Japanese : Localization::English);
  EXPECT_EQ(
      loopback.server.LastRequest()->fields,
      (std::vector<std::pair<std::string, std::string>>{{"legal_ver", isErased ? "1" : "3"}}));
  EXPECT_EQ(settings.HasKey(SaveData::GenerateIdKey), !isErased);
  EXPECT_EQ(settings.HasKey(AccountDeletionManagerBase::IsRequestedKey), !isErased);
  ASSERT_TRUE(Pump([&] { return ActiveScene() == "Title"; }));
}

INSTANTIATE_TEST_SUITE_P(Flags, PendingDeletionTest,
                         ::testing::Values(PendingCase{"Requested", 1, true},
                                           PendingCase{"NotRequested", 0, false},
                                           PendingCase{"NotExactlyOne", 2, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace startuptest
