// The shop on the home screen's canvas against the local game server: its buttons and prices
// from the store's catalogue and the server's rows, a purchase's success list and revenue, and
// the coin-to-item exchange through the server.

#include "tests/shop/ShopFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/widgets/VolumeText.h"
#include "platform/LocalPlatform.h"
#include "server/OrvessaController.h"
#include "services/PlatformServices.h"
#include "shop/ShopController.h"
#include "testserver/AccountSession.h"

namespace shoptest {
namespace {

using Shop::ShopController;

// Builds the shop by hand on a bare canvas, with the game data filled in directly. The order in
// the constructor matters: the server's account is changed first, then the run starts, and the
// store and data are in place before the shop is built.
class ShopDialogTest : public ShopTest {
public:
  ShopDialogTest() {
    // Saved before ServerAccount is read below, so the server and the game both start from 500
    // coins.
    loopback.server.WithState([this](testserver::AccountStore& store) {
      testserver::AccountSession session(store, account.generateId);
      session.User().coin = 500;
      session.Save();
    });
    StartRun();
    services.emplace(local.Services(), run->h.GetEngine(), [] { return NotificationContent{}; });
    ShopController::UseStore(&run->store);
    GameData::SetUserDto(ServerAccount());
    GameData::MstCoinExchangeList() = fixtures::CoinExchanges();
    canvas = &SceneBuilding::MakeCanvas(run->h.GetWorld(), "Canvas", 0);
    shop = &ShopController::Build(*canvas);
    shop->Initialize();
    // EXPECT and not ASSERT, because ASSERT returns a value and cannot be used in a constructor.
    EXPECT_TRUE(RunUntil([this] { return shop->Initialized(); }));
    shop->shopDialog->ShopOpen(0);
    run->h.RunFrames(30);
  }
  // The services were built over the run's engine, so they go first, while the engine still
  // exists; the base class ends the run afterwards.
  ~ShopDialogTest() override { services.reset(); }

  // Returns a reference, so a missing button cannot be given as null; the exception fails the test
  // instead.
  PurchaseShopProduct& Button(ProductId id) {
    for (const auto& button : shop->shopDialog->shopProducts) {
      if (button->GetProductId() == id) return *button.Get();
    }
    throw std::runtime_error("no button");
  }
  static std::string TextOf(const engine::Ref<engine::Label>& label) {
    return label ? label->Text() : "(none)";
  }
  bool IsOpen(const engine::Ref<Dialog>& dialog) { return dialog && dialog->IsActive(); }
  std::vector<std::string> Shown() { return shop->purchaseSuccessDialog->ShownEntries(); }
  // Builds the expected line from the same localization table as the game, so the tests do not
  // depend on its wording.
  static std::string Entry(const std::string& key, const std::string& volume) {
    return Localization::GetText(key) + " " + volume;
  }

  platform::LocalPlatform local;
  std::optional<PlatformServices> services;
  engine::GameObject* canvas = nullptr;
  engine::Ref<ShopController> shop;
};

TEST_F(ShopDialogTest, ShowsTheStoresPricesTheServersAmountsAndTheExchangeRows) {
  // The cast to a reference throws if the button is of another kind, which also fails the test.
  auto& pack = dynamic_cast<PurchaseShopSingleProduct&>(Button(ProductId::Ticket_3));
  EXPECT_EQ(TextOf(pack.priceText), "¥1220");
  EXPECT_EQ(TextOf(pack.volumeText), "x1400") << "1200 and the bonus of 200";
  EXPECT_TRUE(pack.purchaseButton->IsEnabled());
  auto& items = dynamic_cast<PurchaseShopSingleProduct&>(Button(ProductId::Item_2));
  EXPECT_EQ(TextOf(items.priceText), "¥610");
  EXPECT_EQ(TextOf(items.volumeText), "x10");
  const auto& exchanges = shop->shopDialog->coinShopProducts;
  ASSERT_EQ(exchanges.size(), 4u);
  EXPECT_EQ(TextOf(exchanges[2]->volumeText), "x5");
  EXPECT_EQ(TextOf(exchanges[2]->priceText), "450");
  EXPECT_EQ(TextOf(shop->shopDialog->totalCoinVolumeTexts[0]->text), "500");

  // Fewer exchange rows than buttons: the rest are hidden.
  const auto rows = fixtures::CoinExchanges();
  // Keeps rows 0 and 1 only, so button 1 stays visible and button 2 is the first one hidden. The
  // buttons change only when they are initialized again.
  GameData::MstCoinExchangeList() = std::vector(rows->begin(), rows->begin() + 2);
  shop->shopDialog->InitializeProductButtons();
  EXPECT_TRUE(exchanges[1]->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(exchanges[2]->GetGameObject().IsActiveSelf());
}

TEST_F(ShopDialogTest, APurchaseListsItsGainsReportsRevenueAndReloadsTheAccount) {
  // Taken before the click, since the purchase replaces the local account with the server's.
  const std::int32_t before = GameData::UserDto()->GetTotalTicket();
  Button(ProductId::Ticket_3).OnClick();
  ASSERT_TRUE(RunUntil([this] { return IsOpen(shop->purchaseSuccessDialog->dialog); }));
  EXPECT_EQ(Shown(), (std::vector<std::string>{Entry("shop_bingo_coin", "x1400")}));
  EXPECT_EQ(GameData::UserDto()->GetTotalTicket(), before + 1400)
      << "the account is reloaded from the server";
  EXPECT_EQ(shop->ticketCount, 1400);
  ASSERT_EQ(local.attribution.Events().size(), 1u);
  // An ASSERT, because the optional is dereferenced on the next lines.
  ASSERT_TRUE(local.attribution.Events()[0].revenue);
  EXPECT_EQ(local.attribution.Events()[0].revenue->amount, 1220.0);
  EXPECT_EQ(local.attribution.Events()[0].revenue->currency, "JPY");
  // Reads the last field of the request, so the check depends on the purchase place being sent
  // last.
  EXPECT_EQ(loopback.server.RequestsTo("ApplyPurchaseProduct").at(0).fields.back().second, "1")
      << "a shop button";

  shop->CloseSuccessDialog();
  // Closing the dialog clears the tally, so the next purchase starts counting from zero.
  EXPECT_EQ(shop->ticketCount, 0);

  // An item pack lists the items of its own purchase, kind by kind.
  Button(ProductId::Item_2).OnClick();
  // Waits for the tally as well as the dialog, so that the list read below is the second
  // purchase's.
  ASSERT_TRUE(RunUntil(
      [this] { return IsOpen(shop->purchaseSuccessDialog->dialog) && shop->itemCount == 10; }));
  const auto shown = Shown();
  // Ten items in nine lines: item_1 comes twice and the other eight kinds once, 2 + 8 = 10.
  ASSERT_EQ(shown.size(), 9u);
  EXPECT_EQ(shown[0], Entry("item_1", "x2"));
  EXPECT_EQ(shown[8], Entry("item_9", "x1"));
}

TEST_F(ShopDialogTest, CoinsAreExchangedForItemsThroughTheServerAndTooFewCoinsAreRefusedAtHome) {
  const auto rows = fixtures::CoinExchanges();
  shop->OnClickExchangeButton((*rows)[2]);  // 5 items for 450 coins
  ASSERT_TRUE(RunUntil([this] { return IsOpen(shop->purchaseSuccessDialog->dialog); }));
  EXPECT_EQ(Shown().size(), 5u);
  EXPECT_EQ(Shown()[0], Entry("item_1", "x1"));
  // 500 - 450 = 50, and the server, the local account and the label all have to show it.
  EXPECT_EQ(ServerAccount()->coin, 50);
  EXPECT_EQ(GameData::UserDto()->coin, 50);
  EXPECT_EQ(TextOf(shop->shopDialog->totalCoinVolumeTexts[0]->text), "50");
  EXPECT_EQ(shop->itemCount, 5);

  shop->OnClickExchangeButton((*rows)[0]);  // 100 coins: 50 short
  run->h.RunFrames(5);
  EXPECT_TRUE(IsOpen(shop->coinShortageDialog));
  // Still the one request of the first exchange, so the second was refused without asking the
  // server.
  EXPECT_EQ(loopback.server.RequestsTo("ExhangeCoinToItem").size(), 1u);
}

TEST_F(ShopDialogTest, AFailedPurchaseShowsTheFailureNotice) {
  run->store.Sheet().AnswerWith({platform::PurchaseFailureReason::UserCancelled});
  Button(ProductId::Ticket_1).OnClick();
  ASSERT_TRUE(RunUntil([this] { return IsOpen(shop->purchaseFailureDialog); }));
  EXPECT_FALSE(IsOpen(shop->purchaseSuccessDialog->dialog));
}

TEST_F(ShopDialogTest, LeavingHomeDuringAPurchaseIsSafeAndThePurchaseIsStillApplied) {
  Button(ProductId::Ticket_1).OnClick();
  // Destroyed with no frame run since the click, so the purchase is still under way when its shop
  // disappears.
  run->h.GetWorld().Destroy(*canvas);
  // No dialog is left to wait for, so the store's confirmation marks the end.
  ASSERT_TRUE(RunUntil([this] { return run->store.ConfirmCount() == 1; }));
  // The Ref turns false once the object it points to has been destroyed.
  EXPECT_FALSE(shop);
  EXPECT_EQ(ServerAccount()->ticket, 100);
}

}  // namespace
}  // namespace shoptest
