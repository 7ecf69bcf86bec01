#pragma once
// A retention measurement: sends its analytics event once per installation, at the first app
// start that falls inside a window measured from the first start on this device (for
// "Login_8_24": from 8 to 32 hours after it, both ends included). The first start and the
// finish mark live in the settings store, so the measurement carries across restarts.

#include "services/FirebaseManager.h"

#include "engine/core/DeviceClock.h"
#include "engine/settings/SettingsStore.h"
#include "engine/time/DateTime.h"

#include <optional>
#include <string>

namespace Orvessa {

class ContinuousMeasurement {
public:
  static constexpr const char* FirstTimeSaveKey = ".FirstTime";
  static constexpr const char* IsFinishSaveKey = ".IsFinish";

  struct Services {
    engine::SettingsStore& settings;
    FirebaseManager::AnalyticsApi& analytics;
    const engine::DeviceClock& clock;  // the device's local time
  };

  // `next` and `period` in seconds; the save key defaults to the event name.
  ContinuousMeasurement(Services services, double next, double period, std::string eventName,
                        std::optional<std::string> saveKey = std::nullopt);
  // `next` and `period` in whole hours, as start-up creates (8, 24, "Login_8_24").
  static ContinuousMeasurement InHours(Services services, int next, int period,
                                       std::string eventName,
                                       std::optional<std::string> saveKey = std::nullopt);

  // Sends the event when now is inside the window and the measurement has not finished.
  void Measure();
  // Forgets both stored keys (not flushed).
  void Delete();

  static bool IsBetween(engine::DateTime target, engine::DateTime start, engine::DateTime end) {
    return start <= target && target <= end;
  }

  // The first start as stored; MinValue when absent or unreadable.
  engine::DateTime FirstTime() const;
  void SetFirstTime(engine::DateTime time);
  bool IsFinish() const;
  void SetIsFinish(bool isFinish);

  double Next;    // seconds from the first start to the window's beginning
  double Period;  // the window's length in seconds
  std::string EventName;
  std::string SaveKey;

private:
  Services m_Services;
};

}  // namespace Orvessa
