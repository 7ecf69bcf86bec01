// The asset index: names, never paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Each test gets its own directory tree: dir holds secret.json, and root, the folder given to
// Assets, lies one level below it. The test name in the path keeps tests of this fixture apart.
class AssetsTest : public ::testing::Test {
protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("orvessa-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::path root = dir / "assets";
  LogCapture log;

  void SetUp() override {
    // An ofstream does not create folders, so these come first; they also create dir itself.
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "ui");
    Write(dir / "secret.json", R"({"password": "hunter2"})");
    Write(root / "config" / "Url.json", R"({"server": "http://127.0.0.1"})");
    Write(root / "config" / "Broken.json", "{not json");
    Write(root / "ui" / "placeholders.json",
          R"({"placeholders": {"button": {"size": [200, 80], "color": "#3366FF", "shape": "round"}},
              "tones": {"se_dialog": {"hz": 880, "seconds": 0.15}}})");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it.
    std::ofstream(file) << text;
  }
};

TEST_F(AssetsTest, NamesFindFilesAnywhereUnderTheRoot) {
  const Assets assets(root);
  const auto url = assets.Json("Url");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ((*url)["server"], "http://127.0.0.1");
  // Sprites and clips have no files of their own here; their names are keys inside
  // placeholders.json, and the sprite's width is the first number of size.
  const SpritePtr button = assets.FindSprite("button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->width, 200.0f);
  ASSERT_NE(assets.FindClip("se_dialog"), nullptr);
  EXPECT_FLOAT_EQ(assets.FindClip("se_dialog")->lengthSeconds, 0.15f);
}

TEST_F(AssetsTest, PathsAndUnknownNamesResolveToNothing) {
  const Assets assets(root);
  const std::string outside = (dir / "secret").string();
  // From root, "../secret" leads to the existing secret.json, and from config "../../secret" does,
  // so a file being there is not enough. "config/Url" and "Url.json" fail too: a name carries no
  // folder and no extension.
  const std::string names[] = {"../secret",  "../../secret", outside, outside + ".json",
                               "config/Url", "Url.json",     ""};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(assets.Json(name).has_value());
    EXPECT_FALSE(assets.Has(AssetKind::Json, name));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Asset not found: configuration \"" + name + "\""));
  }
  // Sprites and raw reads follow the same rule as parsed JSON.
  EXPECT_EQ(assets.FindSprite("../ui/placeholders"), nullptr);
  EXPECT_FALSE(assets.ReadFile(AssetKind::Json, "../secret").has_value());
}

TEST_F(AssetsTest, AFileThatIsNotJsonGivesNothingAndALogLine) {
  const Assets assets(root);
  // The name is found here, so the log line differs from the one for an unknown asset.
  EXPECT_FALSE(assets.Json("Broken").has_value());
  EXPECT_TRUE(log.Contains("Asset is not valid JSON: configuration \"Broken\""));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The standard dialog controllers ship with the game's assets, each with the three states a
// dialog plays, Open and Close ending at normalised time 1.
TEST(GameAssetsTest, TheDialogControllersResolveWithTheirThreeStates) {
  const Assets assets(Assets::DefaultRoot());
  const char* const names[] = {
      "Dialog A",         "Dialog B", "LevelUpDialog", "ResultDialog",   "LoginBonusDialog",
      "StageClearDialog", "PopUp",    "ReadyDialog",   "Loading Dialog", "Spin Dialog"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto json = assets.Json(name);
    ASSERT_TRUE(json.has_value());
    const auto controller = AnimatorController::FromJson(name, *json);
    ASSERT_TRUE(controller.has_value());
    for (const char* state : {"Idle", "Open", "Close"})
      EXPECT_NE(controller->FindState(state), nullptr) << state;
    // Progress is time over clip length, so Open needs a length above zero. A looping Close would
    // start again instead of holding its closed pose.
    EXPECT_GT(controller->FindState("Open")->clip->length, 0.0f);
    EXPECT_FALSE(controller->FindState("Close")->clip->loop);
  }
}

}  // namespace
}  // namespace engine
