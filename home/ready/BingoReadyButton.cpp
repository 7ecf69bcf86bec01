/*
 * Decides what a tap on the play button leads to, trying the coin prompt, the special bundle and
 * the ready dialog in that order, with one of them taking the tap. The bundle path asks the server
 * first and shows its offer after the new account is in the cache.
 */
#include "home/ready/BingoReadyButton.h"

#include <numeric>
#include <string>

#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "home/ready/ReadyDialog.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "shop/offers/OfferHandler.h"
#include "shop/offers/PurchaseShopSaleProduct.h"

namespace Orvessa::Home {

void CoinUseInductionDialog::CheckAndOpen() {
  const auto& exchanges = GameData::MstCoinExchangeList();
  if (!exchanges || exchanges->empty() || !exchanges->front()) return;
  const MstCoinExchangeDto& first = *exchanges->front();
  const UserDto& user = *GameData::UserDto();
  const std::vector<std::int32_t> items = user.GetTotalItems();
  // At a price of 100, a player with 100 coins, no items and a count of 7 sees the prompt; 99
  // coins, a single item or a count of 6 prevents it.
  if (user.coin < first.price || std::accumulate(items.begin(), items.end(), 0) != 0 ||
      SaveData::CoinUseInductionCount() < CoinInductionShowCount) {
    return;
  }
  if (engine::Label* label = priceText.Get()) label->SetText("x" + std::to_string(first.price));
  if (engine::Label* label = volumeText.Get()) label->SetText("x" + std::to_string(first.volume));
  Open();
  // Reset only when the prompt has opened, so a failed check keeps the count collected so far.
  SaveData::SetCoinUseInductionCount(0);
}

void BingoReadyButton::Click() {
  if (CoinUseInductionDialog* prompt = coinUseInductionDialog.Get()) {
    prompt->CheckAndOpen();
    // CheckAndOpen returns nothing, so whether the prompt is active tells if it took this tap.
    if (prompt->IsActive()) return;
  }
  OfferHandler* offers = offerHandler.Get();
  if (!offers || !offers->CheckShowSpecialBundleSale()) {
    if (ReadyDialog* ready = readyDialog.Get()) ready->Open();
    return;
  }
  StartRoutine(SpecialBundleFlow());
}

engine::Task<> BingoReadyButton::SpecialBundleFlow() {
  co_await StartSpecialBundleSale();
  // Looked up again, because the handler may have gone while the server was answering.
  if (OfferHandler* offers = offerHandler.Get()) offers->ShowSpecialOfferDialog();
}

engine::Task<> BingoReadyButton::StartSpecialBundleSale() {
  RetryAction retry = RetryAction::For<BingoReadyButton>(*this, [](BingoReadyButton& button) {
    button.StartRoutine(button.StartSpecialBundleSale());
  });
  auto call = ServerCall::Run(OrvessaController::StartSpecialBundleSale(SaveData::GenerateId()),
                              std::move(retry));
  const wire::Ptr<UserDataMpo> reply = co_await std::move(call);
  GameData::SetUserDto(reply->userdata);
}

}  // namespace Orvessa::Home
