// The shop on the real home screen: the start-up's store set-up enables its buy buttons, the
// home buttons open it at their section, a purchase through the stand-in store reaches the
// server's account once, and the coin-use prompt's way into the shop sells as "Induction".

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/widgets/VolumeText.h"
#include "home/ready/BingoReadyButton.h"
#include "shop/ShopDialog.h"
#include "shop/SuccessDialog.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/home/HomeFixture.h"

namespace hometest {
namespace {

using Orvessa::Shop::ShopController;

// Holds the way to a ready shop and the questions the tests ask of it. ArriveReady has to pass
// first: it asserts that the shop exists and is initialized, and the other helpers use the shop
// without a null check.
class HomeShopTest : public HomeTest {
protected:
  // At home with the start-up done and the store ready; no login bonus today.
  void ArriveReady() {
    LoggedInAccount(
        [](Orvessa::UserDto& user) { user.last_login_bonus_date = engine::DateTime::UtcNow(); });
    ArriveAtHome();
    ASSERT_TRUE(RunUntilStartUpDone());
    ASSERT_NE(Shop(), nullptr);
    ASSERT_TRUE(Shop()->Initialized());
  }
  // Null until the home screen exists, so it can be asked at any time during the arrival.
  ShopController* Shop() { return Home() ? Home()->shopController.Get() : nullptr; }
  bool IsShopOpen() { return Shop()->shopDialog->IsActive(); }
  bool IsSuccessOpen() {
    // The dialog reference can still be empty, so it is tested before it is asked whether it is
    // active.
    const auto& dialog = Shop()->purchaseSuccessDialog->dialog;
    return dialog && dialog->IsActive();
  }
  std::string PlaceOfPurchase(std::size_t index) {
    // The place of purchase is read as the last field of the request, so a field added after it
    // would break the tests that use this. With fewer requests than `index` asks for, at() throws.
    return m_Loopback.server.RequestsTo("ApplyPurchaseProduct").at(index).fields.back().second;
  }
};

TEST_F(HomeShopTest, TheShopButtonOpensTheReadyShopAndAPackIsGrantedOnceByTheServer) {
  ArriveReady();
  // Read before the purchase, so that the later checks measure the gain and do not depend on the
  // account's starting amount.
  const std::int32_t before = StoredUser()->GetTotalTicket();
  ASSERT_TRUE(Tap("ShopButton"));
  ASSERT_TRUE(RunUntil([this] { return IsShopOpen(); }));
  m_Headless.RunFrames(30);
  // Position 0 is the sale section, the leftmost of the four.
  EXPECT_FLOAT_EQ(Shop()->shopDialog->scrollRect->HorizontalNormalizedPosition(), 0.0f)
      << "a new player's starter bundle is on sale";
  for (const auto& button : Shop()->shopDialog->shopProducts) {
    EXPECT_TRUE(button->purchaseButton->IsEnabled()) << static_cast<int>(button->GetProductId());
    // The price is compared for this one product; the others are checked for being enabled.
    if (button->GetProductId() == Orvessa::ProductId::Ticket_2) {
      EXPECT_EQ(button->priceText->Text(), "¥610") << "the store's price";
    }
  }

  ASSERT_TRUE(Tap("BingoCoinTab"));
  m_Headless.RunFrames(2);
  ASSERT_TRUE(Tap("BuyProduct2"));  // 550 bingo coins and 50 more
  ASSERT_TRUE(RunUntil([this] { return IsSuccessOpen(); }));
  // The pack gives 550 + 50 = 600, and a purchase applied twice would show here as 1200.
  EXPECT_EQ(StoredUser()->GetTotalTicket(), before + 600);
  EXPECT_EQ(m_Loopback.server.RequestsTo("ApplyPurchaseProduct").size(), 1u);
  EXPECT_EQ(PlaceOfPurchase(0), "1") << "a shop button";
  EXPECT_TRUE(m_Store.Unconfirmed().empty()) << "confirmed once the server processed it";
  EXPECT_FALSE(IsOverlayShown());

  // Closing the list plays the gain into the open shop's holdings.
  m_Headless.RunFrames(30);
  ASSERT_TRUE(Tap("Canvas/PurchaseSuccessDialog/Root/Panel/CloseButton"));
  // The counter is polled because the gain is played into it over time; the server's account had
  // the full sum already when the success list opened.
  Orvessa::VolumeText& holding = *Shop()->shopDialog->totalTicketVolumeTexts[0];
  EXPECT_TRUE(RunUntil([&] { return holding.CurrentVolume() == before + 600; }));
  EXPECT_TRUE(RunUntil([this] { return CountPlayed(m_Ui, "se_collect_bingocoin") > 0; }));
}

TEST_F(HomeShopTest, AListClosedAfterTheShopPlaysTheGainIntoTheHomeCounters) {
  ArriveReady();
  // Taken from the home counter, while the last line compares the same number with the server's
  // account. The test therefore also needs the two to agree before the purchase.
  const std::int32_t before = Home()->bingoCoinVolumeText->CurrentVolume();
  Shop()->shopDialog->ShopOpen(0);
  m_Headless.RunFrames(30);
  ASSERT_TRUE(Tap("BingoCoinTab"));
  m_Headless.RunFrames(2);
  ASSERT_TRUE(Tap("BuyProduct2"));
  ASSERT_TRUE(RunUntil([this] { return IsSuccessOpen(); }));
  // The order matters: the shop is closed before the success list, so the gain has no open shop to
  // play into and must reach the home counter.
  Shop()->shopDialog->Close();
  ASSERT_TRUE(RunUntil([this] { return !IsShopOpen(); }));
  Shop()->CloseSuccessDialog();
  EXPECT_TRUE(
      RunUntil([&] { return Home()->bingoCoinVolumeText->CurrentVolume() == before + 600; }));
  EXPECT_EQ(StoredUser()->GetTotalTicket(), before + 600);
}

TEST_F(HomeShopTest, OpeningAndTheTabsScrollTheirSectionIntoView) {
  ArriveReady();
  using Focus = Orvessa::Shop::ShopDialog::ShopFocusType;
  // Four sections side by side leave three steps between the first and the last, so the section at
  // index n from the left sits at n / 3: sale 0, ticket 1/3, item 2/3, coin 1.
  const struct {
    Focus focus;
    float position;  // of the four sections side by side
  } cases[] = {{Focus::Coin, 1.0f},
               {Focus::Item, 2.0f / 3.0f},
               {Focus::Ticket, 1.0f / 3.0f},
               {Focus::Sale, 0.0f}};
  Orvessa::Shop::ShopDialog& dialog = *Shop()->shopDialog;
  dialog.ShopOpen(static_cast<int>(Focus::Coin));
  m_Headless.RunFrames(2);
  // Checked two frames after the opening, so the shop must stand at its section from the start and
  // not scroll there visibly later.
  EXPECT_FLOAT_EQ(dialog.scrollRect->HorizontalNormalizedPosition(), 1.0f);
  m_Headless.RunFrames(30);
  // The coin section is already in view when the loop starts; the later cases move one section to
  // the left each time.
  for (const auto& c : cases) {
    dialog.TapHeader(static_cast<int>(c.focus));
    m_Headless.RunFrames(2);
    EXPECT_FLOAT_EQ(dialog.scrollRect->HorizontalNormalizedPosition(), c.position)
        << static_cast<int>(c.focus);
  }
  // The same scroll once more, this time through the button itself, which shows that the tab is
  // wired to its section.
  ASSERT_TRUE(Tap("ItemTab"));
  m_Headless.RunFrames(2);
  EXPECT_FLOAT_EQ(dialog.scrollRect->HorizontalNormalizedPosition(), 2.0f / 3.0f);
}

TEST_F(HomeShopTest, TheCoinUsePromptOpensTheShopAtTheExchangeAndItsPurchasesSellAsInduction) {
  ArriveReady();
  // The mark is cleared by hand so that the check after the plus button starts from a known value.
  // That button opens the shop directly and must leave the mark off.
  Home()->shopController->shopDialog->ChangeIsFromInduction(false);
  ASSERT_TRUE(Tap("CoinPlusButton"));
  ASSERT_TRUE(RunUntil([this] { return IsShopOpen(); }));
  EXPECT_FALSE(Shop()->shopDialog->isFromInduction);
  m_Headless.RunFrames(30);
  Shop()->shopDialog->Close();
  ASSERT_TRUE(RunUntil([this] { return !IsShopOpen(); }));

  // The prompt is looked up in the world and opened directly, so the test does not have to bring
  // about the conditions under which the game would show it.
  auto* prompt = m_Headless.GetWorld().FindObjectOfType<Orvessa::Home::CoinUseInductionDialog>();
  ASSERT_NE(prompt, nullptr);
  prompt->Open();
  ASSERT_TRUE(RunUntil([prompt] { return prompt->IsActive(); }));
  m_Headless.RunFrames(30);
  ASSERT_TRUE(Tap("ToShopButton"));
  // Both halves are needed: the shop has to be open and the prompt gone before the next tap can
  // land on a shop tab.
  ASSERT_TRUE(RunUntil([this, prompt] { return IsShopOpen() && !prompt->IsActive(); }));
  EXPECT_TRUE(Shop()->shopDialog->isFromInduction);
  m_Headless.RunFrames(30);
  ASSERT_TRUE(Tap("BingoCoinTab"));  // the packs, from the exchange the prompt opened at
  m_Headless.RunFrames(2);
  ASSERT_TRUE(Tap("BuyProduct1"));
  ASSERT_TRUE(RunUntil([this] { return IsSuccessOpen(); }));
  // The place differs from the "1" an ordinary shop button sends, which is how the server can tell
  // the two ways in apart.
  EXPECT_EQ(PlaceOfPurchase(0), "3");
}

}  // namespace
}  // namespace hometest
