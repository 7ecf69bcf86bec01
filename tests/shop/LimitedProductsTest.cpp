// The piggy bank and the limited bundles on the home screen's canvas against the local game
// server: the jar's meter and its buy button, the jar bought once it is full and emptied by the
// server, the bundles granted only while their rules allow, the home offer pop-ups' draws and
// the special offer's decision.

#include "tests/shop/ShopFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/time/TimeManager.h"
#include "platform/LocalPlatform.h"
#include "services/PlatformServices.h"
#include "shop/ShopController.h"
#include "shop/ShopDialog.h"
#include "shop/offers/OfferHandler.h"
#include "shop/offers/PurchaseShopSaleProduct.h"
#include "shop/offers/SaleState.h"
#include "shop/piggybank/PiggyBankDialog.h"
#include "shop/piggybank/PiggyBankView.h"
#include "testserver/AccountSession.h"

#include <deque>

namespace shoptest {
namespace {

using Shop::OfferDialog;
using Shop::OfferHandler;
using Shop::PiggyBankDialog;
using Shop::SaleState;
using Shop::ShopController;

// The offer dialogs are built in this order, and OpenedOffers also checks them in it, so the
// starter bundle comes before the rookie bundle in the expected lists.
constexpr ProductId kBundles[] = {ProductId::Starterbundle, ProductId::Specialbundle,
                                  ProductId::RookieBundle, ProductId::Stage3ClearBundle};

class LimitedProductsTest : public ShopTest {
public:
  // The account as the server keeps it, edited first; then the shop, the piggy bank and the
  // offers built as the home scene builds them, and the store set up.
  void Start(const std::function<void(UserDto&)>& edit = {}) {
    // The account is changed on the server before the run starts, because the client's copy is
    // taken from there further down. `edit` runs after the default stage is set and can override
    // it. Stage 2 is the default since the home offers' chance is kept at 0 below it.
    loopback.server.WithState([&](testserver::AccountStore& store) {
      testserver::AccountSession session(store, account.generateId);
      session.User().current_stage = 2;
      if (edit) edit(session.User());
      session.Save();
    });
    StartRun();
    // The services need the engine of the run, which exists only after StartRun; that is why they
    // are optional and filled in here.
    services.emplace(local.Services(), run->h.GetEngine(), [] { return NotificationContent{}; });
    ShopController::UseStore(&run->store);
    GameData::SetUserDto(ServerAccount());
    GameData::BankLimit() = fixtures::kBankLimit;
    GameData::MstSaleItemDtoList() = fixtures::SaleItems();
    // An existing but empty list: nothing has been bought yet, and BoughtBefore can append to it.
    GameData::PurchasedSaleItemDtos() = wire::List<PurchasedSaleItemDto>{std::in_place};
    TimeManager::InitializeServerDateTime(engine::DateTime::UtcNow());
    canvas = &SceneBuilding::MakeCanvas(run->h.GetWorld(), "Canvas", 0);
    shop = &ShopController::Build(*canvas);
    bank = &PiggyBankDialog::Build(*canvas);
    offers = &canvas->AddComponent<OfferHandler>();
    for (const ProductId bundle : kBundles)
      offers->offerDialogs.push_back(&OfferDialog::Build(*canvas, bundle));
    // Replaces the random draw with the numbers queued in `draws`, used up from the front. An
    // empty queue gives 99, which misses any home offer chance below 100, so a test that queues
    // nothing gets no offer by accident.
    offers->drawPercent = [this] {
      const std::int32_t draw = draws.empty() ? 99 : draws.front();
      if (!draws.empty()) draws.pop_front();
      return draw;
    };
    // The shop and the dialogs reach each other through these links, set by hand before the shop
    // initializes.
    shop->piggyBankDialog = bank;
    shop->offerHandler = offers;
    shop->purchaseSuccessDialog->piggyBankDialog = bank;
    shop->Initialize();
    ASSERT_TRUE(RunUntil([this] { return shop->Initialized(); }));
  }
  // Ends the services while the platform, the shop objects and the base fixture's run are still
  // there.
  ~LimitedProductsTest() override { services.reset(); }

  // The reference may be empty, so it is tested before the dialog is asked.
  bool IsOpen(const engine::Ref<Dialog>& dialog) { return dialog && dialog->IsActive(); }
  OfferDialog& Offer(ProductId bundle) {
    for (const auto& offer : offers->offerDialogs)
      if (offer->GetProductId() == bundle) return *offer.Get();
    // A missing bundle ends the test with an exception, so callers can use the returned reference
    // without a check.
    throw std::runtime_error("no offer");
  }
  // The offers the home start-up step opens, each closed by the player once it is open.
  std::vector<ProductId> OpenedOffers() {
    std::vector<ProductId> opened;
    // The step runs as a task across frames, and the condition below plays the part of the player
    // between them.
    const auto step = testsupport::Start(offers->OpenStarterAndRookieOfferDialog());
    RunUntil([&] {
      for (const ProductId bundle : kBundles) {
        OfferDialog& offer = Offer(bundle);
        // Both checks are needed: a dialog that is still opening is left alone and is recorded and
        // closed on a later pass.
        if (offer.dialog->IsOpen() && offer.dialog->IsOpenEnd()) {
          opened.push_back(bundle);
          offer.Close();
        }
      }
      return step->isDone;
    });
    return opened;
  }
  // Changes only the client's purchase list. The server's account does not know about this
  // purchase.
  void BoughtBefore(ProductId bundle, int count) {
    auto row = std::make_shared<PurchasedSaleItemDto>();
    row->product_id = std::string(ProductIdExtensions::ToId(bundle));
    row->count = count;
    GameData::PurchasedSaleItemDtos()->push_back(row);
  }

  platform::LocalPlatform local;
  std::optional<PlatformServices> services;
  engine::GameObject* canvas = nullptr;
  engine::Ref<ShopController> shop;
  engine::Ref<PiggyBankDialog> bank;
  engine::Ref<OfferHandler> offers;
  std::deque<std::int32_t> draws;
};

// `fill` is the plain ratio of volume to limit and may exceed 1; the test caps it before
// comparing. `isUsable` stands for a jar that can be bought.
struct JarCase {
  std::int32_t volume;
  int limit;
  float fill;
  const char* meter;
  const char* descriptionKey;
  bool isUsable;
};

TEST_F(LimitedProductsTest, TheJarsMeterAndButtonFollowItsVolumeAndTheLimit) {
  Start();
  // One ticket short of the limit is not full, exactly at the limit is. At 1200 of 1000 the text
  // shows the true volume while the meter stops at 1.
  const JarCase cases[] = {
      {999, 1000, 0.999f, "999 / 1000", "piggy_bank_1", false},
      {1200, 1000, 1.2f, "1200 / 1000", "piggy_bank_2", true},
      {1000, 1000, 1.0f, "1000 / 1000", "piggy_bank_2", true},
      {50, 0, 0.0f, "50 / 0", "piggy_bank_1", false},  // no limit: never full
  };
  for (const JarCase& c : cases) {
    SCOPED_TRACE(c.meter);
    // The jar reads the account and the limit when it opens, so both are changed while it is
    // closed.
    GameData::UserDto()->bank_volume = c.volume;
    GameData::BankLimit() = c.limit;
    bank->Open();
    run->h.RunFrames(2);
    EXPECT_NEAR(bank->meter->FillAmount(), std::min(c.fill, 1.0f), 1e-3);
    EXPECT_EQ(bank->meterText->Text(), c.meter);
    EXPECT_EQ(bank->descriptionText->Text(), Localization::GetText(c.descriptionKey));
    EXPECT_EQ(bank->on->IsActiveSelf(), c.isUsable);
    EXPECT_EQ(bank->filter->IsActiveSelf(), !c.isUsable);
    EXPECT_EQ(bank->shopProduct->purchaseButton->IsEnabled(), c.isUsable);
    bank->Close();
    // Gives the dialog time to close before the next case opens it again.
    run->h.RunFrames(30);
  }
}

TEST_F(LimitedProductsTest, AFullJarIsBoughtOnceTheServerEmptiesItAndAnEmptyOneIsRefused) {
  // The jar holds 200 more than its limit, to show that the surplus is neither granted nor kept:
  // the tickets grow by the limit and the volume drops to 0.
  Start([](UserDto& user) { user.bank_volume = fixtures::kBankLimit + 200; });
  // Balances are compared with the server's account, so a change made only on the client would not
  // pass.
  const std::int32_t before = ServerAccount()->GetTotalTicket();
  bank->Open();
  run->h.RunFrames(30);
  ASSERT_EQ(bank->shopProduct->priceText->Text(), "¥490");
  bank->shopProduct->OnClick();
  ASSERT_TRUE(RunUntil([this] { return IsOpen(shop->purchaseSuccessDialog->dialog); }));
  EXPECT_EQ(shop->ticketCount, fixtures::kBankLimit) << "the limit's worth";
  EXPECT_EQ(ServerAccount()->GetTotalTicket(), before + fixtures::kBankLimit);
  EXPECT_EQ(ServerAccount()->bank_volume, 0);
  EXPECT_FALSE(bank->on->IsActiveSelf()) << "the reloaded jar is empty";
  EXPECT_FALSE(bank->shopProduct->purchaseButton->IsEnabled());

  // An empty jar bought anyway (a stale screen): the server grants nothing.
  shop->CloseSuccessDialog();
  // Calling OnClick directly gets past the disabled button, so the refusal has to come from the
  // server.
  bank->shopProduct->OnClick();
  ASSERT_TRUE(RunUntil([this] { return IsOpen(shop->purchaseFailureDialog); }));
  EXPECT_EQ(ServerAccount()->GetTotalTicket(), before + fixtures::kBankLimit);
}

TEST_F(LimitedProductsTest, ABundleIsGrantedWithinItsLimitAndItsWindowOnly) {
  const engine::DateTime now = engine::DateTime::UtcNow();
  Start([now](UserDto& user) {
    user.insert_datetime = now.AddDays(-1);            // the rookie week runs
    user.stage3bundle_end_datetime = now.AddDays(-1);  // the stage-3 window is over
  });
  const std::int32_t before = ServerAccount()->GetTotalTicket();
  offers->OfferDialogOpen(ProductId::RookieBundle);
  run->h.RunFrames(30);
  Offer(ProductId::RookieBundle).PurchaseShopProduct()->OnClick();
  ASSERT_TRUE(RunUntil([this] { return IsOpen(shop->purchaseSuccessDialog->dialog); }));
  // Also serves as the baseline for the refusals below, after which the balance must still be just
  // 700 higher.
  EXPECT_EQ(ServerAccount()->GetTotalTicket(), before + 700);
  EXPECT_TRUE(RunUntil([this] { return !Offer(ProductId::RookieBundle).IsActive(); }))
      << "closed after the purchase";
  EXPECT_FALSE(SaleState::GetSalePurchaseLimitData(ProductId::RookieBundle).CanPurchase)
      << "bought out: the count came back with the account";
  shop->CloseSuccessDialog();

  // Two different reasons for a refusal: the rookie bundle is still inside its week but bought
  // out, while the stage 3 bundle was not bought but its window has passed.
  for (const ProductId refused : {ProductId::RookieBundle, ProductId::Stage3ClearBundle}) {
    SCOPED_TRACE(std::string(ProductIdExtensions::ToId(refused)));
    Offer(refused).PurchaseShopProduct()->OnClick();
    ASSERT_TRUE(RunUntil([this] { return IsOpen(shop->purchaseFailureDialog); }));
    // The dialog has to be gone before the next round, or the wait there would end at once on the
    // old one.
    shop->purchaseFailureDialog->Close();
    run->h.RunFrames(30);
  }
  EXPECT_EQ(ServerAccount()->GetTotalTicket(), before + 700);
}

TEST_F(LimitedProductsTest, TheShopOpensOnTheBundlesOnSaleAndEachRowFollowsItsBundlesRules) {
  const engine::DateTime now = engine::DateTime::UtcNow();
  Start([now](UserDto& user) {
    // Eight days is one day past the rookie week, which is counted from the account's creation
    // time.
    user.insert_datetime = now.AddDays(-8);            // the rookie week is over
    user.stage3bundle_end_datetime = now.AddDays(-1);  // and the stage-3 window
  });
  using Focus = Shop::ShopDialog::ShopFocusType;
  Shop::ShopDialog& dialog = *shop->shopDialog;
  const auto row = [&dialog](ProductId bundle) -> PurchaseShopSaleProduct& {
    for (const auto& button : dialog.shopProducts) {
      if (button->GetProductId() == bundle)
        return dynamic_cast<PurchaseShopSaleProduct&>(*button.Get());
    }
    throw std::runtime_error("no row");
  };
  const auto openAt = [&](Focus asked) {
    // An open shop is closed first and waited for, so that every call measures a fresh opening.
    // The two frames after ShopOpen let the scroll position settle.
    if (dialog.IsActive()) {
      dialog.Close();
      RunUntil([&] { return !dialog.IsActive(); });
    }
    dialog.ShopOpen(static_cast<int>(asked));
    run->h.RunFrames(2);
    return dialog.scrollRect->HorizontalNormalizedPosition();
  };

  // The starter bundle can be bought, so the shop opens on the bundles, its section at the left.
  EXPECT_FLOAT_EQ(openAt(Focus::Ticket), 0.0f);
  EXPECT_FLOAT_EQ(openAt(Focus::Coin), 1.0f) << "the exchange opens where it was asked for";
  PurchaseShopSaleProduct& starter = row(ProductId::Starterbundle);
  EXPECT_TRUE(starter.saleObj->IsActiveSelf());
  EXPECT_EQ(starter.priceText->Text(), "¥120");
  EXPECT_EQ(starter.ticketVolumeText->Text(), "x600");
  EXPECT_EQ(starter.itemVolumeText->Text(), "x10");
  EXPECT_EQ(starter.purchaseLimitText->Text(), "0/1");
  for (const ProductId over :
       {ProductId::RookieBundle, ProductId::Stage3ClearBundle, ProductId::Specialbundle}) {
    EXPECT_FALSE(row(over).saleObj->IsActiveSelf()) << ProductIdExtensions::ToId(over);
  }

  // Bought from its row, granted by the server; bought out, its row hides and the shop opens
  // on the packs again.
  const std::int32_t before = ServerAccount()->GetTotalTicket();
  starter.OnClick();
  ASSERT_TRUE(RunUntil([this] { return IsOpen(shop->purchaseSuccessDialog->dialog); }));
  EXPECT_EQ(ServerAccount()->GetTotalTicket(), before + 600);
  EXPECT_FALSE(starter.saleObj->IsActiveSelf());
  shop->CloseSuccessDialog();
  // The same request for tickets gave 0 while the starter bundle was on sale. With no bundle left
  // to buy it now lands a third of the way along.
  EXPECT_FLOAT_EQ(openAt(Focus::Ticket), 1.0f / 3.0f);
}

// One visit to the home screen: `percent` is the stored chance before it and `percentAfter` the
// one left behind. `draws` are the numbers the offer step will get, in order.
struct OfferCase {
  const char* name;
  int percent;
  std::vector<std::int32_t> draws;
  bool isStarterBuyable;
  bool isRookieBuyable;
  std::vector<ProductId> opened;
  int percentAfter;
};

TEST_F(LimitedProductsTest, TheHomeOffersFollowThePercentAndTheDraws) {
  Start();
  // A draw passes when it is below the chance: at 20, a 10 passes and a 20 misses. At 100 both
  // bundles can open in one visit, and the chance then falls to 20. At 20 a passed draw is
  // followed by a second one, and a single bundle opens.
  const OfferCase cases[] = {
      {"100, both buyable",
       100,
       {0},
       true,
       true,
       {ProductId::Starterbundle, ProductId::RookieBundle},
       20},
      {"100, starter bought out", 100, {0}, false, true, {ProductId::RookieBundle}, 20},
      {"20, second draw 70, rookie out", 20, {10, 70}, true, false, {ProductId::Starterbundle}, 20},
      {"20, second draw 30, starter out", 20, {10, 30}, false, true, {ProductId::RookieBundle}, 20},
      {"20, first draw 20 misses", 20, {20}, true, true, {}, 20},
      {"0 never opens", 0, {0}, true, true, {}, 0},
  };
  // The offer windows are judged by the server clock, so the creation times are set relative to
  // it.
  const engine::DateTime now = TimeManager::GetServerDateTime();
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData::SetShowOfferDialogPercent(c.percent);
    draws.assign(c.draws.begin(), c.draws.end());
    // The purchase list and the creation time are set anew for each case, so no case depends on
    // the one before it. One earlier purchase uses up the starter bundle's limit of 1.
    GameData::PurchasedSaleItemDtos()->clear();
    if (!c.isStarterBuyable) BoughtBefore(ProductId::Starterbundle, 1);
    // One day old is inside the rookie week, eight days is past it.
    GameData::UserDto()->insert_datetime = c.isRookieBuyable ? now.AddDays(-1) : now.AddDays(-8);
    EXPECT_EQ(OpenedOffers(), c.opened);
    EXPECT_EQ(SaveData::ShowOfferDialogPercent(), c.percentAfter);
  }

  // Below stage 2 the chance is kept at 0.
  GameData::UserDto()->current_stage = 1;
  // Even a request for 100 is stored as 0 at stage 1, so reading the value back gives the stage
  // rule and not the argument.
  OfferHandler::SetHomePopUpOfferRate(100);
  EXPECT_EQ(SaveData::ShowOfferDialogPercent(), 0);
}

TEST_F(LimitedProductsTest, TheWindowsRunOnTheServerClockAndEndBeforeTheirLastSecond) {
  Start();
  const engine::DateTime now = TimeManager::GetServerDateTime();
  // A reference to the live account: every change below is seen by the next SaleState call.
  UserDto& user = *GameData::UserDto();
  // The rookie window lasts seven days from the creation time, so this one ended a second ago. The
  // next case moves the creation time to leave 30 seconds.
  user.insert_datetime = now.AddDays(-7).AddSeconds(-1);
  EXPECT_FALSE(SaleState::GetSalePurchaseLimitData(ProductId::RookieBundle).CanPurchase);
  user.insert_datetime = now.AddDays(-7).AddSeconds(30);
  const auto rookie = SaleState::GetSalePurchaseLimitData(ProductId::RookieBundle);
  EXPECT_TRUE(rookie.CanPurchase);
  // The clock keeps running between the two readings, hence the tolerance of two seconds.
  EXPECT_NEAR(rookie.LeftTime.TotalSeconds(), 30, 2);
  user.specialbundle_end_datetime = now.AddMilliseconds(900);
  EXPECT_FALSE(SaleState::GetSalePurchaseLimitData(ProductId::Specialbundle).CanPurchase)
      << "0.9 seconds left is no time left";
  const auto starter = SaleState::GetSalePurchaseLimitData(ProductId::Starterbundle);
  EXPECT_TRUE(starter.CanPurchase);
  // A left time of 0 does not mean the offer is over; for a bundle without a window, CanPurchase
  // is what counts.
  EXPECT_EQ(starter.LeftTime.TotalSeconds(), 0) << "no window";
  EXPECT_EQ(starter.PurchaseCountLimit, 1);
}

TEST_F(LimitedProductsTest, TheSpecialOfferIsDecidedOncePerHomeScene) {
  Start([](UserDto& user) {
    // Nine item slots, all at zero in both the free and the paid list: the player holds no item.
    user.free_item_list = std::vector<std::int32_t>(9, 0);
    user.paid_item_list = std::vector<std::int32_t>(9, 0);
  });
  draws = {50};
  EXPECT_TRUE(offers->CheckShowSpecialBundleSale()) << "no item held, the draw 50 passes";
  // An even lower draw than the 50 that passed, so the refusal comes from the remembered decision
  // and not from chance.
  draws = {0};
  EXPECT_FALSE(offers->CheckShowSpecialBundleSale()) << "decided already";

  // In a new home scene: a player holding an item is never offered it.
  OfferHandler& next = canvas->AddComponent<OfferHandler>();
  // The new handler does not have the fixture's draw queue and gets its own function. The draw of
  // 0 leaves the held item as the reason for the refusal.
  next.drawPercent = [] { return 0; };
  GameData::UserDto()->free_item_list = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(next.CheckShowSpecialBundleSale());
}

}  // namespace
}  // namespace shoptest
