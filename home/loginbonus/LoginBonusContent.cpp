/*
 * Fills one day cell from its table row and sets its two marks by comparing the cell's own `day`
 * with today's.
 */
#include "home/loginbonus/LoginBonusContent.h"

#include "home/HomeManager.h"

namespace Orvessa::Home {

void LoginBonusContent::Initialize(int bonusDay, const MstLoginBonusDto& mstLoginBonusDto) {
  HomeManager* home = HomeManager::Instance();
  itemNodes.Begin();
  if (mstLoginBonusDto.free_item_list) {
    const auto& items = *mstLoginBonusDto.free_item_list;
    for (size_t kind = 0; kind < items.size(); ++kind) {
      if (items[kind] <= 0) continue;
      // Kinds are numbered from 1 and the list from 0, so items[0] takes icon 1.
      itemNodes.Add(home ? home->GetIconRareSprite(static_cast<int>(kind) + 1) : nullptr,
                    items[kind]);
    }
  }
  if (mstLoginBonusDto.ticket > 0) {
    itemNodes.Add(home ? home->GetSprite(AtlasType::Game, "icon_bingocoin") : nullptr,
                  mstLoginBonusDto.ticket);
  }
  itemNodes.End();
  // With bonusDay 3, days 1 and 2 are marked received, day 3 is highlighted and later days show
  // neither.
  if (engine::GameObject* received = receivedObject.Get()) received->SetActive(day < bonusDay);
  if (engine::GameObject* today = todayEffect.Get()) today->SetActive(day == bonusDay);
}

}  // namespace Orvessa::Home
