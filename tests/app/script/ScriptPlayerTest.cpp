// The script player on the headless engine: each step against a small UI and scene list, on
// the virtual clock, so a wait of two minutes takes a blink.

#include "app/script/PlayerSteps.h"
#include "app/script/ScriptPlayer.h"
#include "app/script/ScriptReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "foundation/dialog/Dialog.h"
#include "tests/support/FreshGame.h"

namespace Orvessa::Script {
namespace {

// The dialogs' shared queue is one of the game's static holders: fresh for each test.
class ScriptPlayerTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  engine::testing::Headless h;
  engine::Presentation ui{h.GetEngine(), engine::Presentation::Headless()};
  engine::GameObject& canvas = MakeCanvas();
  ScriptPlayer* player = nullptr;
  int clicks = 0;

  engine::GameObject& MakeCanvas() {
    engine::GameObject& root = h.GetWorld().CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>().SetReferenceResolution({720, 1280});
    return root;
  }

  engine::GameObject& MakeElement(const std::string& name, engine::GameObject& parent,
                                  engine::Vector2 position, engine::Vector2 size = {200, 80}) {
    engine::GameObject& object = h.GetWorld().CreateObject(name, &parent);
    object.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, position, size);
    object.AddComponent<engine::Image>();
    return object;
  }

  engine::Label& AddLabel(engine::GameObject& parent, const std::string& text) {
    engine::GameObject& object = h.GetWorld().CreateObject("Text", &parent);
    object.AddComponent<engine::RectTransform>().Stretch();
    engine::Label& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    return label;
  }

  engine::Button& MakeButton(const std::string& name, const std::string& label,
                             engine::Vector2 position = {}, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = MakeElement(name, parent ? *parent : canvas, position);
    AddLabel(object, label);
    auto& button = object.AddComponent<engine::Button>();
    button.OnClick().AddListener([this] { ++clicks; });
    return button;
  }

  void Play(const std::string& text, std::function<bool()> isWaitingOnServer = {}) {
    ScriptRead read = ReadScript(text, PlayerSteps(), "walk.txt");
    ASSERT_EQ(read.error, "");
    player =
        &h.GetEngine().AddSystem<ScriptPlayer>(engine::FramePhase::Input, std::move(read.script),
                                               h.GetEngine(), ui, std::move(isWaitingOnServer));
  }

  // Frames until the player has quit the game (false: not within `maxFrames`).
  bool RunToEnd(int maxFrames = 10000) {
    return h.RunUntil([this] { return h.GetEngine().GetApplication().IsQuitRequested(); },
                      maxFrames);
  }

  double Now() { return h.GetTime().UnscaledTimeSinceStart(); }
};

TEST_F(ScriptPlayerTest, TapsAFieldTypesIntoItAndTapsAButtonByItsLabel) {
  engine::GameObject& fieldObject = MakeElement("NameField", canvas, {0, 200}, {300, 60});
  auto& field = fieldObject.AddComponent<engine::InputField>();
  field.SetTextComponent(&AddLabel(fieldObject, ""));
  MakeButton("OkButton", "決定", {0, -200});

  Play("tap NameField\ntype Alice\ntap 決定\n");
  ASSERT_TRUE(RunToEnd(100));
  h.RunFrames(1);  // the last tap goes in
  EXPECT_EQ(field.Text(), "Alice");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

TEST_F(ScriptPlayerTest, TypeWithoutAFocusedFieldFails) {
  Play("type Alice\n");
  ASSERT_TRUE(RunToEnd(10));
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitFailed);
  EXPECT_TRUE(h.Log().Contains(
      engine::LogLevel::Error,
      "Script failed: walk.txt line 1 (type Alice): no text field has focus (tap one first)"));
}

TEST_F(ScriptPlayerTest, TapWaitsForTheControlToBecomeTappable) {
  engine::Button& later = MakeButton("LaterButton", "Later");
  later.GetGameObject().SetActive(false);
  Play("tap LaterButton\n");
  h.RunFrames(300);  // five seconds
  EXPECT_FALSE(h.GetEngine().GetApplication().IsQuitRequested());
  later.GetGameObject().SetActive(true);
  ASSERT_TRUE(RunToEnd(5));
  h.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

// A shown text is copied off the screen and entered elsewhere, as a player types out a transfer
// ID: of two objects of that name only the shown one counts.
TEST_F(ScriptPlayerTest, CopyKeepsAShownTextAndPasteEntersItIntoTheFocusedField) {
  engine::GameObject& hidden = MakeElement("IdText", canvas, {0, 400});
  AddLabel(hidden, "OLD-ID").GetGameObject().SetName("IdText");
  hidden.SetActive(false);
  engine::GameObject& shown = MakeElement("IdBox", canvas, {0, 300});
  shown.AddComponent<engine::InputField>().SetText("K7Q2MZ");
  shown.SetName("IdText");
  engine::GameObject& fieldObject = MakeElement("IdField", canvas, {0, -200}, {300, 60});
  auto& field = fieldObject.AddComponent<engine::InputField>();
  field.SetTextComponent(&AddLabel(fieldObject, ""));

  Play("copy IdText\ntap IdField\npaste\n");
  ASSERT_TRUE(RunToEnd(100));
  h.RunFrames(1);
  EXPECT_EQ(field.Text(), "K7Q2MZ");
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

// Escape is the device's back key: down for the one frame after the step.
TEST_F(ScriptPlayerTest, PressEscapeIsTheBackKeyForOneFrame) {
  int backFrames = 0;
  struct BackWatcher final : engine::Component {
    explicit BackWatcher(int& count) : m_Count(count) {}
    void Update() override {
      if (engine::Presentation::Current().GetEvents().WasBackPressed()) ++m_Count;
    }
    int& m_Count;
  };
  canvas.AddComponent<BackWatcher>(backFrames);
  Play("press Escape\nwait 1\n");
  ASSERT_TRUE(RunToEnd(100));
  EXPECT_EQ(backFrames, 1);
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

// A control under something that catches the tap first is not tappable: the tap would not
// reach it. The failure names what could be tapped, after ten seconds of game time.
TEST_F(ScriptPlayerTest, TapFailsAfterTenSecondsListingWhatWasTappable) {
  MakeButton("BehindButton", "Behind");
  engine::GameObject& cover = MakeElement("Backdrop", canvas, {}, {720, 1280});
  engine::GameObject& okObject = MakeElement("OkButton", cover, {0, -300});
  AddLabel(okObject, "OK");
  okObject.AddComponent<engine::Button>();
  MakeElement("Unlabelled", cover, {0, 300}).AddComponent<engine::Button>();
  MakeButton("OffButton", "Off", {0, 500}).SetInteractable(false);

  Play("tap Behind\n");
  const double start = Now();
  ASSERT_TRUE(RunToEnd(1000));
  EXPECT_NEAR(Now() - start, 10.0, 0.1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitFailed);
  EXPECT_TRUE(h.Log().Contains(
      engine::LogLevel::Error,
      "Script failed: walk.txt line 1 (tap Behind): no active, interactable control named or "
      "labelled \"Behind\" in 10 s; tappable: \"OK\" (OkButton), Unlabelled"));
}

// Headless, game time runs far ahead of a reply: the frames spent waiting on the server do not
// count against a step's limit, while a plain `wait` still lets its game time pass.
TEST_F(ScriptPlayerTest, TimeWaitingOnTheServerDoesNotCountAgainstAStepsLimit) {
  bool isWaiting = true;
  Play("tap Later\n", [&isWaiting] { return isWaiting; });
  const double start = Now();
  h.RunFrames(60 * 30);  // half a minute of a reply that has not come
  EXPECT_FALSE(h.GetEngine().GetApplication().IsQuitRequested());
  isWaiting = false;
  ASSERT_TRUE(RunToEnd(1000));
  EXPECT_NEAR(Now() - start, 40.0, 0.1);
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitFailed);
}

TEST_F(ScriptPlayerTest, WaitLetsItsGameTimePassWhileTheServerIsBusy) {
  Play("wait 2\n", [] { return true; });
  const double start = Now();
  ASSERT_TRUE(RunToEnd(1000));
  EXPECT_NEAR(Now() - start, 2.0, 0.1);
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

// Several controls answer to "OK": the one in the top-most open dialog is tapped, wherever the
// others stand in the scene; each dialog's OK closes it, so the next tap takes the next one down.
TEST_F(ScriptPlayerTest, TapTakesTheTopmostOpenDialogsControlFirst) {
  std::vector<std::string> tapped;
  auto makeOk = [&](const std::string& owner, engine::Vector2 position, engine::GameObject* root) {
    MakeButton(owner + "Ok", "OK", position, root).OnClick().AddListener([&tapped, owner, root] {
      tapped.push_back(owner);
      if (root) root->SetActive(false);
    });
  };
  auto makeDialog = [&](const std::string& name, engine::Vector2 position) {
    engine::GameObject& object = h.GetWorld().CreateObject(name, &canvas);
    object.AddComponent<engine::RectTransform>().Stretch();
    engine::GameObject& root = h.GetWorld().CreateObject("Root", &object);
    root.AddComponent<engine::RectTransform>().Stretch();
    object.AddComponent<Dialog>().root = &root;
    makeOk(name, position, &root);
  };
  makeOk("Scene", {0, 0}, nullptr);
  makeDialog("Lower", {-200, 400});
  makeDialog("Upper", {200, -400});

  Play("tap OK\ntap OK\ntap OK\n");
  ASSERT_TRUE(RunToEnd(10));
  h.RunFrames(1);
  EXPECT_EQ(tapped, (std::vector<std::string>{"Upper", "Lower", "Scene"}));
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

TEST_F(ScriptPlayerTest, WaitLetsThatMuchGameTimePass) {
  Play("wait 2.5\n");
  const double start = Now();
  ASSERT_TRUE(RunToEnd());
  EXPECT_NEAR(Now() - start, 2.5, 1.0 / 30);
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

// A wait-log sees the lines written since the step before it started, no earlier ones.
TEST_F(ScriptPlayerTest, WaitLogSeesNoLineWrittenBeforeThePreviousStep) {
  Play("wait 1\nwait 1\nwait-log server ready\n");
  engine::Log::Info("server ready: too early");
  ASSERT_TRUE(h.RunUntil(
      [this] { return h.Log().Contains("Script: walk.txt line 3 (wait-log server ready)"); }, 200));
  h.RunFrames(30);
  EXPECT_FALSE(h.GetEngine().GetApplication().IsQuitRequested());
  engine::Log::Info("the server ready at last");
  ASSERT_TRUE(RunToEnd(2));
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

// The game may write the awaited line in the very frame that ends the step before, so a line of
// that step's run counts; but a line an earlier wait-log found is used up.
TEST_F(ScriptPlayerTest, WaitLogSeesALineOfThePreviousStepsRunAndTakesEachLineOnce) {
  Play("wait 1\nwait-log server ready\nwait-log server ready\nwait-log server ready\n");
  engine::Log::Info("server ready: while the wait ran");
  ASSERT_TRUE(h.RunUntil(
      [this] { return h.Log().Contains("Script: walk.txt line 3 (wait-log server ready)"); }, 100));
  engine::Log::Info("server ready: a second time");
  ASSERT_TRUE(h.RunUntil(
      [this] { return h.Log().Contains("Script: walk.txt line 4 (wait-log server ready)"); }, 3));
  h.RunFrames(30);
  EXPECT_FALSE(h.GetEngine().GetApplication().IsQuitRequested())
      << "the line the step before found does not end this one";
  engine::Log::Info("server ready: a third time");
  ASSERT_TRUE(RunToEnd(2));
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

TEST_F(ScriptPlayerTest, WaitLogFailsAfterTwoMinutes) {
  Play("wait-log never\n");
  const double start = Now();
  ASSERT_TRUE(RunToEnd(8000));
  EXPECT_NEAR(Now() - start, 120.0, 0.1);
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitFailed);
  EXPECT_TRUE(h.Log().Contains(
      engine::LogLevel::Error,
      "Script failed: walk.txt line 1 (wait-log never): no log line contained \"never\" in 120 s"));
}

TEST_F(ScriptPlayerTest, WaitSceneWaitsForTheScenesFirstFrame) {
  int updates = 0;
  struct Counter final : engine::Component {
    explicit Counter(int& count) : m_Count(count) {}
    void Update() override { ++m_Count; }
    int& m_Count;
  };
  h.GetScenes().Register("Home", [&updates](engine::World& world) {
    world.CreateObject("HomeRoot").AddComponent<Counter>(updates);
  });
  Play("wait-scene Home\n");
  h.RunFrames(10);
  EXPECT_FALSE(h.GetEngine().GetApplication().IsQuitRequested());
  (void)h.GetScenes().LoadSceneAsync("Home");
  // Loaded in one frame; its first Update in the next; the step is done at the input step of
  // the frame after (which still runs its Update).
  ASSERT_TRUE(h.RunUntil([&] { return updates == 1; }, 10));
  EXPECT_FALSE(h.GetEngine().GetApplication().IsQuitRequested());
  h.RunFrames(1);
  EXPECT_TRUE(h.GetEngine().GetApplication().IsQuitRequested());
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitDone);
}

TEST_F(ScriptPlayerTest, WaitSceneFailsAtOnceForASceneTheGameDoesNotHave) {
  Play("wait-scene Nowhere\n");
  ASSERT_TRUE(RunToEnd(3));
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitFailed);
  EXPECT_TRUE(h.Log().Contains(
      engine::LogLevel::Error,
      "Script failed: walk.txt line 1 (wait-scene Nowhere): the game has no scene \"Nowhere\""));
}

// The headless device keeps no pixels (the program draws offscreen when a script takes one).
TEST_F(ScriptPlayerTest, AScreenshotThatCannotBeWrittenFails) {
  Play("screenshot nowhere.png\n");
  ASSERT_TRUE(RunToEnd(5));
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitFailed);
  EXPECT_TRUE(h.Log().Contains(
      engine::LogLevel::Error,
      "Script failed: walk.txt line 1 (screenshot nowhere.png): the frame could not be written to "
      "nowhere.png"));
}

TEST_F(ScriptPlayerTest, AScriptCutShortFailsAtTheStepItWasOn) {
  Play("wait 1\nwait 100\n");
  h.RunFrames(120);
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitFailed);
  EXPECT_TRUE(h.Log().Contains(
      engine::LogLevel::Error,
      "Script failed: walk.txt line 2 (wait 100): the game ended before this step was done"));
}

struct CopyPasteFailure {
  const char* name;
  const char* script;
  const char* failure;  // after "Script failed: "
};

void PrintTo(const CopyPasteFailure& failure, std::ostream* out) { *out << failure.script; }

class CopyPasteFailureTest : public ScriptPlayerTest,
                             public ::testing::WithParamInterface<CopyPasteFailure> {};

TEST_P(CopyPasteFailureTest, FailsWithoutSomethingToTakeOrAPlaceToPutIt) {
  AddLabel(canvas, "a hint").GetGameObject().SetName("Hint");
  Play(GetParam().script);
  ASSERT_TRUE(RunToEnd(10));
  EXPECT_EQ(player->Finish(), ScriptPlayer::kExitFailed);
  EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error,
                               std::string("Script failed: ") + GetParam().failure));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyPasteFailureTest,
    ::testing::Values(
        CopyPasteFailure{"NothingShownByThatName", "copy Nowhere\n",
                         "walk.txt line 1 (copy Nowhere): no shown text field "
                         "or label named \"Nowhere\""},
        CopyPasteFailure{"NothingCopied", "paste\n",
                         "walk.txt line 1 (paste): nothing was copied (copy a field first)"},
        CopyPasteFailure{"NoFocusedField", "copy Hint\npaste\n",
                         "walk.txt line 2 (paste): no text field has focus (tap one first)"}),
    [](const auto& failure) { return std::string(failure.param.name); });

}  // namespace
}  // namespace Orvessa::Script
