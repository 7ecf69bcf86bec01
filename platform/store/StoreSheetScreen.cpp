/*
 * Shows a purchase sheet and turns the person's choice into the answer the store is waiting for.
 * Install registers the screen with the engine and the store; OnSheetOpened then keeps the answer
 * operation and builds the canvas. The two buttons, the back key and the arrival of a newer sheet
 * all end in Answer, which completes the operation and removes the canvas. The canvas reference
 * doubles as the state: the sheet is up while that object lives.
 */
#include "platform/store/StoreSheetScreen.h"

#include "platform/system/PlatformLog.h"
#include "platform/ui/PlatformScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/Presentation.h"

namespace platform {
namespace {

using PlatformScreen::AddLabel;
using PlatformScreen::Box;
using PlatformScreen::MakeElement;

constexpr std::string_view kService = "Store";

const engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
const engine::Color kSheet{0.97f, 0.97f, 0.97f, 1.0f};
const engine::Color kInk{0.10f, 0.10f, 0.12f, 1.0f};
const engine::Color kBuy{0.10f, 0.52f, 0.33f, 1.0f};
const engine::Color kCancel{0.80f, 0.80f, 0.82f, 1.0f};
const engine::Color kLight{0.97f, 0.97f, 0.97f, 1.0f};

}  // namespace

StoreSheetScreen& StoreSheetScreen::Install(engine::Presentation& ui, LocalStore& store) {
  auto& screen = ui.GetEngine().AddSystem<StoreSheetScreen>(engine::FramePhase::Input, ui);
  store.SetSheetViewer(&screen);
  return screen;
}

void StoreSheetScreen::OnSheetOpened(const StoreProduct& product,
                                     AsyncOperation<PurchaseSheetAnswer> answer) {
  // One sheet at a time: a stale one is cancelled.
  Answer({PurchaseFailureReason::UserCancelled});
  // Must follow the call above: Answer completes and clears whatever m_Answer holds, so a new
  // operation stored earlier would be cancelled at once.
  m_Answer = answer;

  engine::World& world = m_Ui.GetEngine().GetWorld();
  engine::GameObject& canvas = PlatformScreen::MakeCanvas(world, kCanvasName, kSortingOrder);
  MakeElement(world, "Backdrop", canvas, engine::RectLayout::Stretch())
      .AddComponent<engine::ModalBlocker>()
      .SetColor(kBackdrop);
  engine::GameObject& sheet =
      MakeElement(world, "Sheet", canvas, Box({0.5f, 0.0f}, {0, 0}, {720, 520}));
  sheet.AddComponent<engine::Image>().SetColor(kSheet);
  AddLabel(MakeElement(world, "Heading", sheet, Box({0.5f, 1.0f}, {0, -30}, {660, 60})),
           "購入の確認 (テストストア)", 34, kInk);
  // A product without a localised title is named by its store identifier.
  const std::string title = product.metadata.localizedTitle.empty()
                                ? product.storeSpecificId
                                : product.metadata.localizedTitle;
  AddLabel(MakeElement(world, "Product", sheet, Box({0.5f, 1.0f}, {0, -120}, {660, 60})), title, 36,
           kInk);
  AddLabel(MakeElement(world, "Price", sheet, Box({0.5f, 1.0f}, {0, -190}, {660, 60})),
           product.metadata.localizedPriceString, 44, kInk);
  // The empty answer carries no failure reason and stands for buying; the cancel button passes
  // UserCancelled instead.
  PlatformScreen::MakeButton(world, "StoreBuyButton", sheet, Box({0.5f, 0.0f}, {0, 150}, {600, 96}),
                             kBuy, "購入する", kLight, [this] { Answer({}); });
  PlatformScreen::MakeButton(world, "StoreCancelButton", sheet,
                             Box({0.5f, 0.0f}, {0, 40}, {600, 84}), kCancel, "キャンセル", kInk,
                             [this] { Answer({PurchaseFailureReason::UserCancelled}); });
  m_Ui.GetEvents().SetFocus(nullptr);  // typing must not reach a text field under the sheet
  // From here on IsUp is true and RunFrame starts to take back presses.
  m_Canvas = &canvas;
  LogInfo(kService, "purchase sheet on screen for " + product.storeSpecificId);
}

void StoreSheetScreen::RunFrame(engine::Engine&) {
  // Without a sheet the back press is left untaken, so the game can still read it.
  if (!IsUp()) return;
  // The sheet has the screen: the back key cancels it and reaches nothing under it.
  if (m_Ui.GetEvents().TakeBackPress()) Answer({PurchaseFailureReason::UserCancelled});
}

// Does nothing when no operation is pending and no canvas is up, which lets OnSheetOpened call it
// before the first sheet too. Resetting m_Answer keeps a later call from completing the same
// operation twice.
void StoreSheetScreen::Answer(const PurchaseSheetAnswer& answer) {
  if (m_Answer) {
    m_Answer->Complete(answer);
    m_Answer.reset();
  }
  if (engine::GameObject* canvas = m_Canvas.Get()) m_Ui.GetEngine().GetWorld().Destroy(*canvas);
  m_Canvas = nullptr;
}

}  // namespace platform
