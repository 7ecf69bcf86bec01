#pragma once
// Stand-in for the in-app purchase library over the app store. It sells the products of its
// catalogue (prices in the catalogue's currency), signs each receipt (StoreReceipt.h), keeps
// every purchase that the game has not confirmed in a file so that a restarted game gets it
// again at its next set-up, and answers as a test scripts it:
//   Setup()   the set-up is ready (default), fails (FailWith: purchasing unavailable with that
//             message; AnswerWith a reason), or never answers (Hold)
//   Restore() restoring earlier purchases succeeds (default: nothing is owed that the set-up
//             does not deliver anyway) or fails (AnswerWith false, FailWith)
//   Sheet()   the next purchase sheets are bought (default), fail with a reason (AnswerWith
//             {reason}; FailWith: an unknown store error), are bought with a payment that
//             completes later (AnswerWith {.isPending = true}: the purchase is kept, signed,
//             and delivered at the next set-up, as after a restart), or stay open (Hold: the
//             store never answers, or answers late on Release)
// A sheet viewer (SetSheetViewer: the window's confirmation sheet) answers the sheets in place
// of the script, as the person at the window chooses.
// A purchase of a product whose earlier purchase is still unconfirmed fails with
// ExistingPurchasePending and hands back that purchase, receipt and all.
//
// Answers are delivered by Step(), once per frame when installed in an engine, on the main
// thread. Without a receipt key every purchase fails (purchasing unavailable) with a log line.

#include "platform/ScriptedAnswer.h"
#include "platform/store/StoreService.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

// One product the store sells.
struct StoreListing {
  std::string id;
  ProductMetadata metadata;
};

// A catalogue as a configuration asset holds it: {"products": [{"id", "price", "priceText",
// "currency", "title", "description"}, ...]}; rows without an id are skipped.
std::vector<StoreListing> CatalogueFromJson(const nlohmann::json& json);

struct StoreSetupAnswer {
  std::optional<InitializationFailureReason> failure;  // none: ready
};

struct PurchaseSheetAnswer {
  std::optional<PurchaseFailureReason> failure;  // none: bought
  bool isPending = false;  // bought, and paid later: delivered at the next set-up
};

// Shows the store's purchase sheet for one product and answers it once.
class StoreSheetViewer {
public:
  virtual ~StoreSheetViewer() = default;
  virtual void OnSheetOpened(const StoreProduct& product,
                             AsyncOperation<PurchaseSheetAnswer> answer) = 0;
};

class LocalStore final : public StoreService {
public:
  struct Options {
    std::vector<StoreListing> catalogue;
    std::string receiptKey;   // the setting shared with the game server
    std::string pendingFile;  // where unconfirmed purchases are kept; empty: in memory only
    std::function<std::int64_t()>
        nowMillis;  // the purchase time of receipts; none: the system clock
  };

  explicit LocalStore(Options options);
  ~LocalStore() override;
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  void Initialize(std::weak_ptr<StoreListener> listener, StoreConfiguration configuration) override;

  // Delivers every answer that has come in since the last step.
  void Step();
  // Steps the store once per frame, at the frame's input step. The store must outlive the
  // engine's frames.
  static void Install(engine::Engine& engine, LocalStore& store);

  // From now on the viewer answers every purchase sheet (none: the script does again). It must
  // outlive the store's use of it.
  void SetSheetViewer(StoreSheetViewer* viewer) { m_SheetViewer = viewer; }

  ScriptedAnswer<StoreSetupAnswer>& Setup() { return m_Setup; }
  ScriptedAnswer<PurchaseSheetAnswer>& Sheet() { return m_Sheet; }
  ScriptedAnswer<bool>& Restore() { return m_Restore; }

  // Purchases delivered and not yet confirmed, oldest first.
  const std::vector<StoreProduct>& Unconfirmed() const { return m_Unconfirmed; }
  int ConfirmCount() const { return m_ConfirmCount; }
  // Every receipt this store has signed, oldest first (tests replay them).
  const std::vector<std::string>& SignedReceipts() const { return m_Signed; }
  // Whether a purchase sheet is open (started and not yet answered).
  bool IsSheetOpen() const { return !m_OpenSheets.empty(); }

private:
  class Controller;
  struct OpenSheet {
    AsyncOperation<PurchaseSheetAnswer> answer;
    StoreProductRef product;
    std::string accountTag;
  };

  void StartPurchase(const StoreProductRef& product, std::string_view accountTag);
  void Confirm(const StoreProductRef& product);
  void StartRestore(std::function<void(bool isRestored)> done);
  void AnswerSetup(const StoreSetupAnswer& answer, const std::string& error);
  void AnswerSheet(const OpenSheet& sheet);
  void Deliver(const StoreProduct& purchase);
  StoreProduct Describe(const std::string& id, StoreProductType type) const;
  void LoadUnconfirmed();
  void SaveUnconfirmed() const;

  Options m_Options;
  ScriptedAnswer<StoreSetupAnswer> m_Setup{StoreSetupAnswer{}};
  ScriptedAnswer<PurchaseSheetAnswer> m_Sheet{PurchaseSheetAnswer{}};
  ScriptedAnswer<bool> m_Restore{true};
  struct OpenRestore {
    AsyncOperation<bool> answer;
    std::function<void(bool isRestored)> done;
  };
  std::vector<OpenRestore> m_OpenRestores;
  StoreSheetViewer* m_SheetViewer = nullptr;
  std::weak_ptr<StoreListener> m_Listener;
  std::unique_ptr<Controller> m_Controller;
  std::optional<AsyncOperation<StoreSetupAnswer>> m_PendingSetup;
  std::vector<OpenSheet> m_OpenSheets;
  std::vector<StoreProduct> m_Unconfirmed;
  std::vector<std::string> m_Signed;
  int m_ConfirmCount = 0;
};

}  // namespace platform
