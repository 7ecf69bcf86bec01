/*
 * Checks the static SaveData accessors against an in-memory settings store, reading the raw
 * entries beside the accessors' results. Two tables pair each setting's key with its reader and
 * writer, and the loops run one rule over all rows; the other tests cover the sealed credential,
 * the numbered item keys and user registration. The accessors take no store as an argument and
 * reach the one of the running headless engine, so the fixture has to exist before any of them is
 * called. Flush counts are compared with the count before the call, since they add up within a
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/settings/MemorySettingsStore.h"
#include "engine/testing/Headless.h"
#include "foundation/data/SaveData.h"
#include "platform/system/DeviceKeystore.h"

namespace {

class SaveDataTest : public ::testing::Test {
protected:
  // A dynamic_cast to a reference throws std::bad_cast if the headless engine holds another kind
  // of store, so a test cannot go on with the wrong one.
  engine::MemorySettingsStore& Store() {
    return dynamic_cast<engine::MemorySettingsStore&>(m_Headless.GetSettings());
  }

  engine::testing::Headless m_Headless;
};

// Every integer and yes/no setting: its key, its default, and its accessors.
struct NumberSetting {
  const char* name;
  const char* key;
  // What read must give while the store has no entry under the key.
  int defaultValue;
  // Set for accessors that work with bool. Their reader gives only 0 or 1, and their writer turns
  // any number other than 0 into yes.
  bool isYesNo;
  std::function<int()> read;
  std::function<void(int)> write;  // null for a read-only setting
};

// The keys are spelled out here and not taken from SaveData, so a key changed there fails the
// tests. Under a changed key, values that devices already hold would read as defaults. A new
// setting needs a row here to be covered by the loops.
const NumberSetting kNumberSettings[] = {
    {"TermsOfServiceVersion", "AagzD1L8Qd5wsTQP", 1, false,
     [] { return SaveData::TermsOfServiceVersion(); }, nullptr},
    {"AcceptedTerms", "SMgp2Wv4AcJarciv", 0, true, [] { return int{SaveData::AcceptedTerms()}; },
     [](int v) { SaveData::SetAcceptedTerms(v != 0); }},
    {"LastNewsId", "YZt8QaJkvY4f3I72", 0, false, [] { return SaveData::LastNewsId(); },
     [](int v) { SaveData::SetLastNewsId(v); }},
    {"SkillAutoUseModeSave", "Z5fizDHt3sbZQh9v", 1, true,
     [] { return int{SaveData::SkillAutoUseModeSave()}; },
     [](int v) { SaveData::SetSkillAutoUseModeSave(v != 0); }},
    {"SkillAutoUseTutorialEndSave", "pvctWWXVhCGRt7ZC", 0, true,
     [] { return int{SaveData::SkillAutoUseTutorialEndSave()}; },
     [](int v) { SaveData::SetSkillAutoUseTutorialEndSave(v != 0); }},
    {"PlayCount", "sC6HYwcpTD9wWqvLe2f9", 0, false, [] { return SaveData::PlayCount(); },
     [](int v) { SaveData::SetPlayCount(v); }},
    {"ResultTimeScale", "vQDKybgjAmidBMc6", 1, false, [] { return SaveData::ResultTimeScale(); },
     [](int v) { SaveData::SetResultTimeScale(v); }},
    {"ShowOfferDialogPercent", "V3Mx26eBUgBD5EzZ", 0, false,
     [] { return SaveData::ShowOfferDialogPercent(); },
     [](int v) { SaveData::SetShowOfferDialogPercent(v); }},
    {"IconTutotrialOnOff", "5eh2dKtajifDhrY", 0, true,
     [] { return int{SaveData::IconTutotrialOnOff()}; },
     [](int v) { SaveData::SetIconTutotrialOnOff(v != 0); }},
    {"NameTutorialOnOff", "MxFeQ6dW4PMAvrx", 0, true,
     [] { return int{SaveData::NameTutorialOnOff()}; },
     [](int v) { SaveData::SetNameTutorialOnOff(v != 0); }},
    {"CoinUseInductionCount", "4EAyU9MdHKN6NuxN", 7, false,
     [] { return SaveData::CoinUseInductionCount(); },
     [](int v) { SaveData::SetCoinUseInductionCount(v); }},
    {"CardNumSave", "bM5AJ7EBbCtfh4K", 1, false, [] { return SaveData::CardNumSave(); },
     [](int v) { SaveData::SetCardNumSave(v); }},
};

// The text counterpart of NumberSetting. It has no default field, because the defaults differ:
// three texts start empty and the terms start with a built-in text.
struct TextSetting {
  const char* name;
  const char* key;
  std::function<std::string()> read;
  std::function<void(std::string_view)> write;
  bool isSealed = false;  // a credential: the store holds it sealed, never in the clear
};

// GenerateId is the one sealed row, so for it the test looks at the form of the stored text and
// not for the value itself.
const TextSetting kTextSettings[] = {
    {"GenerateId", "gT8DFuZuKA9NtNYh", [] { return SaveData::GenerateId(); },
     [](std::string_view v) { SaveData::SetGenerateId(v); }, true},
    {"PublicId", "cEl2oST3RNqZXCJF", [] { return SaveData::PublicId(); },
     [](std::string_view v) { SaveData::SetPublicId(v); }, false},
    {"TransferId", "DF0ylhOZodAv5cSU", [] { return SaveData::TransferId(); },
     [](std::string_view v) { SaveData::SetTransferId(v); }, false},
    {"TermsOfService", "bJTw6snO3fAnncbh", [] { return SaveData::TermsOfService(); },
     [](std::string_view v) { SaveData::SetTermsOfService(v); }, false},
};

TEST_F(SaveDataTest, AFreshInstallReadsEveryDefault) {
  for (const auto& setting : kNumberSettings) {
    EXPECT_EQ(setting.read(), setting.defaultValue) << setting.name;
  }
  EXPECT_EQ(SaveData::GenerateId(), "");
  EXPECT_EQ(SaveData::PublicId(), "");
  EXPECT_EQ(SaveData::TransferId(), "");
  EXPECT_EQ(SaveData::TermsOfService(), SaveData::DefaultTermsOfService);
  EXPECT_FALSE(SaveData::IsUserRegistered());
  EXPECT_EQ(SaveData::GetItemDescription(0), 0);
  // Reading never writes.
  for (const auto& setting : kNumberSettings) {
    EXPECT_FALSE(Store().HasKey(setting.key)) << setting.name;
  }
}

TEST_F(SaveDataTest, EverySetterWritesItsOwnKeyAndFlushes) {
  for (const auto& setting : kNumberSettings) {
    // A std::function made from nullptr tests false, and calling it would throw. This skips
    // TermsOfServiceVersion, which has no setter.
    if (!setting.write) {
      continue;
    }
    const int flushes = Store().FlushCount();
    // The value must differ from the default, or the read below would pass even if nothing had
    // been written. A yes/no setting flips, so SkillAutoUseModeSave goes from 1 to 0; a number
    // moves up by five, so CoinUseInductionCount goes from 7 to 12.
    const int value = setting.isYesNo ? 1 - setting.defaultValue : setting.defaultValue + 5;
    setting.write(value);
    EXPECT_EQ(Store().GetInt(setting.key, -1), value) << setting.name;
    EXPECT_EQ(setting.read(), value) << setting.name;
    // Exactly one more flush: none would leave the change unflushed, and two would mean needless
    // work on each setter call.
    EXPECT_EQ(Store().FlushCount(), flushes + 1) << setting.name;
  }
  for (const auto& setting : kTextSettings) {
    const int flushes = Store().FlushCount();
    // The leading character takes several bytes in UTF-8, so the round trip, sealing included, is
    // checked with more than ASCII.
    const std::string value = "値 " + std::string(setting.name);
    setting.write(value);
    if (setting.isSealed) {
      EXPECT_TRUE(platform::DeviceKeystore::IsSealed(Store().GetString(setting.key)));
      // A sealed mark alone would not be enough: the plain value must not appear anywhere inside
      // the stored text.
      EXPECT_EQ(Store().GetString(setting.key).find(value), std::string::npos) << setting.name;
    } else {
      EXPECT_EQ(Store().GetString(setting.key), value) << setting.name;
    }
    EXPECT_EQ(setting.read(), "値 " + std::string(setting.name)) << setting.name;
    EXPECT_EQ(Store().FlushCount(), flushes + 1) << setting.name;
  }
}

TEST_F(SaveDataTest, YesNoSettingsReadYesOnlyForExactlyOne) {
  for (const auto& setting : kNumberSettings) {
    if (!setting.isYesNo) {
      continue;
    }
    // These go straight into the store because the setters can write only 0 and 1. A stored 2 or
    // -1 reads as no and does not fall back to the default, which SkillAutoUseModeSave shows, as
    // its default is yes.
    for (const int stored : {2, -1, 0}) {
      Store().SetInt(setting.key, stored);
      EXPECT_EQ(setting.read(), 0) << setting.name << " holding " << stored;
    }
    Store().SetInt(setting.key, 1);
    EXPECT_EQ(setting.read(), 1) << setting.name;
  }
}

TEST_F(SaveDataTest, ACredentialKeptPlainlyByAnOlderStoreIsReadAndSealedFromThenOn) {
  Store().SetString(SaveData::GenerateIdKey, "plain-credential");
  // The one read in these tests that also writes: it returns the plain text and puts the sealed
  // form in its place. The second read below then goes through the sealed form and must give the
  // same text.
  EXPECT_EQ(SaveData::GenerateId(), "plain-credential");
  EXPECT_TRUE(platform::DeviceKeystore::IsSealed(Store().GetString(SaveData::GenerateIdKey)));
  EXPECT_EQ(SaveData::GenerateId(), "plain-credential");
}

TEST_F(SaveDataTest, ACredentialSealedUnderAnotherKeyReadsAsNoneWithALogLine) {
  // A second keystore with a key of its own. What it seals counts as sealed but does not open on
  // the fixture's device, so the reader gives the empty text and logs an error instead of
  // returning the sealed characters.
  platform::DeviceKeystore other;
  Store().SetString(SaveData::GenerateIdKey, other.Seal("someone-elses"));
  EXPECT_EQ(SaveData::GenerateId(), "");
  EXPECT_FALSE(SaveData::IsUserRegistered());
  EXPECT_TRUE(m_Headless.Log().Contains(
      engine::LogLevel::Error,
      "SaveData: the account credential does not open with this device's key"));
}

TEST_F(SaveDataTest, TheDefaultTermsHoldOnePlaceForTheAppName) {
  const std::string_view terms = SaveData::DefaultTermsOfService;
  const auto first = terms.find("{0}");
  // Has to end the test on a miss: npos + 1 wraps round to 0, and the next search would start over
  // from the beginning.
  ASSERT_NE(first, std::string_view::npos);
  EXPECT_EQ(terms.find("{0}", first + 1), std::string_view::npos);
  for (const char* article : {"第1条", "第5条", "第9条"}) {
    EXPECT_NE(terms.find(article), std::string_view::npos) << article;
  }
}

// The item number is appended to the key after an underscore, so item 3 has its own entry and item
// 4 still reads 0. Unlike the setters in the tables this one does not flush, so the caller or a
// later setter has to.
TEST_F(SaveDataTest, ItemDescriptionWritesItsNumberedKeyWithoutFlushing) {
  const int flushes = Store().FlushCount();
  SaveData::SetItemDescription(3);
  EXPECT_EQ(Store().GetInt("KH5nAZiuvCMEp2KM_3", 0), 1);
  EXPECT_EQ(SaveData::GetItemDescription(3), 1);
  EXPECT_EQ(SaveData::GetItemDescription(4), 0);
  EXPECT_EQ(Store().FlushCount(), flushes);
}

TEST_F(SaveDataTest, RegisterUserStoresBothIdsWithOneFlush) {
  const int flushes = Store().FlushCount();
  SaveData::RegisterUser("generate-1", "public-1");
  // The two single setters would flush twice; here both ids go out together in one flush.
  EXPECT_EQ(Store().FlushCount(), flushes + 1);
  EXPECT_EQ(SaveData::GenerateId(), "generate-1");
  EXPECT_EQ(SaveData::PublicId(), "public-1");
  EXPECT_TRUE(SaveData::IsUserRegistered());

  // Forgetting a moved account: no ids leave both texts empty.
  SaveData::RegisterUser(std::nullopt, std::nullopt);
  // The fallback "absent" tells an empty entry from a missing one: the keys stay in the store with
  // empty texts. The empty credential is kept as it is, not in sealed form.
  EXPECT_EQ(Store().GetString("gT8DFuZuKA9NtNYh", "absent"), "");
  EXPECT_EQ(Store().GetString("cEl2oST3RNqZXCJF", "absent"), "");
  EXPECT_FALSE(SaveData::IsUserRegistered());
}

TEST_F(SaveDataTest, OneIdAloneIsNotARegistration) {
  SaveData::SetGenerateId("generate-1");
  EXPECT_FALSE(SaveData::IsUserRegistered());
  // An empty id counts as no id. It is cleared so that the last check sees the public id alone.
  SaveData::SetGenerateId("");
  SaveData::SetPublicId("public-1");
  EXPECT_FALSE(SaveData::IsUserRegistered());
}

}  // namespace
