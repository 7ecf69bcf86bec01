/*
 * Connects the skill rules to the screen. Begin creates the rules object, then Frame, UseSkill and
 * the auto switch ask it for target squares and hand them to Fly. Each target reaches the rules
 * through Land, either when its icon's tween completes or at once if no flight is possible.
 * m_Flights holds the tweens still under way, so ForceCompleteTween can finish them early. The
 * gauge is redrawn from the rules' state after each step.
 */
#include "game/SkillDriver.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/Transform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/sound/SoundManager.h"
#include "game/BingoCardManager.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/ItemAnimationPool.h"
#include "game/ItemDescription.h"
#include "game/ItemGaugeGUI.h"
#include "game/TutorialData.h"

namespace Orvessa {

Game::SkillGaugeSetUp SkillDriver::SetUpFromAccount(bool unlimitedItem) {
  Game::SkillGaugeSetUp setUp;
  setUp.unlimitedItem = unlimitedItem;
  if (const auto& user = GameData::UserDto()) {
    const std::vector<std::int32_t> items = user->GetTotalItems();
    // Bounded by both sizes: a shorter account list leaves the remaining kinds at their defaults,
    // and extra entries are ignored.
    for (std::size_t k = 0; k < setUp.haveItems.size() && k < items.size(); ++k)
      setUp.haveItems[k] = items[k];
  }
  const auto& boost = GameData::UnlimitedItemList();
  if (boost && !boost->empty() && boost->front()) {
    const UnlimitedItem& row = *boost->front();
    // The order runs from tier 4 down to tier 1, so index 0 holds the tier 4 weight.
    setUp.weights = {row.tier4_weight, row.tier3_weight, row.tier2_weight, row.tier1_weight};
  } else if (unlimitedItem) {
    engine::Log::Warning(
        "SkillDriver: the unlimited-item table is empty; every tier weighs the same");
  }
  return setUp;
}

void SkillDriver::Begin(GameManager& manager, Game::BingoGame& game, Game::RandomSource& random,
                        const Game::SkillGaugeSetUp& setUp) {
  m_Manager = engine::Ref<GameManager>(manager);
  m_Skills = std::make_unique<Game::SkillPlay>(game, setUp, random);
  if (ItemGaugeGUI* gauge = itemGauge.Get()) {
    // Must precede Initialize, which chooses between the default and unlimited icons by this flag.
    gauge->unlimitedItem = setUp.unlimitedItem;
    gauge->Initialize();
    gauge->SetAutoOnOff(SaveData::SkillAutoUseModeSave());
  }
  ShowGauge();
}

void SkillDriver::Frame(float scaledDelta) {
  if (!m_Skills) return;
  // The saved auto-use mode is read afresh each frame, so a change made outside play reaches the
  // rules here.
  const Game::SkillFrame frame = m_Skills->Frame(scaledDelta, SaveData::SkillAutoUseModeSave());
  if (frame.step.drawn != Game::SkillType::None) {
    if (ItemGaugeGUI* gauge = itemGauge.Get()) gauge->SetSkillIcon(frame.step.drawn);
    const int kind = Game::KindOf(frame.step.drawn);
    if (SaveData::GetItemDescription(kind) == 0) {
      // Marked as seen before the panel is looked up, so the explanation counts as given even when
      // there is no panel to show it.
      SaveData::SetItemDescription(kind);
      if (ItemDescription* description = itemDescription.Get()) description->Show(frame.step.drawn);
    }
  }
  ShowAutoHelp();
  if (frame.step.chargeCompleted) SoundManager::PlaySe("se_charge_completed");
  Fly(frame.targets);
  // Drawn last, so the gauge includes the effect of the step and of targets that landed without a
  // flight.
  ShowGauge();
}

bool SkillDriver::IsTutorial() const {
  const GameManager* manager = m_Manager.Get();
  const Game::BingoGame* rules = manager ? manager->Rules() : nullptr;
  return rules && rules->IsTutorial();
}

// While the gauge can charge: outside the tutorial until the help has been seen, and in the
// tutorial at the switch's step.
void SkillDriver::ShowAutoHelp() {
  engine::GameObject* help = skillAutoHelp.Get();
  if (!help || help->IsActiveSelf() || !m_Skills) return;
  const Game::GaugeView view = m_Skills->Gauge().View();
  // With no item or an unusable gauge there is nothing for auto-use to do, so the help stays
  // hidden.
  if (view == Game::GaugeView::NoItem || view == Game::GaugeView::Unusable) return;
  // In the tutorial the step alone decides; the saved flag is not consulted.
  const bool show = IsTutorial() ? TutorialData::IsAt(TutorialData::Progress::EndMark3)
                                 : !SaveData::SkillAutoUseTutorialEndSave();
  if (show) help->SetActive(true);
}

void SkillDriver::SkillAutoUseTutorialEnd() {
  if (!SaveData::SkillAutoUseTutorialEndSave()) SaveData::SetSkillAutoUseTutorialEndSave(true);
  if (engine::GameObject* help = skillAutoHelp.Get()) help->SetActive(false);
}

void SkillDriver::ShowGauge() {
  ItemGaugeGUI* gauge = itemGauge.Get();
  if (!gauge || !m_Skills) return;
  const Game::SkillGauge& state = m_Skills->Gauge();
  switch (state.View()) {
    case Game::GaugeView::NoItem:
      gauge->SetNoItem();
      break;
    case Game::GaugeView::Unusable:
      gauge->SetUnusable();
      break;
    case Game::GaugeView::Cooling:
      gauge->UpdateGauge(state.Fill(), true);
      break;
    case Game::GaugeView::Charging:
      // An empty gauge with no skill held goes back to its resting icon. While a skill is held the
      // reset is skipped, as it would hide that skill's icon.
      if (state.Skill() == Game::SkillType::None && state.Ratio() == 0.0f) gauge->ResetGauge();
      gauge->UpdateGauge(state.Fill(), false);
      break;
  }
}

void SkillDriver::UseSkill() {
  if (!m_Skills || !m_Manager.Get() || m_Manager->CurrentGameState() != Game::GameState::Play)
    return;
  Fly(m_Skills->Use());
  ShowGauge();
}

void SkillDriver::ToggleAutoUse() { SetSkillAutoUserMode(!SaveData::SkillAutoUseModeSave()); }

void SkillDriver::SetSkillAutoUserMode(bool modeActive) {
  if (IsTutorial()) {
    // At any other tutorial step the press is dropped before anything is saved, played or shown.
    if (!TutorialData::IsAt(TutorialData::Progress::EndMark3)) return;
    // IsTutorial was true, which needs a live manager, so m_Manager can be used unchecked.
    m_Manager->ShowNextTutorial();
  }
  SaveData::SetSkillAutoUseModeSave(modeActive);
  SoundManager::PlaySe(modeActive ? "se_button_pos" : "se_button_neg");
  engine::GameObject* help = skillAutoHelp.Get();
  // Using the switch while the bubble is up counts as having seen the help.
  if (help && help->IsActiveSelf()) SkillAutoUseTutorialEnd();
  if (ItemGaugeGUI* gauge = itemGauge.Get()) gauge->SetAutoOnOff(modeActive);
  // Outside play just the saved mode and the switch change; during play the rules may answer at
  // once with targets to fly.
  if (m_Skills && m_Manager.Get() && m_Manager->CurrentGameState() == Game::GameState::Play) {
    Fly(m_Skills->SetAutoUse(modeActive));
    ShowGauge();
  }
}

void SkillDriver::Fly(const std::vector<Game::SkillTarget>& targets) {
  // Leaves early so that a frame without targets neither logs nor plays the sound. Callers must
  // have checked m_Skills, which the loop below uses directly.
  if (targets.empty()) return;
  const Game::BingoGame* rules = m_Manager.Get() ? m_Manager->Rules() : nullptr;
  // Play time is logged in hundredths: 2.5 becomes 250.
  engine::Log::Info("Skill icons fly: " + std::to_string(targets.size()) + " after " +
                    std::to_string(rules ? static_cast<int>(rules->PlayTime() * 100) : 0) +
                    " cs of play");
  SoundManager::PlaySe("se_item");
  ItemAnimationPool* pool = itemAnimations.Get();
  GameManager* manager = m_Manager.Get();
  for (const Game::SkillTarget& target : targets) {
    BingoCardManager* card =
        manager ? manager->cards[static_cast<std::size_t>(target.card)].Get() : nullptr;
    // Blocks are stored row by row, five to a row: row 2, column 3 is block 13.
    Block* block =
        card ? card->blocks[static_cast<std::size_t>(target.row * 5 + target.column)].Get()
             : nullptr;
    engine::Transform* to = block ? engine::Transform::Of(block->GetGameObject()) : nullptr;
    // A missing pool, square or presentation costs only the animation; the target still has to
    // reach the rules.
    if (!pool || !to || !engine::Presentation::HasCurrent()) {
      m_Skills->Land(target);  // nothing to fly: it lands at once
      continue;
    }
    engine::GameObject& icon = pool->PlayItemAnimation();
    engine::Transform* transform = engine::Transform::Of(icon);
    const engine::Vector3 start = transform ? transform->Position() : engine::Vector3{};
    const engine::Ref<engine::GameObject> iconRef(icon);
    const engine::Ref<engine::Transform> targetRef(*to);
    // The completion callback needs the handle of its own tween, which exists only once TweenValue
    // returns. Both share this holder, and it is filled by the assignment.
    auto flight = std::make_shared<engine::TweenHandle>();
    *flight = engine::TweenValue(
        icon, 0.0f, 1.0f,
        [iconRef, targetRef, start](float t) {
          engine::GameObject* live = iconRef.Get();
          engine::Transform* square = targetRef.Get();
          engine::Transform* moving = live ? engine::Transform::Of(*live) : nullptr;
          if (!moving || !square) return;
          // The square's position is read again on each update, so the icon still ends on it if
          // the card moves. From x 0 to x 8, t 0.25 gives x 2.
          const engine::Vector3 end = square->Position();
          moving->SetPosition(start + (end - start) * t);
        },
        engine::TweenOptions()
            .Duration(kFlightSeconds)
            .WithEase(engine::Ease::InQuad)
            .OnComplete([self = engine::Ref<SkillDriver>(*this), iconRef, target, flight] {
              // The callback may outlive the driver or the icon, so both are looked up through
              // refs and a lost one ends it quietly.
              SkillDriver* driver = self.Get();
              engine::GameObject* live = iconRef.Get();
              if (driver && live) driver->Landed(*live, target, *flight);
            }));
    m_Flights.push_back({*flight, target});
  }
}

void SkillDriver::Landed(engine::GameObject& icon, const Game::SkillTarget& target,
                         engine::TweenHandle tween) {
  // The flight is struck off by its handle, not its target, so two icons bound for the same square
  // stay distinct.
  std::erase_if(m_Flights, [tween](const Flight& flight) { return flight.tween == tween; });
  if (m_Skills) m_Skills->Land(target);
  if (ItemAnimationPool* pool = itemAnimations.Get()) pool->EndItemAnimation(icon);
}

void SkillDriver::ForceCompleteTween() {
  if (!engine::Presentation::HasCurrent()) return;
  // Works on a copy because killing with completion runs Landed, which erases from m_Flights and
  // would upset a loop over it.
  const std::vector<Flight> flying = m_Flights;
  for (const Flight& flight : flying)
    engine::Presentation::Current().GetTweens().Kill(flight.tween, true);
}

}  // namespace Orvessa
