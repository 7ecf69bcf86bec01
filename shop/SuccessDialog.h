#pragma once
// The list of what a purchase or an exchange gave: bingo coins, each item kind, and the hours
// of timed boosts, one entry each in the order they are set. Entries are made on demand below
// the list and reused by position at the next opening; OffGetItems hides them all.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/dialog/Dialog.h"
#include "records/master/GainMasters.h"
#include "records/shop/ProductId.h"
#include "shop/PurchaseManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
}

namespace Orvessa {
class GetItemNode;
}

namespace Orvessa::Shop {

class PiggyBankDialog;
class PiggyBankView;

class SuccessDialog final : public engine::Component {
public:
  // What the list showed, for the gain effects played when it closes.
  struct Gained {
    int itemGet = 0;
    int ticketGet = 0;
  };

  // Builds the dialog as the last child of `canvas`, hidden; `onClose` runs at its close button.
  static SuccessDialog& Build(engine::GameObject& canvas, std::function<void()> onClose);

  // Scene settings.
  engine::Ref<Dialog> dialog;
  engine::Ref<engine::GameObject> list;  // the entries' parent
  // Refreshed after a piggy-bank purchase (the reloaded jar is empty).
  engine::Ref<PiggyBankDialog> piggyBankDialog;
  engine::Ref<PiggyBankView> piggyBankView;

  // The list of `product`'s purchase, read from `products` and from the items the server gave
  // for this purchase (taken before any wait, so a later reply cannot change it).
  Gained OpenPurchaseSuccessDialog(const platform::StoreProductRef& product,
                                   const ProductList& products,
                                   const std::vector<std::int32_t>& gachaTotalItems);
  void OpenExchangeSuccessDialog(const MstCoinExchangeDto& row,
                                 const std::vector<std::int32_t>& gachaTotalItems);
  void OffGetItems();
  void SetGetTicket(int volume);
  void SetGetItems(const std::vector<std::int32_t>& items);
  void SetTimeEffectItems(int daub, int unlimitedItem, int unlimitedTicket);
  void Close();

  // The shown entries, in order, as "caption x12" or "caption 3h".
  std::vector<std::string> ShownEntries() const;
  ProductId PurchasedProduct{};

private:
  struct Entry {
    engine::Ref<GetItemNode> node;
    engine::Ref<engine::Label> name;
  };
  Entry& NextEntry();
  void AddEntry(const std::string& nameKey, int volume, bool isHours);

  std::vector<Entry> nodeList;
  std::size_t shownCount = 0;
};

}  // namespace Orvessa::Shop
