// The stand-in store's purchase sheet in the window: it names the product and its price over
// the game, and the buy button, the cancel button and the back key answer the store's sheet.

#include "platform/store/StoreSheetScreen.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

const std::string kCoins = "com.quenvale.orvessa.bingocoin_1";

// Records what the store reports. `controller` stays null until OnInitialized, so a purchase can
// only be started after the store has finished initializing.
struct Listener final : StoreListener {
  void OnInitialized(StoreController& store) override { controller = &store; }
  void OnInitializeFailed(InitializationFailureReason, std::string_view) override {}
  PurchaseProcessingResult ProcessPurchase(const StoreProductRef& purchase) override {
    bought.push_back(purchase->storeSpecificId);
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const StoreProductRef&, PurchaseFailureReason reason) override {
    failures.push_back(reason);
  }
  StoreController* controller = nullptr;
  std::vector<std::string> bought;
  std::vector<PurchaseFailureReason> failures;
};

class StoreSheetScreenTest : public ::testing::Test {
protected:
  // The store and its sheet screen are installed before the store is initialized, and a frame is
  // run at the end so that every test begins with a listener that can start purchases.
  StoreSheetScreenTest() {
    engine::Log::SetStderrEnabled(false);
    LocalStore::Install(h.GetEngine(), store);
    StoreSheetScreen::Install(ui, store);
    StoreConfiguration configuration;
    configuration.AddProduct(kCoins, StoreProductType::Consumable);
    store.Initialize(listener, configuration);
    h.RunFrames(1);
  }
  ~StoreSheetScreenTest() override { engine::Log::SetStderrEnabled(true); }

  // The only configured product is at index 0. The frame afterwards lets the sheet come up before
  // a test looks for it.
  void OpenSheet() {
    listener->controller->InitiatePurchase(listener->controller->Products().at(0), "tag");
    h.RunFrames(1);
  }
  // Null when no sheet is up, which the tests use to tell that it has closed.
  engine::GameObject* Sheet() { return h.GetWorld().Find(StoreSheetScreen::kCanvasName); }
  // A missing label gives a text that names it, so a wrong path shows up as a readable mismatch
  // instead of a null dereference.
  std::string TextOf(const std::string& child) {
    engine::GameObject* object =
        h.GetWorld().Find(std::string(StoreSheetScreen::kCanvasName) + "/Sheet/" + child);
    const engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->Text() : "<no label " + child + ">";
  }
  void Tap(const std::string& button) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(ui.Tap(std::string(StoreSheetScreen::kCanvasName) + "/Sheet/" + button));
    h.RunFrames(2);
  }

  // The order of these members matters: `ui` is built from the engine in `h`, and the reverse
  // order of destruction takes down `listener`, `store` and `ui` while that engine still exists.
  engine::testing::Headless h;
  engine::Presentation ui{h.GetEngine(), engine::Presentation::Headless()};
  LocalStore store{{{{kCoins, {"¥160", 160.0, "JPY", "100 bingo coins", ""}}}, "key", {}, {}}};
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(StoreSheetScreenTest, TheSheetNamesTheProductAndItsButtonsAnswerTheStore) {
  OpenSheet();
  ASSERT_NE(Sheet(), nullptr);
  EXPECT_EQ(TextOf("Product"), "100 bingo coins");
  EXPECT_EQ(TextOf("Price"), "¥160");
  // Thirty frames without input must neither answer nor close the sheet.
  h.RunFrames(30);
  EXPECT_TRUE(store.IsSheetOpen()) << "the store waits for the person";

  Tap("StoreCancelButton");
  EXPECT_EQ(Sheet(), nullptr);
  EXPECT_EQ(listener->failures, (std::vector{PurchaseFailureReason::UserCancelled}));

  // The second sheet shows that a cancelled purchase doesn't block the next one. Since `bought`
  // ends with a single entry, the cancelled sheet can't have delivered the product.
  OpenSheet();
  Tap("StoreBuyButton");
  EXPECT_EQ(Sheet(), nullptr);
  EXPECT_EQ(listener->bought, (std::vector<std::string>{kCoins}));
  EXPECT_EQ(store.Sheet().CallCount(), 0) << "no scripted answer was asked";
}

TEST_F(StoreSheetScreenTest, TheBackKeyCancelsTheSheet) {
  OpenSheet();
  ui.PressBack();
  // The key has to end in the same failure as the cancel button, UserCancelled, with nothing
  // bought.
  h.RunFrames(2);
  EXPECT_EQ(Sheet(), nullptr);
  EXPECT_EQ(listener->failures, (std::vector{PurchaseFailureReason::UserCancelled}));
  EXPECT_TRUE(listener->bought.empty());
}

}  // namespace
}  // namespace platform
