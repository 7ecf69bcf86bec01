/*
 * Simulates an app store by turning set-ups, purchase sheets and restores into open operations,
 * which Step() polls and reports to the listener. A purchase runs from StartPurchase() to an open
 * sheet, then AnswerSheet() signs and saves it and Deliver() offers it to the listener. It stays
 * in m_Unconfirmed, mirrored to the pending file when one is set, until Confirm() removes it.
 * Initialize() must come first, since it supplies the listener and the controller. Listener
 * callbacks may call back into the store, so lists are copied or emptied of finished entries
 * before any callback runs.
 */
#include "platform/store/LocalStore.h"

#include "platform/store/StoreReceipt.h"
#include "platform/system/Guid.h"
#include "platform/system/PlatformLog.h"

#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kService = "Store";

// Ties Step() to the engine's frames. It holds a plain reference, so the store has to stay alive
// while the engine runs frames.
class StoreClock final : public engine::FrameSystem {
public:
  explicit StoreClock(LocalStore& store) : m_Store(store) {}
  void RunFrame(engine::Engine&) override { m_Store.Step(); }

private:
  LocalStore& m_Store;
};

std::int64_t SystemMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::vector<StoreListing> CatalogueFromJson(const nlohmann::json& json) {
  std::vector<StoreListing> listings;
  const auto products = json.find("products");
  // On a value that is not an object, find() returns end(), so the checks reject any malformed
  // catalogue with an empty list instead of an exception.
  if (!json.is_object() || products == json.end() || !products->is_array()) return listings;
  for (const auto& row : *products) {
    if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) continue;
    StoreListing listing;
    listing.id = row["id"].get<std::string>();
    // Fields other than the id are optional: a row holding only an id gets price 0.0 and empty
    // texts.
    listing.metadata.localizedPrice = row.value("price", 0.0);
    listing.metadata.localizedPriceString = row.value("priceText", std::string());
    listing.metadata.isoCurrencyCode = row.value("currency", std::string());
    listing.metadata.localizedTitle = row.value("title", std::string());
    listing.metadata.localizedDescription = row.value("description", std::string());
    listings.push_back(std::move(listing));
  }
  return listings;
}

std::string_view ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

std::string_view ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  return "PurchasingUnavailable";
}

// The store after its set-up, for the products of one configuration.
class LocalStore::Controller final : public StoreController {
public:
  Controller(LocalStore& store, StoreConfiguration configuration)
      : m_Store(store), m_Configuration(std::move(configuration)) {}

  // Builds new products on each call. An id missing from the catalogue is still listed, but
  // without metadata and not marked available by Describe().
  std::vector<StoreProductRef> Products() const override {
    std::vector<StoreProductRef> products;
    for (const auto& entry : m_Configuration.products) {
      products.push_back(
          std::make_shared<const StoreProduct>(m_Store.Describe(entry.id, entry.type)));
    }
    return products;
  }
  void InitiatePurchase(const StoreProductRef& product, std::string_view accountTag) override {
    m_Store.StartPurchase(product, accountTag);
  }
  void ConfirmPendingPurchase(const StoreProductRef& product) override { m_Store.Confirm(product); }
  void RestoreTransactions(std::function<void(bool isRestored)> done) override {
    m_Store.StartRestore(std::move(done));
  }

  // Lets AnswerSetup() hold back saved purchases of products that this configuration does not
  // contain.
  bool IsRegistered(const std::string& id) const {
    return std::any_of(m_Configuration.products.begin(), m_Configuration.products.end(),
                       [&](const auto& entry) { return entry.id == id; });
  }

private:
  LocalStore& m_Store;
  StoreConfiguration m_Configuration;
};

LocalStore::LocalStore(Options options) : m_Options(std::move(options)) {
  // Must be filled before a sheet is answered: AnswerSheet() calls it unchecked, and calling an
  // empty std::function throws.
  if (!m_Options.nowMillis) m_Options.nowMillis = SystemMillis;
  // Needs m_Options in place, because it reads the pending file's path and looks up the catalogue.
  LoadUnconfirmed();
}

// Defined here because destroying m_Controller needs the complete Controller type, which the
// header only declares.
LocalStore::~LocalStore() = default;

void LocalStore::Install(engine::Engine& engine, LocalStore& store) {
  engine.AddSystem<StoreClock>(engine::FramePhase::Input, store);
}

// Only records the request; Step() reports the outcome. A second call replaces the listener, the
// pending set-up and the controller, so a reference to the earlier controller must no longer be
// used.
void LocalStore::Initialize(std::weak_ptr<StoreListener> listener,
                            StoreConfiguration configuration) {
  LogInfo(kService,
          "set-up requested for " + std::to_string(configuration.products.size()) + " products");
  m_Listener = std::move(listener);
  m_Controller = std::make_unique<Controller>(*this, std::move(configuration));
  m_PendingSetup = m_Setup.Start();
}

void LocalStore::Step() {
  if (m_PendingSetup && m_PendingSetup->IsDone()) {
    const AsyncOperation<StoreSetupAnswer> setup = *m_PendingSetup;
    // Cleared before the listener is told, so that a new Initialize() made from its callback is
    // not wiped out afterwards.
    m_PendingSetup.reset();
    // A failed operation has no result to read, so an empty answer goes along with the error text,
    // and AnswerSetup() takes any non-empty text as a failure.
    AnswerSetup(setup.HasFailed() ? StoreSetupAnswer{} : setup.Result(), setup.Error());
  }
  // Answered sheets are taken out first: the listener may start another purchase meanwhile.
  std::vector<OpenSheet> answered;
  for (auto it = m_OpenSheets.begin(); it != m_OpenSheets.end();) {
    if (it->answer.IsDone()) {
      answered.push_back(std::move(*it));
      it = m_OpenSheets.erase(it);
    } else {
      ++it;
    }
  }
  // A sheet opened from a callback here lands in m_OpenSheets and waits for the next step, even if
  // it is answered at once.
  for (const OpenSheet& sheet : answered) AnswerSheet(sheet);
  std::vector<OpenRestore> restored;
  // Finished restores are moved out before their callbacks run, because a callback may start
  // another restore and so grow m_OpenRestores.
  std::erase_if(m_OpenRestores, [&restored](OpenRestore& restore) {
    if (!restore.answer.IsDone()) return false;
    restored.push_back(std::move(restore));
    return true;
  });
  for (const OpenRestore& restore : restored) {
    const bool isRestored = !restore.answer.HasFailed() && restore.answer.Result();
    LogInfo(kService, isRestored ? "purchases restored" : "restoring purchases failed");
    if (restore.done) restore.done(isRestored);
  }
}

void LocalStore::StartRestore(std::function<void(bool isRestored)> done) {
  LogInfo(kService, "restoring purchases");
  m_OpenRestores.push_back({m_Restore.Start(), std::move(done)});
}

void LocalStore::AnswerSetup(const StoreSetupAnswer& answer, const std::string& error) {
  const auto listener = m_Listener.lock();
  // With the listener gone the outcome is dropped, but unconfirmed purchases stay kept for a later
  // set-up.
  if (!listener) return;
  if (!error.empty() || answer.failure) {
    // A failure with only a message reports PurchasingUnavailable; a scripted reason such as
    // NoProductsAvailable is passed on with an empty message.
    const auto reason = answer.failure.value_or(InitializationFailureReason::PurchasingUnavailable);
    LogInfo(kService, "set-up failed: " + std::string(ToString(reason)));
    listener->OnInitializeFailed(reason, error);
    return;
  }
  LogInfo(kService, "ready");
  // Comes before the deliveries, so the listener already has the controller when the first old
  // purchase arrives.
  listener->OnInitialized(*m_Controller);
  // Every purchase a run before this one left unconfirmed is delivered again.
  const std::vector<StoreProduct> unconfirmed = m_Unconfirmed;
  // Walks a copy, because Deliver() may confirm a purchase and erase it from m_Unconfirmed during
  // the loop.
  for (const StoreProduct& purchase : unconfirmed) {
    if (!m_Controller->IsRegistered(purchase.storeSpecificId)) continue;
    LogInfo(kService, "delivering unconfirmed purchase " + purchase.storeSpecificId + " again");
    Deliver(purchase);
  }
}

void LocalStore::StartPurchase(const StoreProductRef& product, std::string_view accountTag) {
  if (!product) return;
  LogInfo(kService, "purchase sheet opened for " + product->storeSpecificId);
  if (!m_SheetViewer) {
    m_OpenSheets.push_back({m_Sheet.Start(), product, std::string(accountTag)});
    return;
  }
  const AsyncOperation<PurchaseSheetAnswer> answer;
  // Queued before the viewer is called, so the sheet already counts as open if the viewer answers
  // at once.
  m_OpenSheets.push_back({answer, product, std::string(accountTag)});
  m_SheetViewer->OnSheetOpened(*product, answer);
}

void LocalStore::AnswerSheet(const OpenSheet& sheet) {
  const auto listener = m_Listener.lock();
  if (!listener) return;
  // An operation that failed carries no reason, so it becomes Unknown; its result must not be
  // read.
  std::optional<PurchaseFailureReason> failure =
      sheet.answer.HasFailed() ? PurchaseFailureReason::Unknown : sheet.answer.Result().failure;
  StoreProductRef product = sheet.product;
  const auto earlier =
      std::find_if(m_Unconfirmed.begin(), m_Unconfirmed.end(), [&](const StoreProduct& purchase) {
        return purchase.storeSpecificId == sheet.product->storeSpecificId;
      });
  // The first matching cause wins: the sheet's own failure, an unconfirmed purchase, an unlisted
  // product, then the missing key. This is checked when the sheet is answered, not when it opens.
  // If two sheets for one product are both bought in the same step, the first is delivered; the
  // second fails unless the listener has confirmed the first by then.
  if (!failure && earlier != m_Unconfirmed.end()) {
    failure = PurchaseFailureReason::ExistingPurchasePending;
    product = std::make_shared<const StoreProduct>(*earlier);
  } else if (!failure && !sheet.product->availableToPurchase) {
    failure = PurchaseFailureReason::ProductUnavailable;
  } else if (!failure && m_Options.receiptKey.empty()) {
    LogWarning(kService, "no receipt key is set; purchases are unavailable");
    failure = PurchaseFailureReason::PurchasingUnavailable;
  }
  if (failure) {
    LogInfo(kService, "purchase of " + sheet.product->storeSpecificId +
                          " failed: " + std::string(ToString(*failure)));
    listener->OnPurchaseFailed(product, *failure);
    return;
  }
  StoreProduct purchase = *sheet.product;
  // Set before signing, since the receipt covers the transaction id along with the product,
  // account tag and time.
  purchase.transactionId = "LOCAL." + NewGuid();
  purchase.receipt = StoreReceipt::Sign(
      {purchase.transactionId, purchase.storeSpecificId, sheet.accountTag, m_Options.nowMillis()},
      m_Options.receiptKey);
  m_Signed.push_back(purchase.receipt);
  // Kept and saved before delivery, so a crash while the listener processes the purchase does not
  // lose it.
  m_Unconfirmed.push_back(purchase);
  SaveUnconfirmed();
  // Reading the result is valid here: a failed operation has already returned above with Unknown.
  if (sheet.answer.Result().isPending) {
    // Kept like any unconfirmed purchase, so the next set-up delivers it.
    LogInfo(kService, "purchase of " + purchase.storeSpecificId +
                          " pending: the payment completes later, receipt " +
                          ReceiptLogText(purchase.receipt));
    return;
  }
  LogInfo(kService, "purchase of " + purchase.storeSpecificId + " bought, receipt " +
                        ReceiptLogText(purchase.receipt));
  Deliver(purchase);
}

// Complete confirms the purchase at once. With any other result it stays unconfirmed until the
// game calls ConfirmPendingPurchase(), or is offered again at the next set-up.
void LocalStore::Deliver(const StoreProduct& purchase) {
  const auto listener = m_Listener.lock();
  if (!listener) return;
  const auto result = listener->ProcessPurchase(std::make_shared<const StoreProduct>(purchase));
  if (result == PurchaseProcessingResult::Complete) {
    Confirm(std::make_shared<const StoreProduct>(purchase));
  } else {
    LogInfo(kService, "purchase of " + purchase.storeSpecificId + " left pending");
  }
}

void LocalStore::Confirm(const StoreProductRef& product) {
  if (!product) return;
  // Counts each call with a product, whether or not it matches a kept purchase.
  ++m_ConfirmCount;
  const auto before = m_Unconfirmed.size();
  // Matches by transaction, not by product id, so a product without a receipt, as shown in a price
  // list, confirms nothing.
  std::erase_if(m_Unconfirmed, [&](const StoreProduct& purchase) {
    return product->HasReceipt() && purchase.transactionId == product->transactionId;
  });
  if (m_Unconfirmed.size() != before) {
    SaveUnconfirmed();
    LogInfo(kService, "purchase of " + product->storeSpecificId + " confirmed");
  }
}

// A product not in the catalogue comes back with just its id and type, which AnswerSheet() later
// refuses as ProductUnavailable.
StoreProduct LocalStore::Describe(const std::string& id, StoreProductType type) const {
  StoreProduct product;
  product.storeSpecificId = id;
  product.type = type;
  const auto listing =
      std::find_if(m_Options.catalogue.begin(), m_Options.catalogue.end(),
                   [&](const StoreListing& candidate) { return candidate.id == id; });
  if (listing != m_Options.catalogue.end()) {
    product.availableToPurchase = true;
    product.metadata = listing->metadata;
  }
  return product;
}

void LocalStore::LoadUnconfirmed() {
  if (m_Options.pendingFile.empty()) return;
  std::ifstream in(m_Options.pendingFile);
  if (!in) return;
  // With exceptions turned off, broken JSON gives a discarded value, which fails the array check
  // below.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_array()) {
    LogWarning(kService,
               "unconfirmed purchases unreadable, left in place: " + m_Options.pendingFile);
    return;
  }
  for (const auto& row : json) {
    if (!row.is_object()) continue;
    // The file holds no prices or titles; they are filled in from the current catalogue.
    StoreProduct purchase = Describe(row.value("id", std::string()),
                                     static_cast<StoreProductType>(row.value("type", 0)));
    purchase.transactionId = row.value("transactionId", std::string());
    purchase.receipt = row.value("receipt", std::string());
    // Without an id or a receipt a purchase could be neither matched to a product nor confirmed.
    if (purchase.storeSpecificId.empty() || !purchase.HasReceipt()) continue;
    m_Unconfirmed.push_back(std::move(purchase));
  }
}

// Rewrites the whole list, so it has to run after every change to m_Unconfirmed.
void LocalStore::SaveUnconfirmed() const {
  if (m_Options.pendingFile.empty()) return;
  nlohmann::json json = nlohmann::json::array();
  for (const StoreProduct& purchase : m_Unconfirmed) {
    json.push_back({{"id", purchase.storeSpecificId},
                    {"type", static_cast<int>(purchase.type)},
                    {"transactionId", purchase.transactionId},
                    {"receipt", purchase.receipt}});
  }
  // Written beside and moved over, so a crash never leaves half a list.
  const std::string temporary = m_Options.pendingFile + ".tmp";
  {
    // The enclosing block closes the stream before the file is renamed.
    std::ofstream out(temporary, std::ios::trunc);
    out << json.dump();
    if (!out) {
      LogWarning(kService, "could not write unconfirmed purchases to " + temporary);
      return;
    }
  }
  std::error_code error;
  // This overload reports through the error code instead of throwing; on failure the list in
  // memory still holds for this run.
  std::filesystem::rename(temporary, m_Options.pendingFile, error);
  if (error) LogWarning(kService, "could not keep unconfirmed purchases: " + error.message());
}

}  // namespace platform
