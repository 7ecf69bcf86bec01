/*
 * Shows one present in a row and carries out its receipt. A tap starts a coroutine that works on
 * its own copies of the row's handle, the present and the effect, so it can finish after the row
 * is gone or refilled. When the reply comes, the cached account and present list are replaced, the
 * gains are worked out from the totals on both sides of that change, and the row's callback runs
 * last, when a refill already finds the new list.
 */
#include "home/presents/PresentContent.h"

#include <numeric>
#include <utility>

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "home/HomeManager.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "services/effects/UserAssetsEffect.h"

namespace Orvessa::Home {
namespace {

struct Totals {
  std::int32_t bingoCoins = 0;
  std::int32_t items = 0;
  std::int32_t coins = 0;
};

// Copies the counters out as plain numbers, so the result stays valid after the cached account is
// replaced. Item kinds are added together: 2, 0 and 3 give 5.
Totals TotalsOf(const UserDto& user) {
  const std::vector<std::int32_t> items = user.GetTotalItems();
  return {user.GetTotalTicket(), std::accumulate(items.begin(), items.end(), 0), user.coin};
}

}  // namespace

std::optional<PresentContent::Look> PresentContent::LookOf(const PresentDto& dto) {
  // A volume of 3 reads "+3" for things that are counted and "3h" for boosts that last for hours.
  const std::string count = "+" + std::to_string(dto.volume);
  const std::string hours = std::to_string(dto.volume) + "h";
  const std::int32_t type = dto.present_type;
  // The nine item kinds share one icon. The range test relies on their values being consecutive,
  // with no other kind between them.
  if (type >= static_cast<std::int32_t>(PresentType::Item1) &&
      type <= static_cast<std::int32_t>(PresentType::Item9))
    return Look{"icon_skill", count};
  switch (static_cast<PresentType>(type)) {
    case PresentType::Coin:
      return Look{"icon_coin", count};
    case PresentType::Ticket:
      return Look{"icon_bingocoin", count};
    case PresentType::Unlimited_Ticket:
      return Look{"icon_bingocoin_unlimited", hours};
    case PresentType::Unlimited_Item:
      return Look{"icon_skill_unlimited", hours};
    case PresentType::Daub:
      return Look{"icon_daub_alert", hours};
    default:
      return std::nullopt;
  }
}

void PresentContent::Initialize(std::shared_ptr<PresentDto> dto, std::function<void()> received) {
  present = std::move(dto);
  onReceived = std::move(received);
  if (!present) return;
  // A kind this game does not know shows neither icon nor amount (not the last present's).
  const std::optional<Look> look = LookOf(*present);
  if (engine::Image* image = presentImage.Get()) {
    HomeManager* home = HomeManager::Instance();
    image->SetSprite(look && home ? home->GetSprite(AtlasType::UI, look->icon) : nullptr);
  }
  if (engine::Label* amount = numText.Get()) amount->SetText(look ? look->amount : "");
  if (engine::Label* description = descriptionText.Get())
    description->SetText(present->description.value_or(""));
  // Flag 0 means still waiting: the row then shows when the present came and keeps its button. Any
  // other flag shows the time of the last update and hides the button.
  const bool isPending = present->get_flag == 0;
  if (engine::Label* date = dateText.Get()) {
    date->SetText(
        (isPending ? present->insert_time : present->update_time).ToString("yyyy/MM/dd HH:mm:ss"));
  }
  if (engine::GameObject* receive = receiveObj.Get()) receive->SetActive(isPending);
}

// A click handler cannot wait, so the task is started and left to run by itself.
void PresentContent::OnClickReceiveButton() { engine::Forget(ReceivePresent()); }

engine::Task<> PresentContent::ReceivePresent() {
  // The present is passed as it is now. If the row is refilled with another while the server
  // answers, the request and the log still concern the one tapped.
  return Receive(engine::Ref<PresentContent>(*this), present, userAssetsEffect);
}

// Holds the row only by `self`: the reply reaches the cache even when the screen goes meanwhile.
engine::Task<> PresentContent::Receive(engine::Ref<PresentContent> self,
                                       std::shared_ptr<PresentDto> dto,
                                       engine::Ref<UserAssetsEffect> effect) {
  if (!dto) co_return;
  wire::Ptr<PresentMpo> reply = co_await ServerCall::Run(
      OrvessaController::UpdateGetPresent(SaveData::GenerateId(), dto->id), RetryAction());
  engine::Log::Info("PresentContent: present " + std::to_string(dto->id) + " received");
  // Read after the wait and just before the replacement. Taken before the call, it would also
  // count whatever else changed the account in the meantime as a gain of this present.
  const Totals before = TotalsOf(*GameData::UserDto());
  GameData::SetUserDto(reply->userdata);
  GameData::PresentList() = reply->presentList;
  const Totals after = TotalsOf(*GameData::UserDto());
  // Only increases fly: coins going from 100 to 150 play 50, while an unchanged or lower total
  // plays nothing.
  if (UserAssetsEffect* gains = effect.Get()) {
    // The three may fly at once; a boost changes no total and shows none.
    if (after.bingoCoins - before.bingoCoins >= 1)
      engine::Forget(gains->PlayBingoCoinGetEffect(after.bingoCoins - before.bingoCoins));
    if (after.items - before.items >= 1)
      engine::Forget(gains->PlayItemGetEffect(after.items - before.items));
    if (after.coins - before.coins >= 1)
      engine::Forget(gains->PlayCoinGetEffect(after.coins - before.coins));
  }
  // The row is looked up again because it may have gone during the wait; the cache is up to date
  // either way.
  if (PresentContent* live = self.Get()) {
    if (live->onReceived) live->onReceived();
  }
}

}  // namespace Orvessa::Home
