/*
 * Checks the animated number counter and the level meter by what their labels and fill show after
 * each frame. Each test fills the shared tables in GameData it depends on, builds the widget under
 * a headless canvas, and then sets it directly or starts a count. A counter's current value jumps
 * to the target while its label catches up, so the two are read separately. Level rolls are tasks,
 * run to their end by a helper that can record every frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/GameData.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/widgets/UserLevelView.h"
#include "foundation/widgets/VolumeText.h"
#include "records/account/UserDto.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"

namespace {

using Orvessa::UserDto;
using Orvessa::UserLevelView;
using Orvessa::VolumeText;

// As a base class FreshGame is set up before the engine members and torn down after them. Among
// the members the engine comes first, since the presentation and canvas are built from it.
class CountersTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  engine::World& World() { return m_Headless.GetWorld(); }
  engine::GameObject& Element(const std::string& name, engine::GameObject& parent) {
    return SceneBuilding::MakeElement(
        parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60}});
  }

  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui{m_Headless.GetEngine(), testsupport::HeadlessGameParts()};
  engine::GameObject& m_Canvas = SceneBuilding::MakeCanvas(World(), "Canvas", 0);
};

class VolumeTextTest : public CountersTest {
protected:
  VolumeText& MakeCounter(VolumeText::Type type) {
    engine::GameObject& object = Element("Counter", m_Canvas);
    auto& counter = object.AddComponent<VolumeText>();
    counter.type = type;
    counter.text = &object.AddComponent<engine::Label>();
    return counter;
  }
  // Reads the label, which lags behind CurrentVolume() while a count is running.
  const std::string& Shown(const VolumeText& counter) { return counter.text->Text(); }
  // Frames until the label shows `value`; -1 when a second of frames did not get there.
  int FramesUntilShown(const VolumeText& counter, int value) {
    // A frame runs before the first look, so the smallest result is 1 even if the value was
    // already shown.
    for (int frame = 1; frame <= 60; ++frame) {
      m_Headless.RunFrames(1);
      if (Shown(counter) == std::to_string(value)) {
        return frame;
      }
    }
    return -1;
  }
};

// Values above the cap are cut both in the counter and on its label: 12000 becomes 9999 for
// BingoCoin. The kind None shows 0 for 5 until maxVolume is set by hand.
TEST_F(VolumeTextTest, EachKindCapsItsValue) {
  struct Case {
    VolumeText::Type type;
    int value;
    int shown;
  };
  for (const Case& c :
       {Case{VolumeText::Type::BingoCoin, 12000, 9999},
        Case{VolumeText::Type::Coin, 12345678, 9999999}, Case{VolumeText::Type::Item, 5000, 999},
        Case{VolumeText::Type::Item, 12, 12}, Case{VolumeText::Type::None, 5, 0}}) {
    VolumeText& counter = MakeCounter(c.type);
    counter.Set(c.value);
    EXPECT_EQ(counter.CurrentVolume(), c.shown);
    EXPECT_EQ(Shown(counter), std::to_string(c.shown));
    counter.GetGameObject().Destroy();
  }
  VolumeText& custom = MakeCounter(VolumeText::Type::None);
  custom.maxVolume = 50;
  custom.Set(80);
  EXPECT_EQ(custom.CurrentVolume(), 50);
}

// Small rises take 0.005 s per unit: 50 units make 0.25 s, or 15 frames, even though 2 s was asked
// for. A rise of 150 uses the given 0.5 s, or 30 frames, and a fall is over almost at once. The
// limits leave a frame or two for starting and finishing.
TEST_F(VolumeTextTest, TheCountLengthFollowsTheChange) {
  VolumeText& counter = MakeCounter(VolumeText::Type::Coin);
  struct Case {
    int from;
    int to;
    float time;
    int minFrames;
    int maxFrames;
  };
  const Case cases[] = {
      {100, 250, 0.5f, 30, 32},         // a rise of 150: the given time
      {100, 150, 2.0f, 15, 17},         // a rise of 50: 0.25 s whatever the time
      {100, 120, 2.0f, 6, 8},           // a rise of 20: 0.1 s
      {500, 100, 2.0f, 1, 2},           // a fall: 0.005 s
      {9999990, 10000005, 0.5f, 1, 2},  // a rise of 9 up to the cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    counter.Set(c.from);
    // Lets the starting value settle, so that its display is not counted as part of the change.
    m_Headless.RunFrames(1);
    counter.UpdateVolume(c.to, c.time);
    // The change is measured after the cap: from 9999990 the target is 9999999, a rise of 9 and
    // not of 15.
    const int target = std::min(c.to, 9999999);
    // The new value counts at once, before the label has moved.
    EXPECT_EQ(counter.CurrentVolume(), target);
    // A count that does not arrive gives -1, which fails the lower limit.
    const int frames = FramesUntilShown(counter, target);
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
  }
}

TEST_F(VolumeTextTest, ACountShowsValuesOnTheWay) {
  VolumeText& counter = MakeCounter(VolumeText::Type::BingoCoin);
  counter.Set(0);
  counter.UpdateVolume(300, 0.5f);
  m_Headless.RunFrames(15);
  // 15 of the 30 frames have passed, so the label should be near 150. The wide limits only require
  // that it is between start and end.
  const int halfway = std::stoi(Shown(counter));
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 200);
  // A new count starts from the last target, not from the value shown.
  counter.UpdateVolume(400, 0.5f);
  m_Headless.RunFrames(1);
  // From the target 300 the first frame gives 300 + 100 / 30, shown as 303. Starting from the
  // displayed value of about 150 would give about 158.
  EXPECT_EQ(Shown(counter), "303");  // a rise of 100 over 0.5 s: 3 a frame, cut toward zero
}

TEST_F(VolumeTextTest, TheCoinFlagShowsWhenAnExchangeIsAffordable) {
  auto exchange = [](int price) {
    auto row = std::make_shared<Orvessa::MstCoinExchangeDto>();
    row->price = price;
    return row;
  };
  // The cheaper exchange comes second, so a check of the first row alone would get 500 coins
  // wrong.
  GameData::MstCoinExchangeList() = std::vector{exchange(800), exchange(500)};
  VolumeText& counter = MakeCounter(VolumeText::Type::Coin);
  engine::GameObject& flag = Element("Flag", counter.GetGameObject());
  counter.flag = &flag;
  counter.Set(499);
  EXPECT_FALSE(flag.IsActiveSelf());
  counter.Set(500);
  EXPECT_TRUE(flag.IsActiveSelf());

  // Other kinds never touch it.
  counter.type = VolumeText::Type::Item;
  // 900 would cover either price, so the flag could only stay off because the kind is no longer
  // Coin.
  flag.SetActive(false);
  counter.Set(900);
  EXPECT_FALSE(flag.IsActiveSelf());
}

class UserLevelViewTest : public CountersTest {
protected:
  // The requirement is the total experience at which the level begins, not the amount needed
  // within it. A level's width is therefore the difference to the next row.
  static std::shared_ptr<Orvessa::MstLevelDto> Level(int level, int expRequired) {
    auto row = std::make_shared<Orvessa::MstLevelDto>();
    row->level = level;
    row->exp_required = expRequired;
    return row;
  }
  static std::shared_ptr<UserDto> User(int level, int exp) {
    auto user = std::make_shared<UserDto>();
    user->level = level;
    user->current_exp = exp;
    return user;
  }
  void SetTable(std::vector<std::shared_ptr<Orvessa::MstLevelDto>> rows) {
    GameData::MstLevelList() = std::move(rows);
  }

  UserLevelView& MakeView(const std::string& name) {
    engine::GameObject& object = Element(name, m_Canvas);
    auto& view = object.AddComponent<UserLevelView>();
    view.levelNumText = &Element("Level", object).AddComponent<engine::Label>();
    auto& meter = Element("Meter", object).AddComponent<engine::Image>();
    meter.SetType(engine::Image::Type::Filled);
    view.meterFillImage = &meter;
    view.expNumText = &Element("Exp", object).AddComponent<engine::Label>();
    return view;
  }

  // The defaulted comparison takes the fill exactly, so two displays are equal only if their
  // meters match to the last bit.
  struct Shown {
    std::string level;
    std::string exp;
    float fill = 0.0f;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  static Shown ShownBy(const UserLevelView& view) {
    return {view.levelNumText->Text(), view.expNumText->Text(), view.meterFillImage->FillAmount()};
  }

  // Runs a roll to its end, recording what each frame showed; false when it did not end.
  bool Roll(UserLevelView& view, std::shared_ptr<UserDto> before, std::shared_ptr<UserDto> after,
            float time, std::vector<Shown>* frames = nullptr) {
    // Shared rather than a reference to a local: if the roll does not end within the frame limit,
    // this function returns while the coroutine still holds the flag.
    auto done = std::make_shared<bool>(false);
    engine::Forget([](engine::Task<> roll, std::shared_ptr<bool> flag) -> engine::Task<> {
      co_await roll;
      *flag = true;
    }(view.UpdateVolume(std::move(before), std::move(after), time), done));
    // 300 frames are five seconds, far beyond the rolls used here. The frame in which the roll
    // ends is recorded too.
    for (int frame = 0; frame < 300 && !*done; ++frame) {
      m_Headless.RunFrames(1);
      if (frames) {
        frames->push_back(ShownBy(view));
      }
    }
    return *done;
  }

  // The levels are 100, 200, 300 and 400 wide. Level 5 is the last row and so has no width of its
  // own, which makes it the top level.
  void SetStandardTable() {
    SetTable({Level(1, 0), Level(2, 100), Level(3, 300), Level(4, 600), Level(5, 1000)});
  }
};

TEST_F(UserLevelViewTest, InitializeShowsTheLevelAndItsMeter) {
  SetStandardTable();
  UserLevelView& view = MakeView("View");
  view.Initialize(*User(2, 220));
  // 220 is 120 past the start of level 2, which is 200 wide, hence a fill of 0.6. At the top the
  // display stops at the last requirement, so 1200 reads as 1000 / 1000 with a full meter.
  EXPECT_EQ(ShownBy(view), (Shown{"2", "120 / 200", 0.6f}));
  view.Initialize(*User(5, 1200));
  EXPECT_EQ(ShownBy(view), (Shown{"5", "1000 / 1000", 1.0f}));
}

// 300 points over 30 frames are about 10 a frame, so level 2 starts after some 5 frames and level
// 3 after some 25.
TEST_F(UserLevelViewTest, ARollAcrossALevelUpEndsAsADirectInitialize) {
  SetStandardTable();
  UserLevelView& rolled = MakeView("Rolled");
  rolled.Initialize(*User(1, 50));
  std::vector<Shown> frames;
  ASSERT_TRUE(Roll(rolled, User(1, 50), User(3, 350), 0.5f, &frames));
  // Two levels are gained, but the sound plays once for the whole roll.
  EXPECT_EQ(CountPlayed(m_Ui, "se_charge_level"), 1u);

  UserLevelView& direct = MakeView("Direct");
  direct.Initialize(*User(3, 350));
  EXPECT_EQ(ShownBy(rolled), ShownBy(direct));

  // On the way the meter swept level 1, restarted empty for level 2, and reached level 3.
  std::vector<std::string> levels;
  // Collapses the frames into the order in which levels appeared, so a skipped level or a step
  // back would show.
  for (const Shown& shown : frames) {
    if (levels.empty() || levels.back() != shown.level) {
      levels.push_back(shown.level);
    }
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"1", "2", "3"}));
  const auto firstOfLevel2 =
      std::find_if(frames.begin(), frames.end(), [](const Shown& s) { return s.level == "2"; });
  ASSERT_NE(firstOfLevel2, frames.end());
  // One frame past the change is about 10 of 200. A meter that carried over its full state from
  // level 1 would be close to 1.
  EXPECT_LT(firstOfLevel2->fill, 0.2f);
  EXPECT_GE(frames.size(), 30u);
}

TEST_F(UserLevelViewTest, EqualExperienceCompletesAtOnceWithoutSound) {
  SetStandardTable();
  UserLevelView& view = MakeView("View");
  view.Initialize(*User(2, 150));
  const Shown before = ShownBy(view);
  auto roll = view.UpdateVolume(User(2, 150), User(2, 150), 0.5f);
  bool isDone = false;
  engine::Forget([](engine::Task<> task, bool& done) -> engine::Task<> {
    co_await task;
    done = true;
  }(std::move(roll), isDone));
  // No frame has run since the task was started, so the roll must have finished within that call.
  EXPECT_TRUE(isDone);
  EXPECT_EQ(ShownBy(view), before);
  EXPECT_EQ(CountPlayed(m_Ui, "se_charge_level"), 0u);
}

TEST_F(UserLevelViewTest, ReachingTheTopLevelStopsTheRollAtOnce) {
  SetStandardTable();
  // The view is not initialized first: the roll takes its starting display from the user passed as
  // the earlier state.
  UserLevelView& view = MakeView("View");
  std::vector<Shown> frames;
  // 800 in 60 frames: the top's 1000 is reached after about 23, and the roll ends there.
  ASSERT_TRUE(Roll(view, User(4, 700), User(5, 1500), 1.0f, &frames));
  EXPECT_LT(frames.size(), 30u);
  EXPECT_EQ(ShownBy(view), (Shown{"5", "1000 / 1000", 1.0f}));

  // A player already at the top whose experience still changed ends on the top display.
  frames.clear();
  ASSERT_TRUE(Roll(view, User(5, 1500), User(5, 1600), 0.5f, &frames));
  // The requested 0.5 s would be 30 frames, so the roll must notice the top level instead of
  // counting the 100 points.
  EXPECT_LE(frames.size(), 2u);
  EXPECT_EQ(ShownBy(view), (Shown{"5", "1000 / 1000", 1.0f}));
}

// Each bad table is rolled from level 2 to 3. With no row for level 3, level 2 has no end, and
// with 100 given twice its width is zero, which cannot be divided by. The roll must still finish,
// show the final level and name the problem.
TEST_F(UserLevelViewTest, AnUnreadableTableNeverStopsIt) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Orvessa::MstLevelDto>> rows;
    const char* logLine;
  };
  const Case cases[] = {
      {"no rows", {}, "Canvas/View: the level table has no rows"},
      {"a missing row",
       {Level(1, 0), Level(2, 100), Level(5, 1000)},
       "Canvas/View: the level table has no row for level 3"},
      {"one requirement twice",
       {Level(1, 0), Level(2, 100), Level(3, 100), Level(4, 600), Level(5, 1000)},
       "Canvas/View: the level table gives levels 2 and 3 one requirement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that the count below covers this roll alone.
    m_Headless.Log().Clear();
    SetTable(c.rows);
    UserLevelView& view = MakeView("View");
    ASSERT_TRUE(Roll(view, User(2, 150), User(3, 250), 0.5f));
    EXPECT_EQ(view.levelNumText->Text(), "3");
    // Exactly one line is expected although the roll may last many frames, so the problem must not
    // be logged on every update.
    EXPECT_EQ(m_Headless.Log().Count(c.logLine), 1u);
    view.GetGameObject().Destroy();
    // Lets the destroyed view go before the next case builds another under the same name; the
    // expected log lines contain that path.
    m_Headless.RunFrames(1);
  }
}

}  // namespace
