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

class StoreClock final : public engine::FrameSystem {
 public:
  explicit StoreClock(LocalStore& store) : m_store(store) {}
  void RunFrame(engine::Engine&) override { m_store.Step(); }

 private:
  LocalStore& m_store;
};

std::int64_t SystemMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::vector<StoreListing> CatalogueFromJson(const nlohmann::json& json) {
  std::vector<StoreListing> listings;
  const auto products = json.find("products");
  if (!json.is_object() || products == json.end() || !products->is_array()) return listings;
  for (const auto& row : *products) {
    if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) continue;
    StoreListing listing;
    listing.id = row["id"].get<std::string>();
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
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

std::string_view ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "PurchasingUnavailable";
}

// The store after its set-up, for the products of one configuration.
class LocalStore::Controller final : public StoreController {
 public:
  Controller(LocalStore& store, StoreConfiguration configuration)
      : m_store(store), m_configuration(std::move(configuration)) {}

  std::vector<StoreProductRef> Products() const override {
    std::vector<StoreProductRef> products;
    for (const auto& entry : m_configuration.products) {
      products.push_back(std::make_shared<const StoreProduct>(m_store.Describe(entry.id, entry.type)));
    }
    return products;
  }
  void InitiatePurchase(const StoreProductRef& product, std::string_view accountTag) override {
    m_store.StartPurchase(product, accountTag);
  }
  void ConfirmPendingPurchase(const StoreProductRef& product) override { m_store.Confirm(product); }

  bool IsRegistered(const std::string& id) const {
    return std::any_of(m_configuration.products.begin(), m_configuration.products.end(),
                       [&](const auto& entry) { return entry.id == id; });
  }

 private:
  LocalStore& m_store;
  StoreConfiguration m_configuration;
};

LocalStore::LocalStore(Options options) : m_options(std::move(options)) {
  if (!m_options.nowMillis) m_options.nowMillis = SystemMillis;
  LoadUnconfirmed();
}

LocalStore::~LocalStore() = default;

void LocalStore::Install(engine::Engine& engine, LocalStore& store) {
  engine.AddSystem<StoreClock>(engine::FramePhase::Input, store);
}

void LocalStore::Initialize(std::weak_ptr<StoreListener> listener, StoreConfiguration configuration) {
  LogInfo(kService, "set-up requested for " + std::to_string(configuration.products.size()) + " products");
  m_listener = std::move(listener);
  m_controller = std::make_unique<Controller>(*this, std::move(configuration));
  m_pendingSetup = m_setup.Start();
}

void LocalStore::Step() {
  if (m_pendingSetup && m_pendingSetup->IsDone()) {
    const AsyncOperation<StoreSetupAnswer> setup = *m_pendingSetup;
    m_pendingSetup.reset();
    AnswerSetup(setup.HasFailed() ? StoreSetupAnswer{} : setup.Result(), setup.Error());
  }
  // Answered sheets are taken out first: the listener may start another purchase meanwhile.
  std::vector<OpenSheet> answered;
  for (auto it = m_openSheets.begin(); it != m_openSheets.end();) {
    if (it->answer.IsDone()) {
      answered.push_back(std::move(*it));
      it = m_openSheets.erase(it);
    } else {
      ++it;
    }
  }
  for (const OpenSheet& sheet : answered) AnswerSheet(sheet);
}

void LocalStore::AnswerSetup(const StoreSetupAnswer& answer, const std::string& error) {
  const auto listener = m_listener.lock();
  if (!listener) return;
  if (!error.empty() || answer.failure) {
    const auto reason = answer.failure.value_or(InitializationFailureReason::PurchasingUnavailable);
    LogInfo(kService, "set-up failed: " + std::string(ToString(reason)));
    listener->OnInitializeFailed(reason, error);
    return;
  }
  LogInfo(kService, "ready");
  listener->OnInitialized(*m_controller);
  // Every purchase a run before this one left unconfirmed is delivered again.
  const std::vector<StoreProduct> unconfirmed = m_unconfirmed;
  for (const StoreProduct& purchase : unconfirmed) {
    if (!m_controller->IsRegistered(purchase.storeSpecificId)) continue;
    LogInfo(kService, "delivering unconfirmed purchase " + purchase.storeSpecificId + " again");
    Deliver(purchase);
  }
}

void LocalStore::StartPurchase(const StoreProductRef& product, std::string_view accountTag) {
  if (!product) return;
  LogInfo(kService, "purchase sheet opened for " + product->storeSpecificId);
  m_openSheets.push_back({m_sheet.Start(), product, std::string(accountTag)});
}

void LocalStore::AnswerSheet(const OpenSheet& sheet) {
  const auto listener = m_listener.lock();
  if (!listener) return;
  std::optional<PurchaseFailureReason> failure =
      sheet.answer.HasFailed() ? PurchaseFailureReason::Unknown : sheet.answer.Result().failure;
  StoreProductRef product = sheet.product;
  const auto earlier = std::find_if(m_unconfirmed.begin(), m_unconfirmed.end(), [&](const StoreProduct& purchase) {
    return purchase.storeSpecificId == sheet.product->storeSpecificId;
  });
  if (!failure && earlier != m_unconfirmed.end()) {
    failure = PurchaseFailureReason::ExistingPurchasePending;
    product = std::make_shared<const StoreProduct>(*earlier);
  } else if (!failure && !sheet.product->availableToPurchase) {
    failure = PurchaseFailureReason::ProductUnavailable;
  } else if (!failure && m_options.receiptKey.empty()) {
    LogWarning(kService, "no receipt key is set; purchases are unavailable");
    failure = PurchaseFailureReason::PurchasingUnavailable;
  }
  if (failure) {
    LogInfo(kService, "purchase of " + sheet.product->storeSpecificId + " failed: " + std::string(ToString(*failure)));
    listener->OnPurchaseFailed(product, *failure);
    return;
  }
  StoreProduct purchase = *sheet.product;
  purchase.transactionId = "LOCAL." + NewGuid();
  purchase.receipt = StoreReceipt::Sign(
      {purchase.transactionId, purchase.storeSpecificId, sheet.accountTag, m_options.nowMillis()}, m_options.receiptKey);
  m_signed.push_back(purchase.receipt);
  m_unconfirmed.push_back(purchase);
  SaveUnconfirmed();
  LogInfo(kService, "purchase of " + purchase.storeSpecificId + " bought, receipt " + ReceiptLogText(purchase.receipt));
  Deliver(purchase);
}

void LocalStore::Deliver(const StoreProduct& purchase) {
  const auto listener = m_listener.lock();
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
  ++m_confirmCount;
  const auto before = m_unconfirmed.size();
  std::erase_if(m_unconfirmed, [&](const StoreProduct& purchase) {
    return product->HasReceipt() && purchase.transactionId == product->transactionId;
  });
  if (m_unconfirmed.size() != before) {
    SaveUnconfirmed();
    LogInfo(kService, "purchase of " + product->storeSpecificId + " confirmed");
  }
}

StoreProduct LocalStore::Describe(const std::string& id, StoreProductType type) const {
  StoreProduct product;
  product.storeSpecificId = id;
  product.type = type;
  const auto listing = std::find_if(m_options.catalogue.begin(), m_options.catalogue.end(),
                                    [&](const StoreListing& candidate) { return candidate.id == id; });
  if (listing != m_options.catalogue.end()) {
    product.availableToPurchase = true;
    product.metadata = listing->metadata;
  }
  return product;
}

void LocalStore::LoadUnconfirmed() {
  if (m_options.pendingFile.empty()) return;
  std::ifstream in(m_options.pendingFile);
  if (!in) return;
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_array()) {
    LogWarning(kService, "unconfirmed purchases unreadable, left in place: " + m_options.pendingFile);
    return;
  }
  for (const auto& row : json) {
    if (!row.is_object()) continue;
    StoreProduct purchase = Describe(row.value("id", std::string()), static_cast<StoreProductType>(row.value("type", 0)));
    purchase.transactionId = row.value("transactionId", std::string());
    purchase.receipt = row.value("receipt", std::string());
    if (purchase.storeSpecificId.empty() || !purchase.HasReceipt()) continue;
    m_unconfirmed.push_back(std::move(purchase));
  }
}

void LocalStore::SaveUnconfirmed() const {
  if (m_options.pendingFile.empty()) return;
  nlohmann::json json = nlohmann::json::array();
  for (const StoreProduct& purchase : m_unconfirmed) {
    json.push_back({{"id", purchase.storeSpecificId},
                    {"type", static_cast<int>(purchase.type)},
                    {"transactionId", purchase.transactionId},
                    {"receipt", purchase.receipt}});
  }
  // Written beside and moved over, so a crash never leaves half a list.
  const std::string temporary = m_options.pendingFile + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << json.dump();
    if (!out) {
      LogWarning(kService, "could not write unconfirmed purchases to " + temporary);
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, m_options.pendingFile, error);
  if (error) LogWarning(kService, "could not keep unconfirmed purchases: " + error.message());
}

}  // namespace platform
