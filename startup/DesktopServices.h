#pragma once
// The phone's SDKs and services as the desktop build has them for one run: the platform's
// local stand-ins, the stand-in ad network (advanced by each frame, its shows on the
// placeholder ad screen), the stand-in store (stepped by each frame), the game's wrappers of them
// and its ads. The program and the tests make one once the engine and its presentation exist,
// before the first scene is started; it must outlive the engine's frames.

#include "startup/MainManager.h"

#include "services/PlatformServices.h"
#include "services/ads/AdPresenter.h"

#include "platform/LocalPlatform.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/store/LocalStore.h"

#include <string>

namespace engine {
class Presentation;
}  // namespace engine

namespace Orvessa::Main {

class DesktopServices {
public:
  // `storeFile`: where the stand-in store keeps unconfirmed purchases (empty: in memory). The
  // store's receipt key is the setting it shares with the game server (StoreReceipt.h).
  explicit DesktopServices(engine::Presentation& ui, const std::string& storeFile = {});
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // What the start-up manager starts.
  MainManager::Services ForStartUp() { return {services, ads}; }

  // Declared in the order they depend on each other: the ads' loaded ads hold the network.
  platform::LocalPlatform platform;
  platform::LocalAdNetwork adNetwork;
  platform::LocalStore store;
  PlatformServices services;
  AdPresenter ads;
};

}  // namespace Orvessa::Main
