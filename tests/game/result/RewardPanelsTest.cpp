/*
 * Checks the play reward panel, the skill effect panel and the component that turns animation
 * events into sounds. The fixture wires the panels' labels by hand on a canvas, and a test calls
 * Show, reads the labels and closes the panel with TapCollect. The two panels pick different rows
 * from the same reward, which EveryKindOfRow fills with rows that must be ignored as well.
 * Counting the played icon sound tells whether a panel really appeared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "game/result/AnimationSound.h"
#include "game/result/PlayReward.h"
#include "game/result/SkillEffectReward.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/game/result/ResultScreenFixture.h"

namespace resulttest {
namespace {

using Orvessa::GameDataMpo;
using Orvessa::GetCoinDto;
using Orvessa::GetCoinDtoType;
using Orvessa::GetExpDtoType;
using Orvessa::MstGetExpDto;
using Orvessa::ResultRewardDto;
using Orvessa::Result::PlayReward;
using Orvessa::Result::SkillEffectReward;

// The two reward panels and a sound component on a canvas of the running scene.
class RewardPanelsTest : public ResultScreenTest {
protected:
  // Main has to be running first, because the canvas is made in the world of the active scene. The
  // label references are set before any Show, which writes its texts through them.
  RewardPanelsTest() {
    StartMain();
    engine::GameObject& canvas = SceneBuilding::MakeCanvas(m_Headless.GetWorld(), "Canvas", 0);
    m_Play = &Panel<PlayReward>(canvas, "PlayReward");
    m_Play->totalMarkText = Label(m_Play->GetGameObject(), "Marks");
    m_Play->markRewardCoinText = Label(m_Play->GetGameObject(), "MarkCoin");
    m_Play->markRewardExpText = Label(m_Play->GetGameObject(), "MarkExp");
    m_Play->totalUseSkillText = Label(m_Play->GetGameObject(), "Skills");
    m_Play->skillUseRewardExpText = Label(m_Play->GetGameObject(), "SkillExp");
    m_Skill = &Panel<SkillEffectReward>(canvas, "SkillEffectReward");
    m_Skill->coinGetNumText = Label(m_Skill->GetGameObject(), "Coin");
    m_Skill->expGetNumText = Label(m_Skill->GetGameObject(), "Exp");
  }

  template <class T>
  T& Panel(engine::GameObject& canvas, std::string name) {
    engine::GameObject& object =
        SceneBuilding::MakeElement(canvas, std::move(name), engine::RectLayout::Stretch());
    // The panel starts hidden, so a test that finds it active knows that Show switched it on.
    object.SetActive(false);
    return object.AddComponent<T>();
  }
  static engine::Ref<engine::Label> Label(engine::GameObject& panel, std::string name) {
    return engine::Ref<engine::Label>(
        SceneBuilding::MakeLabel(panel, std::move(name), engine::RectLayout::Stretch(), {}));
  }
  static std::string Text(const engine::Ref<engine::Label>& label) { return label->Text(); }
  // Counts the sound so far in this test; a shown panel adds one and a panel that ends unseen adds
  // none.
  std::size_t ResultIcons() { return CountPlayed(m_Ui, "se_result_icon"); }

  // Plain pointers to components that belong to the scene's objects; they are good as long as that
  // scene stays loaded, and these tests do not leave it.
  PlayReward* m_Play = nullptr;
  SkillEffectReward* m_Skill = nullptr;
};

// Rows of every kind and source: only the marks' (Card 1) and the skills' (Item 1 and 2) count.
wire::Ptr<ResultRewardDto> EveryKindOfRow() {
  auto reward = std::make_shared<ResultRewardDto>();
  reward->getExpDtos.emplace();
  reward->getCoinDtos.emplace();
  // The first entry spells out std::tuple because the list's element type is deduced from it; the
  // plain braces after it are converted to that type. Card 1 appears twice, 40 and 2, to show that
  // the exp of one source is summed to 42.
  for (const auto& [type, id, num] : {std::tuple{GetExpDtoType::Card, 1, 40},
                                      {GetExpDtoType::Card, 2, 9},
                                      {GetExpDtoType::Item, 2, 6},
                                      {GetExpDtoType::Item, 1, 3},
                                      {GetExpDtoType::Place, 1, 100},
                                      {GetExpDtoType::Card, 1, 2}}) {
    // The braces fill the row by field order, so type, id and num must stay in that order in the
    // struct.
    reward->getExpDtos->push_back(std::make_shared<MstGetExpDto>(MstGetExpDto{type, id, num}));
  }
  for (const auto& [type, id, num] : {std::tuple{GetCoinDtoType::Card, 1, 12},
                                      {GetCoinDtoType::Card, 2, 5},
                                      {GetCoinDtoType::Item, 1, 7},
                                      {GetCoinDtoType::Place, 1, 50}}) {
    reward->getCoinDtos->push_back(std::make_shared<GetCoinDto>(GetCoinDto{type, id, num}));
  }
  return reward;
}

// One card carries all the marks, which is enough because the panel shows their sum.
GameDataMpo Report(std::size_t marks, std::vector<std::int32_t> usedItems) {
  GameDataMpo report;
  auto card = std::make_shared<Orvessa::CardDto>();
  card->marks = std::vector<wire::Ptr<Orvessa::BingoMarkDto>>(
      marks, std::make_shared<Orvessa::BingoMarkDto>());
  report.cardDtos = std::vector<wire::Ptr<Orvessa::CardDto>>{card};
  report.used_items = std::move(usedItems);
  return report;
}

TEST_F(RewardPanelsTest, PlayRewardShowsTheMarksAndSkillsAndWhatTheyEarned) {
  // The used items add up to 1 + 2 = 3. Of the Item rows this panel takes source 2, worth 6 exp,
  // and leaves source 1 to the skill effect panel.
  m_Play->Show(Report(14, {1, 0, 2, 0, 0, 0, 0, 0, 0}), EveryKindOfRow());
  EXPECT_TRUE(m_Play->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Text(m_Play->totalMarkText), "=14");
  EXPECT_EQ(Text(m_Play->totalUseSkillText), "=3");
  EXPECT_EQ(Text(m_Play->markRewardCoinText), "+12");
  EXPECT_EQ(Text(m_Play->markRewardExpText), "+42");  // both mark rows
  EXPECT_EQ(Text(m_Play->skillUseRewardExpText), "+6");
  EXPECT_EQ(ResultIcons(), 1u);
  // Showing does not end the panel by itself; it waits for TapCollect, which also hides it.
  EXPECT_FALSE(m_Play->End());
  m_Play->TapCollect();
  EXPECT_TRUE(m_Play->End());
  EXPECT_FALSE(m_Play->GetGameObject().IsActiveSelf());
}

TEST_F(RewardPanelsTest, PlayRewardWithSkillsButNoMarksStillShows) {
  // A single used item is reason enough to show the panel, and a null reward reads as zero
  // earnings.
  m_Play->Show(Report(0, {0, 1, 0, 0, 0, 0, 0, 0, 0}), nullptr);
  EXPECT_TRUE(m_Play->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Text(m_Play->totalMarkText), "=0");
  EXPECT_EQ(Text(m_Play->markRewardExpText), "+0");
}

TEST_F(RewardPanelsTest, PanelsWithNothingToShowEndAtOnceUnseen) {
  // The reward is full here, yet the panel ends at once: marks and used items decide whether it
  // shows, not the rows.
  m_Play->Show(Report(0, {0, 0, 0, 0, 0, 0, 0, 0, 0}), EveryKindOfRow());
  EXPECT_TRUE(m_Play->End());
  auto noItemRows = EveryKindOfRow();
  // The skill effect panel decides by the Item rows instead, so these are taken out of both lists
  // while the Card and Place rows stay.
  std::erase_if(*noItemRows->getExpDtos,
                [](const auto& row) { return row->type == GetExpDtoType::Item; });
  std::erase_if(*noItemRows->getCoinDtos,
                [](const auto& row) { return row->type == GetCoinDtoType::Item; });
  m_Skill->Show(noItemRows);
  EXPECT_TRUE(m_Skill->End());
  EXPECT_FALSE(m_Play->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(m_Skill->GetGameObject().IsActiveSelf());
  EXPECT_EQ(ResultIcons(), 0u);
}

TEST_F(RewardPanelsTest, SkillEffectRewardShowsTheItemsFirstSource) {
  // Source 1 of kind Item gives 7 coins and 3 exp; the 6 exp of source 2 are not added.
  m_Skill->Show(EveryKindOfRow());
  EXPECT_TRUE(m_Skill->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Text(m_Skill->coinGetNumText), "+7");
  EXPECT_EQ(Text(m_Skill->expGetNumText), "+3");
  EXPECT_EQ(ResultIcons(), 1u);
  m_Skill->TapCollect();
  EXPECT_TRUE(m_Skill->End());
  EXPECT_FALSE(m_Skill->GetGameObject().IsActiveSelf());
}

TEST_F(RewardPanelsTest, AnimationEventsPlayTheirSoundsByOperationName) {
  // Pairs of the function name in an animation event and the sound it must play.
  const std::vector<std::pair<std::string, std::string>> operations = {
      {"GetRewardSound", "se_result_number"},
      {"BoxDrop", "se_box_drop"},
      {"BoxOpen", "se_box_open"},
      {"Arrow", "se_arrow"},
      {"Unlock", "se_collection_unlock"},
      {"TotalReward", "se_total_rewards"},
      {"SE_Item", "se_item"}};
  nlohmann::json events = nlohmann::json::array();
  float at = 0.1f;
  for (const auto& [operation, effect] : operations) {
    // The events lie 0.1 apart from 0.1 to 0.7, and the foreign one below comes at 0.8, so they
    // all fit into the clip of length 1.0.
    events.push_back({{"time", at}, {"function", operation}});
    at += 0.1f;
  }
  events.push_back({{"time", at}, {"function", "TutorialEndEvent"}});  // another component's
  // The extra pair of braces around the state makes a JSON array with one object in it.
  const nlohmann::json json = {
      {"states", {{{"name", "Play"}, {"clip", {{"length", 1.0}, {"events", events}}}}}}};
  engine::GameObject& object = m_Headless.GetWorld().CreateObject("Sounding");
  // The sound component shares the object with the animator, whose events are to reach it.
  object.AddComponent<Orvessa::AnimationSound>();
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  animator.SetController(std::make_shared<const engine::AnimatorController>(
      *engine::AnimatorController::FromJson("Sounding", json)));
  m_Headless.RunFrames(90);
  for (const auto& [operation, effect] : operations) {
    // Exactly one play each, so a skipped event and a repeated one both fail; the streamed name
    // tells which.
    EXPECT_EQ(CountPlayed(m_Ui, effect), 1u) << operation;
  }
  // A name that the component does not know is refused with false, which leaves the event to other
  // components.
  EXPECT_FALSE(object.GetComponent<Orvessa::AnimationSound>()->Call("TutorialEndEvent"));
}

}  // namespace
}  // namespace resulttest
