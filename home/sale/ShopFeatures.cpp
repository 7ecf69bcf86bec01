#include "home/sale/ShopFeatures.h"

#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/TimeFormatter.h"

namespace Orvessa::Home {
namespace {

void NotThereYet(std::string_view what) {
  engine::Log::Warning(std::string(what) + ": not there yet");
}

void Show(const engine::Ref<engine::GameObject>& object, bool isShown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(isShown);
}

void Write(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* live = label.Get()) live->SetText(text);
}

}  // namespace

bool RouletteDialog::TodayRouletteCanPlay() const {
  const UserDto& user = *GameData::UserDto();
  return user.free_roulette_play < GameData::FreeRouletteLimit() ||
         user.paid_roulette_buy < GameData::PaidRouletteSellLimit() || user.paid_roulette_count > 0;
}

void RouletteDialog::SwitchFlag() {
  Show(rouletteFlag, GameData::UserDto()->free_roulette_play < GameData::FreeRouletteLimit());
}

void RouletteDialog::Open() { NotThereYet("RouletteDialog.Open"); }

void OfferHandler::SetHomePopUpOfferRate(int percent) {
  SaveData::SetShowOfferDialogPercent(GameData::UserDto()->current_stage < 2 ? 0 : percent);
}

engine::Task<> OfferHandler::OpenStage3ClearBundleOfferDiaog() {
  NotThereYet("OfferHandler.OpenStage3ClearBundleOfferDiaog");
  co_return;
}

engine::Task<> OfferHandler::OpenStarterAndRookieOfferDialog() {
  NotThereYet("OfferHandler.OpenStarterAndRookieOfferDialog");
  co_return;
}

bool OfferHandler::CheckShowSpecialBundleSale() {
  NotThereYet("OfferHandler.CheckShowSpecialBundleSale");
  return false;
}

void OfferHandler::ShowSpecialOfferDialog() { NotThereYet("OfferHandler.ShowSpecialOfferDialog"); }

void PiggyBankDialog::Open() { NotThereYet("PiggyBankDialog.Open"); }
void PiggyBankDialog::SetPiggyBankStatus() { NotThereYet("PiggyBankDialog.SetPiggyBankStatus"); }

void PiggyBankView::Set() { NotThereYet("PiggyBankView.Set"); }

void PiggyBankView::UpdateLeftTime() {
  const engine::TimeSpan left =
      GameData::NextBankResetDateTime() - TimeManager::GetServerDateTime();
  m_NeedUpdatePiggyBankData = left.TotalSeconds() < 1.0;
  if (m_NeedUpdatePiggyBankData) return;  // the texts keep their last value
  const std::string text = TimeFormatter::SetEnglishFormat(left);
  for (const auto& label : timerTexts) Write(label, text);
}

void SaleBundleLeftTimeView::UpdateLeftTime(const SalePurchaseLimitData& data) {
  Write(timerText, TimeFormatter::SetEnglishFormat(data.LeftTime));
  Show(saleObj, data.CanPurchase);
}

void PurchaseShopSaleProduct::UpdateSaleLeftTime(const SalePurchaseLimitData& data) {
  Show(saleObj, data.CanPurchase);
  Write(purchaseLimitText, isOfferDialog ? TimeFormatter::SetEnglishFormat(data.LeftTime)
                                         : TimeFormatter::SetColonFormat(data.LeftTime));
}

}  // namespace Orvessa::Home
