#include "startup/DesktopServices.h"

#include "services/GameNotificationContent.h"

#include "platform/ads/PlaceholderAdScreen.h"

#include "engine/core/Engine.h"
#include "engine/http/HttpClient.h"
#include "engine/ui/Presentation.h"

namespace Orvessa::Main {
namespace {

bool IsNetworkReachable() {
  return engine::http::HttpClient::HasCurrent() && engine::http::HttpClient::Current().IsReachable();
}

}  // namespace

DesktopServices::DesktopServices(engine::Presentation& ui)
    : services(platform.Services(), ui.GetEngine(), ReadGameNotificationContent),
      ads({adNetwork, platform.attribution, ui.GetEngine().GetSettings(), ui.GetAssets(), IsNetworkReachable}) {
  platform::LocalAdNetwork::Install(ui.GetEngine(), adNetwork);
  platform::PlaceholderAdScreen::Install(ui, adNetwork);
}

}  // namespace Orvessa::Main
