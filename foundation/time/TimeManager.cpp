/*
 * Keeps one shared pair of readings, a start date-time and the engine's real time at that moment,
 * and works out the current time from the two instead of running a clock. The pair is read and
 * written through State, which builds it on demand, so even a plain IsInitialized call creates it.
 * Reset drops it, and the next access begins unsynchronised.
 */
#include "foundation/time/TimeManager.h"

#include <exception>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

double RealTimeSinceStartup() { return engine::Engine::Current().GetTime().RealTimeSinceStartup(); }

const engine::DeviceClock& Device() { return engine::Engine::Current().GetDeviceClock(); }

struct Clock {
  bool IsInitialized = false;
  // The server's time at the last synchronisation (the device's local time until then).
  engine::DateTime StartDatabaseTime = TimeManager::GetLocalDateTime();
  // The engine's real time since start at that moment, in seconds.
  double BaseTime = 0.0;
};

std::optional<Clock>& Holder() {
  static std::optional<Clock> clock;
  return clock;
}

Clock& State() {
  auto& clock = Holder();
  if (!clock) {
    // Building the clock calls GetLocalDateTime, so that function must not use State, or this
    // would recurse.
    clock.emplace();
  }
  return *clock;
}

}  // namespace

void TimeManager::InitializeServerDateTime(const engine::DateTime& dateTime) {
  if (dateTime == engine::DateTime::MinValue) {
    engine::Log::Error("InitializeServerDateTime: サーバー時刻が不正");
    return;
  }
  Clock& clock = State();
  clock.StartDatabaseTime = dateTime;
  clock.BaseTime = RealTimeSinceStartup();
  clock.IsInitialized = true;
}

engine::DateTime TimeManager::GetServerDateTime() {
  Clock& clock = State();
  if (!clock.IsInitialized) {
    engine::Log::Error("サーバー時間を取得できていないため端末時間を表示");
    return GetLocalDateTime();
  }
  // With a base of 100.0 and a reading of 160.5, 60.5 seconds are added to the start time.
  const double elapsed = RealTimeSinceStartup() - clock.BaseTime;
  return clock.StartDatabaseTime.AddSeconds(elapsed);
}

engine::DateTime TimeManager::GetLocalDateTime() {
  try {
    return StandardDateTime();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    return Device().Now();
  }
}

engine::DateTime TimeManager::StandardDateTime() {
  if (engine::Engine::Current().GetApplication().SystemLanguage() ==
      engine::Application::kLanguageThai) {
    // A fixed offset, whatever zone the device is set to: 20:00 UTC gives 03:00 the next day.
    return Device().UtcNow().AddHours(7);
  }
  return Device().Now();
}

bool TimeManager::IsInitialized() { return State().IsInitialized; }

void TimeManager::SetIsInitialized(bool value) { State().IsInitialized = value; }

void TimeManager::Reset() { Holder().reset(); }
