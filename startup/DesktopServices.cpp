#include "startup/DesktopServices.h"

#include "services/GameNotificationContent.h"

#include "engine/core/Engine.h"
#include "engine/http/HttpClient.h"

namespace Orvessa::Main {
namespace {

bool IsNetworkReachable() {
  return engine::http::HttpClient::HasCurrent() && engine::http::HttpClient::Current().IsReachable();
}

}  // namespace

DesktopServices::DesktopServices(engine::Engine& engine, const engine::Assets& assets)
    : services(platform.Services(), engine, ReadGameNotificationContent),
      ads({adNetwork, platform.attribution, engine.GetSettings(), assets, IsNetworkReachable}) {
  platform::LocalAdNetwork::Install(engine, adNetwork);
}

}  // namespace Orvessa::Main
