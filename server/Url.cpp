/*
 * Works out the address that server URLs start with. An override wins; without one, Instance reads
 * the asset on first need, FromJson parses it and Cached keeps it, and testMode picks the origin.
 * The override and the cached asset are separate states, so clearing one leaves the other in
 * place.
 */
#include "server/Url.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/Presentation.h"
#include "foundation/util/StaticHolder.h"

#include <stdexcept>

namespace QV4 {

std::string_view PlatformName(Platform platform) {
  switch (platform) {
    case Platform::Editor:
      return "Editor";
    case Platform::None:
      return "None";
    case Platform::Android:
      return "Android";
    case Platform::iOS:
      return "iOS";
    case Platform::Amazon:
      return "Amazon";
    case Platform::Windows:
      return "Windows";
    case Platform::Huawei:
      return "Huawei";
  }
  // Reached only by a number outside the enumerators, such as a cast integer.
  return "None";
}

}  // namespace QV4

namespace {

std::optional<nlohmann::json> ReadUrlAsset() {
  // Without a current presentation there are no assets to ask, so the read counts as failed.
  if (!engine::Presentation::HasCurrent()) return std::nullopt;
  return engine::Presentation::Current().GetAssets().Json("Url");
}

template <class T>
void Read(const nlohmann::json& json, const char* key, T& out) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return;
  try {
    // The target is assigned only once the conversion succeeds. A testMode of "yes" throws, is
    // logged and stays false, and the remaining keys are still read.
    out = found->get<T>();
  } catch (const nlohmann::json::exception&) {
    engine::Log::Error(std::string("Url: ") + key + " の値が不正です");
  }
}

}  // namespace

Url::Environment Url::Environment::FromJson(const nlohmann::json& json) {
  Environment environment;
  Read(json, "testMode", environment.testMode);
  Read(json, "test", environment.test);
  Read(json, "android", environment.android);
  Read(json, "ios", environment.ios);
  Read(json, "amazon", environment.amazon);
  Read(json, "huawei", environment.huawei);
  Read(json, "disableAuthentication", environment.disableAuthentication);
  return environment;
}

std::optional<Url>& Url::Cached() {
  static StaticHolder<std::optional<Url>> instance;  // the loaded asset, kept for the run
  return instance.Get();
}

std::optional<std::string>& Url::Override() {
  // Not a static holder that StaticHolders resets: the program's --server, or a test's
  // loopback server, which sets it for as long as it runs and clears it after.
  static std::optional<std::string> origin;
  return origin;
}

const Url* Url::Instance() {
  std::optional<Url>& cached = Cached();
  if (!cached) {
    const std::optional<nlohmann::json> json = ReadUrlAsset();
    // A failure isn't cached, so each later call tries the asset again and logs again.
    if (!json) {
      engine::Log::Error("Url がありません。");
      return nullptr;
    }
    cached = Url(Environment::FromJson(*json));
  }
  // Points into the cache, so don't hold it across SetEnvironment, which replaces or destroys the
  // value.
  return &*cached;
}

std::string Url::MvcOrigin() {
  // Tested before Instance, so an overridden run needs no asset to build its URLs.
  if (const std::optional<std::string>& origin = Override()) return *origin;
  const Url* url = Instance();
  if (!url) throw std::runtime_error("the Url asset cannot be loaded");
  return url->m_Mvc.testMode ? url->m_Mvc.test : url->m_Mvc.android;
}

std::string Url::Mvc() { return MvcOrigin() + "/" + std::string(QV4::PlatformName(kPlatform)); }

bool Url::DisableAuthentication() {
  // An override has no say here: the asset is still consulted, and a failed load counts as false.
  const Url* url = Instance();
  return url && url->m_Mvc.disableAuthentication;
}

void Url::OverrideOrigin(std::optional<std::string> origin) { Override() = std::move(origin); }

void Url::SetEnvironment(std::optional<Environment> environment) {
  if (environment)
    Cached() = Url(std::move(*environment));
  else
    Cached().reset();
}
