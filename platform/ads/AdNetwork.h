#pragma once
// The ad network SDK as the game sees it: a start with a completion callback, loads of
// interstitial and rewarded ads by ad unit, and of a loaded ad its response text, show,
// destroy and the full-screen events (opened, closed, failed to open, paid).
//
// Every callback may arrive late, never, or on a thread of the SDK's own; a receiver records
// what it must and moves the rest to the main loop. The SDK keeps a loaded ad alive while it
// is shown, so the game may drop its handle at any time.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class AdFormat { Interstitial, Rewarded };

enum class AdapterState { NotReady, Ready };

// The readiness of each mediation adapter, by adapter name.
using AdapterStatusMap = std::map<std::string, AdapterState, std::less<>>;

// What a paid event reports: the revenue in millionths of the currency unit.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;  // ISO 4217
  bool operator==(const AdValue&) const = default;
};

struct AdEvents {
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const std::string& error)> onFailedToOpen;
  std::function<void(const AdValue& value)> onPaid;
};

// One loaded ad. Each event fires at most once per show.
class FullScreenAd {
public:
  virtual ~FullScreenAd() = default;
  virtual std::string ResponseInfo() const = 0;
  // Replaces the receivers of this ad's events.
  virtual void SetEvents(AdEvents events) = 0;
  // `onEarnedReward` is called for a rewarded ad watched far enough; interstitials ignore it.
  virtual void Show(std::function<void()> onEarnedReward) = 0;
  virtual void Destroy() = 0;
};

// An empty request carries no targeting; it is a type so that the call reads like the SDK's.
struct AdRequest {};

// Either the ad or the error text (an ad missing without an error is possible too).
using AdLoadCallback =
    std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<std::string> error)>;

class AdNetwork {
public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) = 0;
  // Throws std::runtime_error when the request cannot even be made.
  virtual void Load(AdFormat format, std::string_view adUnitId, const AdRequest& request,
                    AdLoadCallback callback) = 0;
};

std::string_view ToString(AdFormat format);

}  // namespace platform
