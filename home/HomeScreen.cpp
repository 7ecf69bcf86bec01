// The home screen's fill from one account record, its per-frame countdowns and its sprite cache.

#include <numeric>
#include <string>

#include "engine/ui/Image.h"
#include "foundation/data/GameData.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/RewardWidgets.h"
#include "foundation/widgets/UserLevelView.h"
#include "foundation/widgets/VolumeText.h"
#include "game/GameManager.h"
#include "home/HandOver.h"
#include "home/HomeManager.h"
#include "home/presents/PresentTab.h"
#include "home/stage/StageInfoView.h"
#include "shop/offers/PurchaseShopSaleProduct.h"
#include "shop/offers/SaleBundleLeftTimeView.h"
#include "shop/offers/SaleState.h"
#include "shop/piggybank/PiggyBankView.h"
#include "shop/roulette/RouletteDialog.h"

namespace Orvessa::Home {
namespace {

// The span left is worked out once against the server clock, so every view in the list shows the
// same value and the device clock plays no part. Once the end time has passed the span is negative
// and is handed on unclamped. References whose object is gone are skipped.
void SetBoostViews(const std::vector<engine::Ref<TimeLimitedItemView>>& views,
                   const engine::DateTime& end) {
  const engine::TimeSpan left = end - TimeManager::GetServerDateTime();
  for (const auto& view : views) {
    if (TimeLimitedItemView* live = view.Get()) live->Set(left);
  }
}

// One read of the limit data feeds both the home badge and the shop rows of the same product,
// which keeps their countdowns in step within a frame.
void UpdateBundle(ProductId productId, const engine::Ref<SaleBundleLeftTimeView>& badge,
                  const std::vector<engine::Ref<PurchaseShopSaleProduct>>& rows) {
  const Shop::SalePurchaseLimitData data = Shop::SaleState::GetSalePurchaseLimitData(productId);
  if (SaleBundleLeftTimeView* live = badge.Get()) live->UpdateLeftTime(data);
  for (const auto& row : rows) {
    if (PurchaseShopSaleProduct* live = row.Get()) live->UpdateSaleLeftTime(data);
  }
}

}  // namespace

// Paints the handed-over earlier record when there is one, otherwise the current account record.
// Starting from the earlier one leaves a difference for PlayUpdateBgProgress to animate later. The
// local shared pointer keeps that record alive while the reference into it is used. The presents,
// piggy-bank and roulette views are given no record, so this choice doesn't reach them.
void HomeManager::InitializeUI() {
  const std::shared_ptr<UserDto> preUser = HandOver::PreUserDto();
  const UserDto& userDto = preUser ? *preUser : *GameData::UserDto();
  SetBGProgress(userDto);
  const std::vector<std::int32_t> items = userDto.GetTotalItems();
  if (VolumeText* text = bingoCoinVolumeText.Get()) text->Set(userDto.GetTotalTicket());
  if (VolumeText* text = totalItemVolumeText.Get())
    text->Set(std::accumulate(items.begin(), items.end(), 0));
  if (VolumeText* text = coinVolumeText.Get()) text->Set(userDto.coin);
  if (UserLevelView* level = userLevelView.Get()) level->Initialize(userDto);
  if (engine::Image* icon = userIcon.Get()) {
    // An account with no icon set looks up the bare prefix "image_collection_".
    icon->SetSprite(
        GetSprite(collectionAtlas.get(), "image_collection_" + userDto.icon.value_or("")));
  }
  if (StageInfoView* info = stageInfoView.Get()) info->Set(userDto);
  if (PresentTab* presents = presentTab.Get()) presents->SetPresentFlag();
  if (PiggyBankView* bank = piggyBankView.Get()) bank->Set();
  if (RouletteDialog* roulette = rouletteDialog.Get()) roulette->SwitchFlag();
}

void HomeManager::Update() {
  // UpdateTimers reads the account record every frame, so it stays off until getDataEnd is set.
  if (getDataEnd) UpdateTimers();
}

void HomeManager::UpdateTimers() {
  UpdateBundle(ProductId::Specialbundle, specialBundleView, shopSpecialBundles);
  UpdateBundle(ProductId::RookieBundle, rookieBundleView, shopRookieBundles);
  UpdateBundle(ProductId::Stage3ClearBundle, stage3BundleView, shopStage3Bundles);
  const UserDto& user = *GameData::UserDto();
  SetBoostViews(ticket, user.unlimited_ticket_end_datetime);
  SetBoostViews(item, user.unlimited_item_end_datetime);
  SetBoostViews(daub, user.daub_end_datetime);
  if (PiggyBankView* bank = piggyBankView.Get()) bank->UpdateLeftTime();
  if (engine::GameObject* icon = rouletteIcon.Get()) {
    // A missing dialog counts as not playable, which hides the icon.
    const RouletteDialog* roulette = rouletteDialog.Get();
    const bool canPlay = roulette && roulette->TodayRouletteCanPlay();
    // Comparing first means SetActive is called on a change and not on every frame.
    if (icon->IsActiveSelf() != canPlay) icon->SetActive(canPlay);
  }
}

engine::SpritePtr HomeManager::GetSprite(AtlasType atlasType, std::string_view name) {
  switch (atlasType) {
    case AtlasType::Game:
      return GetSprite(gameAtlas.get(), name);
    case AtlasType::Collection:
      return GetSprite(collectionAtlas.get(), name);
    case AtlasType::BG:
      return GetSprite(bgAtlas.get(), name);
    case AtlasType::UI:
      return GetSprite(uiAtlas.get(), name);
    case AtlasType::Dialog:
      return GetSprite(dialog.get(), name);
    default:
      return nullptr;
  }
}

// Looks in the cache before asking the atlas. The key is the name alone, without the atlas, so
// this relies on sprite names being distinct across atlases.
engine::SpritePtr HomeManager::GetSprite(const engine::SpriteAtlas* atlas, std::string_view name) {
  // This return comes before the cache is touched, so a name asked for while its atlas is absent
  // can still be found once the atlas is there.
  if (!atlas) return nullptr;
  if (auto cached = atlasDictionary.find(name); cached != atlasDictionary.end())
    return cached->second;
  engine::SpritePtr sprite = atlas->GetSprite(name);
  // The result is stored whatever it is, so even a null sprite is not looked up again.
  atlasDictionary.emplace(std::string(name), sprite);
  return sprite;
}

engine::SpritePtr HomeManager::GetIconRareSprite(int iconNum) {
  return GetSprite(dialog.get(), "icon_skill_rare_" + std::to_string(iconNum));
}

}  // namespace Orvessa::Home
