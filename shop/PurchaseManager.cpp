/*
 * Set-up asks the server for its product rows, registers them with the store and then waits for
 * the store's callback, which pairs each row with a store product and reports the list. A
 * delivered purchase goes from ProcessPurchase to OnPurchaseSuccess, which sends the receipt to
 * the server, confirms the purchase if it was processed and then tells the shop. The set-up state
 * and the controller pointer are shared by both paths: a new set-up clears the pointer, so it is
 * checked before each use.
 */
#include "shop/PurchaseManager.h"

#include "engine/core/AppVersion.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/localization/Localization.h"
#include "platform/store/StoreReceipt.h"
#include "platform/system/MaskedIdentifier.h"
#include "server/ErrorManager.h"
#include "server/OrvessaController.h"
#include "server/ServerMaintenanceException.h"

#include <algorithm>

namespace Orvessa::Shop {
namespace {

using platform::PurchaseFailureReason;
using platform::StoreProductRef;

// What the log may say of a purchase: the receipt's length and short hash, a masked
// transaction id.
std::string ReceiptText(const platform::StoreProduct& product) {
  return product.HasReceipt() ? platform::ReceiptLogText(product.receipt) : std::string();
}

}  // namespace

PurchaseManager::PurchaseManager(platform::StoreService& store) : m_Store(store) {}

// The constructor is private, so make_shared cannot reach it. The shared_ptr made here is what
// lets shared_from_this and weak_from_this work in the other methods.
std::shared_ptr<PurchaseManager> PurchaseManager::Create(platform::StoreService& store) {
  return std::shared_ptr<PurchaseManager>(new PurchaseManager(store));
}

engine::Task<> PurchaseManager::Init(InitializeSuccess initializeSuccess,
                                     PurchaseSuccess purchaseSuccess,
                                     PurchaseFailure purchaseFailure) {
  // The local copy sits in the coroutine frame and keeps the manager alive across the awaits, even
  // if its owner lets go meanwhile.
  const auto self = shared_from_this();
  // The callbacks are stored before the state is looked at, so a set-up that is still running
  // reports to the newest ones.
  m_InitializeSuccess = std::move(initializeSuccess);
  m_PurchaseSuccess = std::move(purchaseSuccess);
  m_PurchaseFailure = std::move(purchaseFailure);
  if (m_State == SetupState::Ready) {
    if (m_InitializeSuccess) m_InitializeSuccess(m_Products);
    co_return;
  }
  // A set-up already under way answers the callbacks just kept.
  if (m_State == SetupState::Running) co_return;
  co_await InitializePurchase();
}

engine::Task<> PurchaseManager::InitializePurchase() {
  const auto self = shared_from_this();
  co_await engine::ToMainThread();
  m_State = SetupState::Running;
  m_Products.clear();
  m_Controller = nullptr;  // a set-up again replaces the store's controller
  try {
    auto request = OrvessaController::GetProductList();
    const wire::Ptr<ProductsMpo> reply = co_await request;
    platform::StoreConfiguration configuration;
    if (reply->ProductInfoes) {
      for (const auto& row : *reply->ProductInfoes) {
        // Only rows that pass here are both kept and registered, so the store is never asked about
        // a product that has no row in the list.
        if (!row || !row->IsOfferable()) continue;
        m_Products.push_back({nullptr, row});
        configuration.AddProduct(*row->product_id,
                                 static_cast<platform::StoreProductType>(row->product_type));
      }
    }
    // This call does not finish the set-up: the state stays Running until OnInitialized or
    // ReportSetupFailed changes it. The store gets a weak pointer and so does not extend the
    // manager's life.
    m_Store.Initialize(weak_from_this(), std::move(configuration));
  } catch (...) {
    const auto error = std::current_exception();
    // Maintenance is the one failure that opens no communication error here. Every failure is
    // still reported as a failed set-up and rethrown to whoever awaits the task.
    if (!engine::Holds<ServerMaintenanceException>(error)) {
      if (auto* errors = ErrorManager::Instance())
        errors->Open(ErrorManager::Reason::CommunicationFailure);
    }
    ReportSetupFailed();
    std::rethrow_exception(error);
  }
}

// Pairs the store's products with the rows kept by InitializePurchase. Rows without a match keep
// an empty product and end up in front: with rows A, B, C and a store reporting C then A, the list
// becomes B, C, A. Users of the list must therefore check the product.
void PurchaseManager::OnInitialized(platform::StoreController& controller) {
  m_Controller = &controller;
  for (const StoreProductRef& product : controller.Products()) {
    if (!product || !product->availableToPurchase) continue;
    const auto& meta = product->metadata;
    engine::Log::Debug("localizedTitle:" + meta.localizedTitle + ", localizedDescription:" +
                       meta.localizedDescription + ", isoCurrencyCode:" + meta.isoCurrencyCode +
                       ", localizedPriceString:" + meta.localizedPriceString +
                       ", transactionID:" + platform::MaskIdentifier(product->transactionId) +
                       ", receipt:" + ReceiptText(*product));
    // The row moves to the end, paired, in the order of the store's catalogue.
    const auto match =
        std::find_if(m_Products.begin(), m_Products.end(), [&](const ProductEntry& entry) {
          return entry.row && entry.row->product_id == product->storeSpecificId;
        });
    if (match == m_Products.end()) continue;
    // The row is copied out first, because erase invalidates the iterator.
    ProductEntry paired{product, match->row};
    m_Products.erase(match);
    m_Products.push_back(std::move(paired));
  }
  // The state is Ready before the callback runs, so code called from it already sees
  // IsInitialized() as true.
  m_State = SetupState::Ready;
  if (m_InitializeSuccess) m_InitializeSuccess(m_Products);
}

void PurchaseManager::OnInitializeFailed(platform::InitializationFailureReason, std::string_view) {
  engine::Log::Debug("課金初期化失敗");
  ReportSetupFailed();
}

// Both failure paths, the server's list and the store's own, end here. Failed is neither Ready nor
// Running, so the next Init starts a fresh set-up.
void PurchaseManager::ReportSetupFailed() {
  m_State = SetupState::Failed;
  if (m_SetupFailed) m_SetupFailed();
}

void PurchaseManager::InitiatePurchase(const StoreProductRef& product) {
  // The overlay opens before the readiness check, so the early exit must call the failure
  // callback; the shop's handler closes the overlay there.
  LoadingManager::OpenOverlay(30.0f);
  if (!m_Controller || !product) {
    engine::Log::Error("the store is not ready; no purchase was started");
    if (m_PurchaseFailure) m_PurchaseFailure();
    return;
  }
  m_Controller->InitiatePurchase(product, platform::ObfuscatedAccountId(SaveData::GenerateId()));
}

void PurchaseManager::RestoreTransactions() {
  if (!m_Controller) {
    engine::Log::Error("リストアが失敗しました。");
    return;
  }
  // The restore answer may come after the manager has gone. The weak pointer lets the handler drop
  // it instead of keeping the manager alive.
  const std::weak_ptr<PurchaseManager> weak = weak_from_this();
  m_Controller->RestoreTransactions([weak](bool isRestored) {
    const auto self = weak.lock();
    if (!self) return;
    if (!isRestored) {
      engine::Log::Error("リストアが失敗しました。");
      return;
    }
    engine::Forget(self->InitializePurchase());
  });
}

platform::PurchaseProcessingResult PurchaseManager::ProcessPurchase(
    const StoreProductRef& purchase) {
  // Without a receipt there is nothing to send to the server, so the store may finish the purchase
  // now. Otherwise Pending keeps it open until OnPurchaseSuccess confirms it.
  if (!purchase || !purchase->HasReceipt()) return platform::PurchaseProcessingResult::Complete;
  engine::Forget(OnPurchaseSuccess(purchase));
  return platform::PurchaseProcessingResult::Pending;
}

// The product is taken by value so that it lives in the coroutine frame; the id reference below
// points into it and is used after both awaits.
engine::Task<> PurchaseManager::OnPurchaseSuccess(StoreProductRef product) {
  const auto self = shared_from_this();
  co_await engine::ToMainThread();
  const std::string& id = product->storeSpecificId;
  engine::Log::Debug("OnPurchaseSuccess, Product:" + id);
  bool isProcessed = false;
  try {
    const auto& application = engine::Engine::Current().GetApplication();
    auto apply = OrvessaController::ApplyPurchaseProduct(
        SaveData::GenerateId(), static_cast<std::int32_t>(product->type), id, product->receipt,
        Localization::LanguageName(application.SystemLanguage()), std::string(engine::AppVersion()),
        application.DeviceModel(), application.OperatingSystem(),
        static_cast<std::int32_t>(PurchasePlaceType));
    const wire::Ptr<OrvessaController::ApplyPurchaseStatus> reply = co_await apply;
    // Stored before the success callback runs, because the shop reads these counts from the
    // manager inside that callback.
    GachaTotalItems = reply->GainedItems();
    isProcessed = reply->IsProcessPurchaseResult();
    // "{0}, {1}:{2}, {3}:{4}" with the flag as the server's "True"/"False".
    engine::Log::Debug(std::string("OnPurchaseSuccess") + ", " + "Product" + ":" + id + ", " +
                       "IsProcessPurchaseResult" + ":" + (isProcessed ? "True" : "False"));
    if (isProcessed) {
      // The controller is checked again after the await, since a set-up started meanwhile clears
      // it. The throw lands in the handler below, so the failure callback runs and the task ends
      // with the error.
      if (!m_Controller) throw std::runtime_error("the store is not ready to confirm " + id);
      m_Controller->ConfirmPendingPurchase(product);
      engine::Log::Debug("ConfirmPendingPurchase(product), storeSpecificId:" + id +
                         ", receipt:" + ReceiptText(*product) + ",");
    }
  } catch (...) {
    const auto error = std::current_exception();
    engine::Log::Error("purchase of " + id + " not applied: " + engine::FailureText(error));
    if (m_PurchaseFailure) m_PurchaseFailure();
    std::rethrow_exception(error);
  }
  // An unprocessed purchase has not been confirmed above, so it stays pending and the success
  // callback is not run.
  if (!isProcessed) co_return;
  // The purchase is confirmed: a fault in what the shop shows of it is no failed purchase.
  try {
    if (m_PurchaseSuccess) m_PurchaseSuccess(product);
  } catch (...) {
    engine::Log::Error("after the purchase of " + id + ": " +
                       engine::FailureText(std::current_exception()));
  }
}

void PurchaseManager::OnPurchaseFailed(const StoreProductRef& product,
                                       PurchaseFailureReason reason) {
  // The first two reasons return early and so skip the failure callback; the rest break out to the
  // shared call at the end.
  switch (reason) {
    case PurchaseFailureReason::ExistingPurchasePending:
    case PurchaseFailureReason::DuplicateTransaction:
      // The store still holds the purchase: its receipt goes to the server again.
      engine::Forget(OnPurchaseSuccess(product));
      return;
    case PurchaseFailureReason::PurchasingUnavailable:
    case PurchaseFailureReason::ProductUnavailable:
    case PurchaseFailureReason::SignatureInvalid:
    case PurchaseFailureReason::UserCancelled:
    case PurchaseFailureReason::PaymentDeclined:
    case PurchaseFailureReason::Unknown:
      if (m_Controller && product) m_Controller->ConfirmPendingPurchase(product);
      break;
  }
  if (m_PurchaseFailure) m_PurchaseFailure();
}

}  // namespace Orvessa::Shop
