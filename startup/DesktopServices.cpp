/*
 * Sets up a local store and a local ad network for the desktop, installs both in the engine and
 * lends the store to the shop controller for as long as the object lives.
 */
#include "startup/DesktopServices.h"

#include "services/GameNotificationContent.h"

#include "shop/ShopController.h"

#include "platform/ads/PlaceholderAdScreen.h"
#include "platform/store/StoreReceipt.h"

#include "engine/core/Engine.h"
#include "engine/http/HttpClient.h"
#include "engine/ui/Presentation.h"

namespace Orvessa::Main {
namespace {

bool IsNetworkReachable() {
  return engine::http::HttpClient::HasCurrent() &&
         engine::http::HttpClient::Current().IsReachable();
}

platform::LocalStore::Options StoreOptions(engine::Presentation& ui, const std::string& storeFile) {
  // Without a StoreCatalogue asset the store starts with no listings.
  const auto catalogue = ui.GetAssets().Json("StoreCatalogue");
  return {
      catalogue ? platform::CatalogueFromJson(*catalogue) : std::vector<platform::StoreListing>{},
      platform::StoreReceipt::KeyFromEnvironment().value_or(""),
      storeFile,
      {}};
}

}  // namespace

// The class has to declare platform before services and ads: members are initialised in
// declaration order, and both are built from it.
DesktopServices::DesktopServices(engine::Presentation& ui, const std::string& storeFile)
    : store(StoreOptions(ui, storeFile)),
      services(platform.Services(), ui.GetEngine(), ReadGameNotificationContent),
      ads({adNetwork, platform.attribution, ui.GetEngine().GetSettings(), ui.GetAssets(),
           IsNetworkReachable}) {
  platform::LocalAdNetwork::Install(ui.GetEngine(), adNetwork);
  platform::PlaceholderAdScreen::Install(ui, adNetwork);
  platform::LocalStore::Install(ui.GetEngine(), store);
  Shop::ShopController::UseStore(&store);
}

// The body runs before the members are destroyed, so the controller is not left with a pointer to
// a dead store.
DesktopServices::~DesktopServices() { Shop::ShopController::UseStore(nullptr); }

}  // namespace Orvessa::Main
