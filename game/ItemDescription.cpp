/*
 * Puts a skill's localized text on a panel for one run of the show animation. The constructor
 * fills the key table; Show then starts a routine that sets the text, turns the panel on, waits on
 * the animator and turns the panel off.
 */
#include "game/ItemDescription.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "foundation/localization/Localization.h"

namespace Orvessa {

ItemDescription::ItemDescription() {
  // Counting starts at 1, so value 0 gets no key and ShowRoutine just logs a warning for it.
  for (int value = 1; value <= Game::kSkillCount; ++value)
    descriptionKeys[static_cast<Game::SkillType>(value)] =
        "skill_desctiption_" + std::to_string(value);
}

void ItemDescription::Show(Game::SkillType skillType) {
  // An earlier routine left running would share the panel and could hide it during the new show.
  StopAllRoutines();
  StartRoutine(ShowRoutine(skillType));
}

bool ItemDescription::IsShowing() const {
  const engine::GameObject* shown = panel.Get();
  return shown && shown->IsActiveSelf();
}

engine::Task<> ItemDescription::ShowRoutine(Game::SkillType skillType) {
  const auto key = descriptionKeys.find(skillType);
  if (key == descriptionKeys.end()) {
    engine::Log::Warning("ItemDescription: no explanation for skill " +
                         std::to_string(static_cast<int>(skillType)));
    co_return;
  }
  if (engine::Label* text = textDetail.Get()) text->SetText(Localization::GetText(key->second));
  engine::GameObject* shown = panel.Get();
  engine::Animator* playing = animator.Get();
  // Tested before activation, so a missing animator or state leaves the panel's visibility as it
  // was.
  if (!shown || !playing || !playing->HasState(kShowState)) {
    engine::Log::Warning("ItemDescription: the panel or its show animation is missing");
    co_return;
  }
  shown->SetActive(true);
  playing->Play(kShowState, 0.0f);
  co_await engine::NextFrame();
  co_await engine::WaitUntil([this] {
    const engine::Animator* live = animator.Get();
    // A vanished animator also ends the wait, so the hide below is still reached.
    return !live || live->CurrentStateInfo().normalizedTime >= 1.0f;
  });
  if (engine::GameObject* live = panel.Get()) live->SetActive(false);
}

}  // namespace Orvessa
