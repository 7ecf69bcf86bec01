/*
 * Runs the static Localization functions against a small in-memory table on a headless engine,
 * then checks the texts, the stored language and what labels and images show. The fixture puts the
 * table into the assets, and a test sets the store or the device language before its first
 * Localization call, since that call settles the language. Labels and images register with
 * Localization when they are enabled or set, and a later language switch refills the registered
 * ones. The last test reads the game's own table instead of the small one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/LocalizationImage.h"
#include "foundation/localization/LocalizationLabel.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"

namespace {

// A small table: "close" in both languages, "only_jp" without an English text, "42" a row
// picked by number, and a duplicate "close" row that must never be read.
const char* kTable = R"({
  "_split": "\t",
  "_mainLanguage": "Japanese",
  "_languages": ["Japanese", "English"],
  "_keys": ["close", "only_jp", "42"],
  "_data": [
    {"key": "close", "values": ["閉じる", "Close"]},
    {"key": "only_jp", "values": ["日本語だけ"]},
    {"key": "42", "values": ["四十二", "Forty-two"]},
    {"key": "close", "values": ["二番目", "Second"]},
    {"key": "empty", "values": []}
  ]})";

// Localization finds its table under the asset name given here. nlohmann::json::parse throws on
// malformed text, so a slip in kTable stops every test of the fixture at construction instead of
// giving odd lookups.
std::unique_ptr<engine::Assets> TableAssets() {
  auto assets = std::make_unique<engine::Assets>();
  assets->AddJson("Localization", nlohmann::json::parse(kTable));
  return assets;
}

// GoogleTest builds a new fixture for each test, so the store and the world start anew.
// Localization itself is static and would outlive them. FreshGame is a base class, so it is
// constructed before the engine members and destroyed after them.
class LocalizationTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  engine::SettingsStore& Store() { return m_Headless.GetSettings(); }
  // In these tests 22 goes with Japanese and 10 with English, both as device language and as
  // stored language. Call this before the first Localization call of a test, because the language
  // is settled then and kept.
  void SetSystemLanguage(int language) {
    m_Headless.GetEngine().GetApplication().SetSystemLanguage(language);
  }
  engine::Label& MakeLabel(const char* name) {
    return m_Headless.GetWorld().CreateObject(name).AddComponent<engine::Label>();
  }

  engine::testing::Headless m_Headless;
  // Must stay below m_Headless: members are built in declaration order, and this one takes the
  // engine from it. In reverse, the presentation is destroyed while the engine still exists.
  engine::Presentation m_Ui{m_Headless.GetEngine(), engine::Presentation::Headless(TableAssets())};
};

TEST_F(LocalizationTest, AJapaneseDeviceStartsInJapanese) {
  SetSystemLanguage(22);
  EXPECT_EQ(Localization::Language(), 22);
  // The choice made from the device is also stored. The fallback -1 is no language number used
  // here, so a missing entry cannot pass for a stored one.
  EXPECT_EQ(Store().GetInt("Localization.Language", -1), 22);
  EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
  EXPECT_EQ(Localization::GetText("close"), "閉じる");
}

TEST_F(LocalizationTest, AnyOtherDeviceStartsInEnglish) {
  // 10 is the English device itself; 36 and 0 stand for languages that the table does not cover
  // and that also end at 10.
  for (const int systemLanguage : {10, 36, 0}) {
    Localization::Reset();
    // The first pass leaves 10 in the store, and a stored language wins over the device. Without
    // this line the later passes would get 10 from the store and would not test the device rule.
    Store().DeleteAll();
    SetSystemLanguage(systemLanguage);
    EXPECT_EQ(Localization::Language(), 10) << systemLanguage;
    EXPECT_EQ(Store().GetInt("Localization.Language", -1), 10) << systemLanguage;
    EXPECT_EQ(Localization::GetText("close"), "Close") << systemLanguage;
  }
}

TEST_F(LocalizationTest, AStoredLanguageWinsOverTheDevice) {
  Store().SetInt("Localization.Language", 10);
  SetSystemLanguage(22);
  EXPECT_EQ(Localization::Language(), 10);
  // Without an argument Initialize keeps to the stored language: the number 10 becomes the table's
  // language name "English", although the device says 22.
  Localization::Initialize();
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

// A lookup that finds nothing gives the empty text, not an error. English is column 1, and the row
// "only_jp" has one value, at index 0, so its English text is empty; in Japanese the same row
// gives its text. An unknown language name gives index 0, the same as Japanese, so the index alone
// does not tell whether a language exists.
TEST_F(LocalizationTest, TextLookupsNeverFail) {
  Localization::Initialize("English");
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"close", "Close"},  // the first row of a key counts
      {"only_jp", ""},     // no English text in the row
      {"missing", ""},     // no row at all
      {"empty", ""},       // a row without texts
      {"Close", ""},       // keys are case-sensitive
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Localization::GetText(c.key), c.text) << c.key;
  }
  Localization::Initialize("Japanese");
  EXPECT_EQ(Localization::GetText("only_jp"), "日本語だけ");
  // A language the table has no column for reads the first column.
  Localization::Initialize("French");
  EXPECT_EQ(Localization::GetText("close"), "閉じる");
  EXPECT_EQ(Localization::GetLanguageIndex("French"), 0);
  EXPECT_EQ(Localization::GetLanguageIndex("English"), 1);
}

// The result points to a row, or is null both for an unknown key and for a null table. "close" has
// two rows; values[1] is "Close" and not "Second", so the search stops at the first match. The
// ASSERT comes before the dereference because it ends the test on null.
TEST_F(LocalizationTest, KeyValueLookupTakesTheFirstRowOrNone) {
  const auto& data = Localization::Data();
  ASSERT_NE(Localization::GetKeyValue("close", &data), nullptr);
  EXPECT_EQ(Localization::GetKeyValue("close", &data)->values[1], "Close");
  EXPECT_EQ(Localization::GetKeyValue("missing", &data), nullptr);
  EXPECT_EQ(Localization::GetKeyValue("close", nullptr), nullptr);
}

TEST_F(LocalizationTest, TheLanguageSwitchRelabelsRegisteredLabelsButNotFetchedTexts) {
  SetSystemLanguage(22);
  Localization::Initialize();
  engine::Label& shown = MakeLabel("CloseLabel");
  auto& component = shown.GetGameObject().AddComponent<LocalizationLabel>();
  component.key = "close";
  // The key is set only after AddComponent, so switching the component off and on gives it an
  // enable with the key in place. That enable fills the label and registers it.
  component.SetEnabled(false);
  component.SetEnabled(true);
  EXPECT_EQ(shown.Text(), "閉じる");
  // A copy held by the caller is out of reach of the language switch. Code that keeps a fetched
  // text has to fetch it again after SetLanguage.
  const std::string fetched = Localization::GetText("close");

  // One call does three things that the next lines check: it stores the number, refills the
  // registered labels and changes what GetText gives.
  Localization::SetLanguage(10);
  EXPECT_EQ(Store().GetInt("Localization.Language", -1), 10);
  EXPECT_EQ(shown.Text(), "Close");
  EXPECT_EQ(fetched, "閉じる");
  EXPECT_EQ(Localization::GetText("close"), "Close");

  // A row without an English text shows the empty text, as GetText gives.
  component.key = "only_jp";
  component.SetEnabled(false);
  component.SetEnabled(true);
  EXPECT_EQ(shown.Text(), "");
}

TEST_F(LocalizationTest, ALabelIsRegisteredOnceAndChangeKeyReusesItsEntry) {
  Localization::Initialize("English");
  engine::Label& shown = MakeLabel("Label");
  auto& component = shown.GetGameObject().AddComponent<LocalizationLabel>();
  component.key = "close";
  // Each round is another enable of the same component. If every enable added an entry, the count
  // at the end would be above one.
  for (int i = 0; i < 3; ++i) {
    component.SetEnabled(false);
    component.SetEnabled(true);
  }
  // The number becomes the decimal text "42" as the key, and the label is refilled at once,
  // without another enable.
  component.ChangeKey(42);
  EXPECT_EQ(component.key, "42");
  EXPECT_EQ(shown.Text(), "Forty-two");
  // One entry: the switch fills the label once, with its latest key.
  Localization::Initialize("Japanese");
  EXPECT_EQ(shown.Text(), "四十二");
  EXPECT_EQ(Localization::RegisteredLabelCount(), 1u);
}

TEST_F(LocalizationTest, LabelsThatAreGoneAreDroppedAtTheNextRegistration) {
  Localization::Initialize("English");
  engine::Label& first = MakeLabel("First");
  Localization::SetLocalizationText("close", &first);
  first.GetGameObject().Destroy();
  // Destroy alone is not relied on: the frame lets the removal finish, and the reference to the
  // first label must not be used after it. The count of one below shows that registering the
  // second label dropped the first entry.
  m_Headless.RunFrames(1);
  engine::Label& second = MakeLabel("Second");
  Localization::SetLocalizationText("42", &second);
  EXPECT_EQ(second.Text(), "Forty-two");
  EXPECT_EQ(Localization::RegisteredLabelCount(), 1u);
  Localization::Initialize("Japanese");  // a gone label is passed over
  EXPECT_EQ(second.Text(), "四十二");
}

// An empty key leaves the label's own text alone. This differs from a key that has no text in the
// language, which sets the label to the empty text.
TEST_F(LocalizationTest, AnEmptyKeyRegistersNothing) {
  Localization::Initialize("English");
  engine::Label& shown = MakeLabel("Label");
  shown.SetText("as in the scene");
  Localization::SetLocalizationText("", &shown);
  EXPECT_EQ(shown.Text(), "as in the scene");
  EXPECT_EQ(Localization::RegisteredLabelCount(), 0u);
}

class LocalizationImageTest : public LocalizationTest {
protected:
  // Only the name is set. Each call makes a new sprite, so the tests keep the pointers and compare
  // the image's picture with them.
  engine::SpritePtr Sprite(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
  }
};

TEST_F(LocalizationImageTest, AnImageFollowsTheLanguageAndRegistersOnce) {
  Localization::Initialize("Japanese");
  auto& object = m_Headless.GetWorld().CreateObject("Logo");
  // The object stays inactive while it is put together, so the component is first enabled with its
  // picture list filled. The position in the list is the language column: 0 for Japanese, 1 for
  // English.
  object.SetActive(false);
  auto& image = object.AddComponent<engine::Image>();
  auto& localized = object.AddComponent<LocalizationImage>();
  const auto japanese = Sprite("logo_jp");
  const auto english = Sprite("logo_en");
  localized.imageList = {japanese, english};
  object.SetActive(true);
  EXPECT_EQ(image.GetSprite(), japanese);
  // A second enable must find the existing entry; the count stays at one.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(Localization::RegisteredImageCount(), 1u);

  Localization::SetLanguage(10);
  EXPECT_EQ(image.GetSprite(), english);

  // A language without a column leaves the picture as it is.
  Localization::Initialize("French");
  // Texts act differently here: for "French" they fall back to column 0, while the image keeps the
  // English picture.
  EXPECT_EQ(image.GetSprite(), english);
}

TEST_F(LocalizationImageTest, AShortPictureListKeepsThePictureAndLogsOnce) {
  Localization::Initialize("English");
  auto& object = m_Headless.GetWorld().CreateObject("Logo");
  object.SetActive(false);
  auto& image = object.AddComponent<engine::Image>();
  const auto before = Sprite("before");
  image.SetSprite(before);
  auto& localized = object.AddComponent<LocalizationImage>();
  // English asks for picture 1, but the list holds only picture 0. The image then keeps the sprite
  // it had, and the log names the object and the missing index.
  localized.imageList = {Sprite("logo_jp")};
  object.SetActive(true);
  // A second try at the same missing picture, after the one on activation. The log line must still
  // be there only once.
  localized.ChangeImage();
  EXPECT_EQ(image.GetSprite(), before);
  EXPECT_EQ(m_Headless.Log().Count("LocalizationImage: Logo has no picture 1"), 1u);
}

TEST_F(LocalizationImageTest, AnImageWithoutPicturesDoesNotRegister) {
  // The object is active, so the component is enabled while its picture list is still empty, and
  // it adds no entry.
  auto& object = m_Headless.GetWorld().CreateObject("Logo");
  object.AddComponent<engine::Image>();
  object.AddComponent<LocalizationImage>();
  EXPECT_EQ(Localization::RegisteredImageCount(), 0u);
}

// The shipped table: its columns are the two languages and every row has both texts.
TEST(LocalizationAssetTest, TheShippedTableHasBothLanguagesForEveryKey) {
  // Declared first so that it is destroyed last, after the presentation and the engine. The
  // fixture gets the same order from its base class.
  const testsupport::FreshGame fresh;
  engine::testing::Headless headless;
  engine::Presentation ui(headless.GetEngine(), testsupport::HeadlessGameParts());
  EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"Japanese", "English"}));
  std::set<std::string> keys;
  for (const auto& row : Localization::Data()) {
    // insert gives false in second when the key is already in the set, so a repeated key is
    // reported by name.
    EXPECT_TRUE(keys.insert(row.key).second) << "duplicate key " << row.key;
    // An ASSERT rather than an EXPECT: it ends the test before values[0] and values[1] are read
    // from a row that is too short.
    ASSERT_EQ(row.values.size(), 2u) << row.key;
    EXPECT_FALSE(row.values[0].empty()) << row.key;
    EXPECT_FALSE(row.values[1].empty()) << row.key;
  }
  // Lookups compare keys exactly and give an empty text for an unknown one, so a key renamed in
  // the table would show as a blank label. The spellings here have to match the table letter by
  // letter.
  for (const char* key : {"close", "go_to_next", "return_to_title", "error_comm", "error_comm_text",
                          "error_comm_text_return", "error_maintenance", "error_maintenance_text",
                          "error_maintenance_text_title", "item_1", "item_9", "skill_desctiption_1",
                          "skill_desctiption_9"}) {
    EXPECT_TRUE(keys.contains(key)) << key;
  }
  Localization::Initialize("English");
  EXPECT_EQ(Localization::GetText("close"), "Close");
}

}  // namespace
