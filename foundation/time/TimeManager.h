#pragma once

#include "engine/time/DateTime.h"

// The game's clock. Every countdown and time-limited feature asks it for the current time. At
// each login it takes the server's time from the reply and from then on adds the real time
// that has passed on the device, measured on the engine's monotonic real-time clock, so moving
// the device clock changes nothing. Before the first login it falls back to the device clock.
// A static holder: its state is made on first use; Reset gives tests a fresh one.
// Main thread only.
class TimeManager {
public:
  // Synchronises to the server time; the minimum date-time is refused with an error line and
  // the clock keeps its previous state.
  static void InitializeServerDateTime(const engine::DateTime& dateTime);
  // The server time now; before any synchronisation the device time, with an error line.
  static engine::DateTime GetServerDateTime();
  // The device time used as the fallback.
  static engine::DateTime GetLocalDateTime();
  // The device time by the language rule: UTC+7 on a Thai-language device, else local time.
  static engine::DateTime StandardDateTime();

  static bool IsInitialized();
  static void SetIsInitialized(bool value);

  static void Reset();
};
