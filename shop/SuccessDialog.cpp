/*
 * Fills and opens the notice that lists what a purchase or a coin exchange brought. Both ways of
 * opening first hide the old rows with OffGetItems, then add one row per gain through AddEntry,
 * and open the dialog last. Rows are kept and reused, with `shownCount` marking how many belong to
 * the current notice. The purchase path also returns the ticket and item totals to its caller.
 */
#include "shop/SuccessDialog.h"

#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/widgets/RewardWidgets.h"
#include "records/shop/ProductJoins.h"
#include "shop/piggybank/PiggyBankDialog.h"
#include "shop/piggybank/PiggyBankView.h"

#include <numeric>

namespace Orvessa::Shop {
namespace {

constexpr float kEntryHeight = 64;

int Sum(const std::vector<std::int32_t>& items) {
  return std::accumulate(items.begin(), items.end(), 0);
}

}  // namespace

// The close button runs the caller's `onClose` and nothing else, so that callback must see to it
// that Close is called if the notice is to disappear.
SuccessDialog& SuccessDialog::Build(engine::GameObject& canvas, std::function<void()> onClose) {
  using engine::RectLayout;
  auto parts = SceneBuilding::MakeDialog(canvas, "PurchaseSuccessDialog", DialogAnimation::A,
                                         SceneBuilding::kFormSize);
  SceneBuilding::AddTitle(parts, "purchase_success_title");
  auto& success = parts.dialog.GetGameObject().AddComponent<SuccessDialog>();
  success.dialog = &parts.dialog;
  success.list = &SceneBuilding::MakeElement(parts.panel, "GetItems",
                                             RectLayout::Centred({0, 180}, {560, 60}));
  SceneBuilding::MakeButton(
      parts.panel, "CloseButton", RectLayout::Centred({0, -300}, SceneBuilding::kButtonSize),
      {.key = "close", .color = SceneBuilding::Palette::Negative, .onClick = std::move(onClose)});
  return success;
}

// Finds the bought product in the list by its store id and works out the gains by kind. Entries
// lacking a product or row are skipped. When nothing matches, a null `product` included, the
// notice still opens with no rows and both totals stay zero.
SuccessDialog::Gained SuccessDialog::OpenPurchaseSuccessDialog(
    const platform::StoreProductRef& product, const ProductList& products,
    const std::vector<std::int32_t>& gachaTotalItems) {
  Gained gained;
  OffGetItems();
  for (const ProductEntry& entry : products) {
    if (!entry.product || !entry.row || !product ||
        entry.product->storeSpecificId != product->storeSpecificId)
      continue;
    PurchasedProduct = ProductIdExtensions::ToProductIdEnum(entry.product->storeSpecificId);
    switch (PurchasedProduct) {
      case ProductId::Ticket_1:
      case ProductId::Ticket_2:
      case ProductId::Ticket_3:
      case ProductId::Ticket_4:
        // The bonus is part of the one figure shown: a volume of 100 with a bonus of 20 is listed
        // and returned as 120.
        gained.ticketGet = entry.row->volume + entry.row->Bonus();
        SetGetTicket(gained.ticketGet);
        break;
      case ProductId::Item_1:
      case ProductId::Item_2:
      case ProductId::Item_3:
        SetGetItems(gachaTotalItems);
        gained.itemGet = Sum(gachaTotalItems);
        break;
      case ProductId::PiggyBank:
        // The gain is the bank's limit and not a volume from the product row. The bank's dialog
        // and view are refreshed as well, each only if it exists.
        SetGetTicket(GameData::BankLimit());
        gained.ticketGet = GameData::BankLimit();
        if (PiggyBankDialog* bank = piggyBankDialog.Get()) bank->SetPiggyBankStatus();
        if (PiggyBankView* view = piggyBankView.Get()) view->Set();
        break;
      case ProductId::Starterbundle:
      case ProductId::Specialbundle:
      case ProductId::RookieBundle:
      case ProductId::Stage3ClearBundle:
        // Tickets and timed effects come from the sale record, the items from the caller. If no
        // record is found, the items are still listed and counted, and the ticket total stays
        // zero.
        if (const auto sale =
                FindSaleItem(GameData::MstSaleItemDtoList(), PurchasedProduct,
                             [](std::string_view line) { engine::Log::Error(line); })) {
          gained.ticketGet = sale->ticket + sale->free_ticket;
          SetGetTicket(gained.ticketGet);
          SetGetItems(gachaTotalItems);
          SetTimeEffectItems(sale->daub_alert_time, sale->unlimited_item_time,
                             sale->unlimited_ticket_time);
        } else {
          SetGetItems(gachaTotalItems);
        }
        gained.itemGet = Sum(gachaTotalItems);
        break;
      case ProductId::Spin:
        break;
    }
  }
  if (Dialog* shown = dialog.Get()) shown->Open(true);
  return gained;
}

void SuccessDialog::OpenExchangeSuccessDialog(const MstCoinExchangeDto&,
                                              const std::vector<std::int32_t>& gachaTotalItems) {
  OffGetItems();
  SetGetItems(gachaTotalItems);
  if (Dialog* shown = dialog.Get()) shown->Open(true);
}

// Rows are hidden, not destroyed, and resetting `shownCount` makes NextEntry start again from the
// first. Without this step a second notice would add its rows below those of the previous one.
void SuccessDialog::OffGetItems() {
  for (const Entry& entry : nodeList) {
    if (GetItemNode* node = entry.node.Get()) node->GetGameObject().SetActive(false);
  }
  shownCount = 0;
}

void SuccessDialog::SetGetTicket(int volume) {
  if (volume > 0) AddEntry("shop_bingo_coin", volume, false);
}

// The position in the list decides the name, counted from one: {0, 2, 0, 1} gives "item_2" with 2
// and "item_4" with 1. Zero amounts get no row.
void SuccessDialog::SetGetItems(const std::vector<std::int32_t>& items) {
  if (Sum(items) <= 0) return;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] > 0) AddEntry("item_" + std::to_string(i + 1), items[i], false);
  }
}

// The `true` flag makes AddEntry show these amounts through SetTime and not as plain quantities.
// An effect the bundle lacks is zero and gets no row.
void SuccessDialog::SetTimeEffectItems(int daub, int unlimitedItem, int unlimitedTicket) {
  if (daub > 0) AddEntry("shop_daub_alert", daub, true);
  if (unlimitedItem > 0) AddEntry("shop_unlimited_item", unlimitedItem, true);
  if (unlimitedTicket > 0) AddEntry("shop_unlimited_bingo_coin", unlimitedTicket, true);
}

void SuccessDialog::Close() {
  if (Dialog* shown = dialog.Get()) shown->Close();
}

// Hands out a hidden row if one is left and builds a new one otherwise, so the list grows only to
// the longest notice so far. AddEntry uses the returned reference at once, before another call can
// extend the list.
SuccessDialog::Entry& SuccessDialog::NextEntry() {
  if (shownCount < nodeList.size()) return nodeList[shownCount++];
  using engine::RectLayout;
  engine::GameObject* parent = list.Get();
  if (!parent) parent = &GetGameObject();
  // Taken before the new entry is added, so the first row lies at 0, the second at -64 and the
  // third at -128, stacked downwards.
  const float y = -kEntryHeight * static_cast<float>(nodeList.size());
  engine::GameObject& row =
      SceneBuilding::MakeElement(*parent, "GetItemNode" + std::to_string(nodeList.size() + 1),
                                 RectLayout::Centred({0, y}, {560, kEntryHeight}));
  auto& node = row.AddComponent<GetItemNode>();
  Entry entry;
  entry.name = &SceneBuilding::MakeLabel(row, "Name",
                                         RectLayout::Centred({-110, 0}, {340, kEntryHeight}), {});
  node.volumeText = &SceneBuilding::MakeLabel(
      row, "Volume", RectLayout::Centred({180, 0}, {200, kEntryHeight}), {});
  entry.node = &node;
  nodeList.push_back(entry);
  ++shownCount;
  return nodeList.back();
}

void SuccessDialog::AddEntry(const std::string& nameKey, int volume, bool isHours) {
  Entry& entry = NextEntry();
  GetItemNode* node = entry.node.Get();
  if (!node) return;
  // A reused row was switched off by OffGetItems and may carry another gain's name, so it is
  // activated and its caption written anew each time.
  node->GetGameObject().SetActive(true);
  if (engine::Label* name = entry.name.Get()) name->SetText(Localization::GetText(nameKey));
  // No icon: the entry is named by its caption.
  if (isHours) {
    node->SetTime(nullptr, volume);
  } else {
    node->Initailzie(nullptr, volume);
  }
}

// Reads back the visible text of the current rows as "name volume", in display order. Hidden
// leftovers beyond `shownCount` are left out, and a missing label gives an empty part with the
// space kept.
std::vector<std::string> SuccessDialog::ShownEntries() const {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < shownCount && i < nodeList.size(); ++i) {
    const engine::Label* name = nodeList[i].name.Get();
    const GetItemNode* node = nodeList[i].node.Get();
    const engine::Label* volume = node ? node->volumeText.Get() : nullptr;
    shown.push_back((name ? name->Text() : std::string()) + " " +
                    (volume ? volume->Text() : std::string()));
  }
  return shown;
}

}  // namespace Orvessa::Shop
