#pragma once
// The phone's SDKs and services as the desktop build has them for one run: the platform's
// local stand-ins, the stand-in ad network (advanced by each frame, its shows on the
// placeholder ad screen), the game's wrappers of them and its ads. The program and the tests
// make one once the engine and its presentation exist, before the first scene is started; it
// must outlive the engine's frames.

#include "startup/MainManager.h"

#include "services/PlatformServices.h"
#include "services/ads/AdPresenter.h"

#include "platform/LocalPlatform.h"
#include "platform/ads/LocalAdNetwork.h"

namespace engine {
class Presentation;
}  // namespace engine

namespace Orvessa::Main {

class DesktopServices {
 public:
  explicit DesktopServices(engine::Presentation& ui);
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // What the start-up manager starts.
  MainManager::Services ForStartUp() { return {services, ads}; }

  // Declared in the order they depend on each other: the ads' loaded ads hold the network.
  platform::LocalPlatform platform;
  platform::LocalAdNetwork adNetwork;
  PlatformServices services;
  AdPresenter ads;
};

}  // namespace Orvessa::Main
