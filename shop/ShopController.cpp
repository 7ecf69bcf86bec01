/*
 * Connects the shop's dialogs and buttons to a purchase manager that outlives any one
 * ShopController. Initialize locks the buttons and hands over callbacks; once the product list
 * arrives, InitializeSuccess fills the dialogs and unlocks them. A store purchase goes out through
 * the manager and returns to PurchaseSuccess, while a coin exchange goes straight to the server.
 * Both leave their gains in itemCount and ticketCount, which CloseSuccessDialog takes and turns
 * into effects. Callbacks hold the controller through a Ref and do nothing once it has gone.
 */
#include "shop/ShopController.h"

#include "engine/log/Log.h"
#include "engine/tasks/Failures.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/util/StaticHolder.h"
#include "server/OrvessaController.h"
#include "server/ServerMaintenanceException.h"
#include "services/PlatformServices.h"
#include "services/effects/UserAssetsEffect.h"
#include "shop/offers/OfferHandler.h"
#include "shop/piggybank/PiggyBankDialog.h"

#include <numeric>

namespace Orvessa::Shop {
namespace {

// Held in static storage and not in the controller, so a new ShopController finds the manager that
// an earlier one made.
struct RunStore {
  platform::StoreService* store = nullptr;
  std::shared_ptr<PurchaseManager> manager;
};

RunStore& Run() {
  static StaticHolder<RunStore> holder;
  return holder.Get();
}

}  // namespace

// Creates the shop, success, failure and coin shortage dialogs and ties the success dialog's close
// action to CloseSuccessDialog. The piggy bank, offers and effects are not set here, which is why
// each use of them checks for null.
ShopController& ShopController::Build(engine::GameObject& canvas) {
  using engine::RectLayout;
  engine::GameObject& object =
      SceneBuilding::MakeElement(canvas, "ShopController", RectLayout::Stretch());
  auto& shop = object.AddComponent<ShopController>();
  shop.shopDialog = &ShopDialog::Build(canvas);
  shop.purchaseSuccessDialog =
      &SuccessDialog::Build(canvas, SceneBuilding::Bind(shop, &ShopController::CloseSuccessDialog));
  shop.purchaseFailureDialog =
      &SceneBuilding::MakeNotice(canvas, "PurchaseFailureDialog", "purchase_failure_message");
  shop.coinShortageDialog =
      &SceneBuilding::MakeNotice(canvas, "CoinShortageDialog", "coin_shortage_message");
  return shop;
}

void ShopController::UseStore(platform::StoreService* store) { Run().store = store; }

std::shared_ptr<PurchaseManager> ShopController::Manager() { return Run().manager; }

// The store must have been given through UseStore before the first call; without it the set-up is
// marked failed and nothing else happens. Later calls reuse the manager and only replace its
// callbacks.
void ShopController::Initialize() {
  RunStore& run = Run();
  if (!run.manager) {
    if (!run.store) {
      engine::Log::Error("the store is not there; the shop stays closed");
      m_IsSetupFailed = true;
      return;
    }
    run.manager = PurchaseManager::Create(*run.store);
  }
  // The buttons are locked before Init, because a manager that is already Ready calls
  // InitializeSuccess from within Init. Locking afterwards would undo the unlocking done there.
  if (ShopDialog* dialog = shopDialog.Get()) dialog->SwitchButtonEnable(false);
  if (PiggyBankDialog* bank = piggyBankDialog.Get()) bank->SwitchButton(false);
  if (OfferHandler* offers = offerHandler.Get()) offers->SwitchButtonEnable(false);
  const engine::Ref<ShopController> self(*this);
  // Set before Init so that a failure during this set-up already reaches this controller.
  run.manager->SetSetupFailed([self] {
    if (ShopController* live = self.Get()) live->m_IsSetupFailed = true;
  });
  engine::Forget(run.manager->Init(
      [self](const ProductList& list) {
        if (ShopController* live = self.Get()) live->InitializeSuccess(list);
      },
      [self](const platform::StoreProductRef& product) {
        if (ShopController* live = self.Get()) live->PurchaseSuccess(product);
      },
      [self] {
        if (ShopController* live = self.Get()) live->PurchaseFailure();
      }));
}

void ShopController::InitializeSuccess(const ProductList& list) {
  // This is a copy, because the manager clears and reorders its own list on a new set-up while
  // PurchaseSuccessRoad may still need these rows.
  products = list;
  if (ShopDialog* dialog = shopDialog.Get()) {
    dialog->SwitchButtonEnable(true);
    const engine::Ref<ShopController> self(*this);
    dialog->InitializeShop(
        products,
        [self](const platform::StoreProductRef& product, PurchasePlaceType place) {
          if (ShopController* live = self.Get()) live->OnClickProductButton(product, place);
        },
        [self](const wire::Ptr<MstCoinExchangeDto>& row) {
          if (ShopController* live = self.Get()) live->OnClickExchangeButton(row);
        });
  }
  const engine::Ref<ShopController> self(*this);
  const ProductClick onClick = [self](const platform::StoreProductRef& product,
                                      PurchasePlaceType place) {
    if (ShopController* live = self.Get()) live->OnClickProductButton(product, place);
  };
  if (OfferHandler* offers = offerHandler.Get()) {
    offers->SwitchButtonEnable(true);
    offers->Initialize(products, onClick);
  }
  if (PiggyBankDialog* bank = piggyBankDialog.Get()) bank->Initialize(products, onClick);
  if (rouletteInitailizePurchase) rouletteInitailizePurchase(products, onClick);
  m_Initialized = true;
  engine::Log::Debug("課金初期化完了");
}

void ShopController::OnClickProductButton(const platform::StoreProductRef& product,
                                          PurchasePlaceType purchasePlaceType) {
  const auto manager = Manager();
  if (!manager) return;
  // The place is kept before the store starts, so a delivery at once is sent with it.
  PurchasePlaceType place = purchasePlaceType;
  const ShopDialog* dialog = shopDialog.Get();
  // Only a PlusButton tap is changed: with isFromInduction set it is sent as Induction (3), while
  // a Dialog tap stays 2 even then.
  if (place == PurchasePlaceType::PlusButton && dialog && dialog->isFromInduction)
    place = PurchasePlaceType::Induction;
  manager->PurchasePlaceType = place;
  manager->InitiatePurchase(product);
}

void ShopController::PurchaseSuccess(const platform::StoreProductRef& product) {
  // The items of this purchase, taken now: another purchase applied while the account reloads
  // would replace the manager's.
  const auto manager = Manager();
  StartRoutine(PurchaseSuccessRoad(
      product, manager ? manager->GachaTotalItems : std::vector<std::int32_t>{}));
}

// Runs after the purchase is confirmed, so errors in the revenue report or the account reload are
// logged and the player still sees the result. Both arguments are copies held by the coroutine
// across the reload.
engine::Task<> ShopController::PurchaseSuccessRoad(platform::StoreProductRef product,
                                                   std::vector<std::int32_t> gained) {
  LoadingManager::CloseOverlay();
  try {
    for (const ProductEntry& entry : products) {
      // Revenue is reported only for a product that has a server row in the list, and the break
      // stops after the first match, so one run reports it at most once.
      if (!entry.row || entry.row->product_id != product->storeSpecificId) continue;
      if (PlatformServices* services = PlatformServices::Current()) {
        services->Adjust.Purchase(product->metadata.localizedPrice, product->transactionId,
                                  product->metadata.isoCurrencyCode);
      }
      break;
    }
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("revenue not reported: ") + error.what());
  }
  try {
    auto reload = OrvessaController::GetUserData(SaveData::GenerateId());
    const wire::Ptr<UserDataMpo> reply = co_await reload;
    GameData::SetUserDto(reply->userdata);
    // Cancellation has its own handler ahead of the general one; otherwise it would be logged as a
    // failed reload and the dialogs below would be touched anyway.
    GameData::PurchasedSaleItemDtos() = reply->purchasedSaleItemDtos;
  } catch (const engine::TaskCanceled&) {
    throw;
  } catch (...) {
    engine::Log::Error("account not reloaded after a purchase: " +
                       engine::FailureText(std::current_exception()));
  }
  if (OfferHandler* offers = offerHandler.Get()) offers->CloseActiveOfferDialogs();
  // A spin goes to the roulette's callback and ends here, so no success dialog opens and the
  // pending gain counts stay as they are.
  if (ProductIdExtensions::TryToProductIdEnum(product->storeSpecificId) == ProductId::Spin) {
    if (roulettePurchaseSuccess) roulettePurchaseSuccess();
    co_return;
  }
  if (ShopDialog* dialog = shopDialog.Get()) dialog->InitializeProductButtons();
  if (SuccessDialog* success = purchaseSuccessDialog.Get()) {
    const SuccessDialog::Gained shown =
        success->OpenPurchaseSuccessDialog(product, products, gained);
    // The amounts wait here until the success dialog is closed; CloseSuccessDialog then plays
    // them.
    itemCount = shown.itemGet;
    ticketCount = shown.ticketGet;
  }
}

void ShopController::PurchaseFailure() {
  LoadingManager::CloseOverlay();
  if (Dialog* dialog = purchaseFailureDialog.Get()) dialog->Open(true);
}

void ShopController::OnClickExchangeButton(const wire::Ptr<MstCoinExchangeDto>& row) {
  if (!row) return;
  const auto& user = GameData::UserDto();
  // Checks the balance held locally before asking the server. Having exactly the price is enough:
  // at a price of 100, 99 coins open the shortage notice and 100 go on. No coins are deducted
  // here; the server's reply replaces the account.
  if (!user || user->coin < row->price) {
    if (Dialog* dialog = coinShortageDialog.Get()) dialog->Open(true);
    return;
  }
  StartRoutine(ExchangeRoad(row));
}

engine::Task<> ShopController::ExchangeRoad(wire::Ptr<MstCoinExchangeDto> row) {
  LoadingManager::OpenOverlay(30.0f);
  // Declared outside the try because the success step after it still needs the reply.
  wire::Ptr<CoinExchangeMpo> reply;
  try {
    auto exchange = OrvessaController::ExhangeCoinToItem(SaveData::GenerateId(), row->id);
    reply = co_await exchange;
    GameData::SetUserDto(reply->userDto);
  } catch (...) {
    const auto error = std::current_exception();
    LoadingManager::CloseOverlay();
    // Maintenance and cancellation close the overlay without opening the failure dialog. The error
    // is rethrown in every case, so ExchangeSuccess is not reached.
    if (!engine::Holds<ServerMaintenanceException>(error) &&
        !engine::Holds<engine::TaskCanceled>(error))
      PurchaseFailure();
    std::rethrow_exception(error);
  }
  LoadingManager::CloseOverlay();
  // A reply without an item list counts as an empty one, which gives a total of 0 and so no item
  // effect.
  ExchangeSuccess(*row, reply->total_get_item.value_or(std::vector<std::int32_t>{}));
}

void ShopController::ExchangeSuccess(const MstCoinExchangeDto& row,
                                     const std::vector<std::int32_t>& getItems) {
  LoadingManager::CloseOverlay();
  if (SuccessDialog* success = purchaseSuccessDialog.Get())
    success->OpenExchangeSuccessDialog(row, getItems);
  // Adds up the counts per item kind: 3, 0 and 2 give 5, the number of items for the later effect.
  itemCount = std::accumulate(getItems.begin(), getItems.end(), 0);
  if (ShopDialog* dialog = shopDialog.Get()) dialog->UpdateCoinNumber();
}

void ShopController::CloseSuccessDialog() {
  // The counts are copied and cleared first, so closing again without a new gain plays nothing.
  const int items = itemCount;
  const int tickets = ticketCount;
  itemCount = 0;
  ticketCount = 0;
  if (SuccessDialog* success = purchaseSuccessDialog.Get()) success->Close();
  if (tickets > 0 || items > 0) StartRoutine(PlayGainEffects(tickets, items));
}

// The gains fly into the shop's holdings while the shop is open, else into the home screen's
// counters; the shop's holdings then count up to the account's totals.
engine::Task<> ShopController::PlayGainEffects(int tickets, int items) {
  // The target is picked once, before any waiting, so tickets and items go to the same screen's
  // effect even if the shop closes in between.
  const ShopDialog* dialog = shopDialog.Get();
  const engine::Ref<UserAssetsEffect> effect =
      dialog && dialog->IsActive() ? shopUserAssetsEffect : homeUserAssetsEffect;
  if (tickets > 0) {
    // The ticket effect is awaited before the item effect starts. References are looked up again
    // after each wait, since the dialog or effect may have gone meanwhile. With no effect present,
    // the shop's number is still updated at once.
    if (UserAssetsEffect* live = effect.Get()) co_await live->PlayBingoCoinGetEffect(tickets);
    if (ShopDialog* live = shopDialog.Get()) live->UpdateTicketNumber();
  }
  if (items > 0) {
    if (UserAssetsEffect* live = effect.Get()) co_await live->PlayItemGetEffect(items);
    if (ShopDialog* live = shopDialog.Get()) live->UpdateItemNumber();
  }
}

}  // namespace Orvessa::Shop
