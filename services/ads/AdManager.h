#pragma once
// The ad configuration in force and the roll that turns it into an ad type per ad spot.
//
// The game server sends its configuration with every home-screen load; SetAd puts it in force
// and keeps a copy on the device. A reply without one puts the saved copy in force, or on a
// fresh install the built-in list (one row per spot, always an AdMob ad). Until the first
// SetAd there is no configuration and no roll gives an ad.
//
// A roll walks the spot's rows in list order with a budget (100, or the sum of the spot's
// percents for the forced roll): each row wins when a draw below the budget falls under its
// percent, else its percent comes off the budget. Budgets and sums are 64-bit, so a server's
// extreme percents cannot overflow; a budget of 0 or less gives no ad.
//
// The saved copy is the configuration's MessagePack bytes as decimal numbers joined by ",",
// under one key of the settings store. Main thread only.

#include "records/home/AdMpo.h"
#include "records/wire/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace Orvessa {

class AdManager {
public:
  // A uniform draw in [0, bound) for bound > 0.
  using Draw = std::function<std::int64_t(std::int64_t bound)>;

  static constexpr std::string_view cacheKey = "JpmT7oSBGlRHOvf7iMRQbi6d0ps2cthe";
  static constexpr char CacheSplitKey = ',';

  // Draws from the engine's shared random generator unless the test gives its own.
  explicit AdManager(engine::SettingsStore& settings, Draw draw = {});

  // The server's configuration (may be null). A saved copy that does not parse is deleted and
  // its wire::DecodeError (or std::invalid_argument for a bad number) passes to the caller;
  // the configuration in force then stays as it was.
  void SetAd(wire::Ptr<AdMpo> adMpo);
  // A type for the spot, or -1 for no ad.
  std::int32_t GetAdType(std::int32_t spot) const;
  // A type among the spot's rows only, or -1 when the spot has nothing to choose.
  std::int32_t ForceGetAdType(std::int32_t spot) const;
  // The type of the first row with that type and spot, or -1 (nothing calls it).
  std::int32_t DebugForceGetSpecificTypeAd(std::int32_t type, std::int32_t spot) const;

  static const wire::List<AdDto>& DefaultAdDtoes();
  const wire::Ptr<AdMpo>& CurrentAdMpo() const { return AdMpo_; }

  // The saved copy, or null; see SetAd for the failures.
  wire::Ptr<AdMpo> Cache() const;
  // Stores the copy (flushed at once), or removes it for null.
  void SetCache(const wire::Ptr<AdMpo>& value);

private:
  std::int32_t Roll(std::int32_t spot, std::int64_t budget) const;

  engine::SettingsStore& m_Settings;
  Draw m_Draw;
  wire::Ptr<AdMpo> AdMpo_;
};

}  // namespace Orvessa
