/*
 * Decides, each time Measure is called, whether a one-time analytics event is due, using a start
 * time and a finish mark kept in the settings store under SaveKey. Measurements that share a save
 * key therefore share their state. The services are held by reference and must outlive the object.
 */
#include "services/ContinuousMeasurement.h"

#include <charconv>

namespace Orvessa {

// SaveKey falls back to the member EventName, not to the parameter, which has been moved from by
// then. This relies on EventName being declared before SaveKey.
ContinuousMeasurement::ContinuousMeasurement(Services services, double next, double period,
                                             std::string eventName,
                                             std::optional<std::string> saveKey)
    : Next(next),
      Period(period),
      EventName(std::move(eventName)),
      SaveKey(saveKey ? std::move(*saveKey) : EventName),
      m_Services(std::move(services)) {}

ContinuousMeasurement ContinuousMeasurement::InHours(Services services, int next, int period,
                                                     std::string eventName,
                                                     std::optional<std::string> saveKey) {
  // With 8 and 24 the window begins 28800 seconds after the first start and lasts 86400 seconds.
  return ContinuousMeasurement(std::move(services), next * 3600.0, period * 3600.0,
                               std::move(eventName), std::move(saveKey));
}

engine::DateTime ContinuousMeasurement::FirstTime() const {
  const std::string text = m_Services.settings.GetString(SaveKey + FirstTimeSaveKey);
  std::int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // The whole text must be one number: an empty text or "12x" gives MinValue, which Measure treats
  // as no first start and overwrites with the current time.
  if (error != std::errc() || end != text.data() + text.size()) return engine::DateTime::MinValue;
  // Ticks outside the calendar are as unreadable as any other text.
  return engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Local)
      .value_or(engine::DateTime::MinValue);
}

void ContinuousMeasurement::SetFirstTime(engine::DateTime time) {
  m_Services.settings.SetString(SaveKey + FirstTimeSaveKey, std::to_string(time.Ticks()));
  m_Services.settings.Flush();
}

bool ContinuousMeasurement::IsFinish() const {
  return m_Services.settings.GetInt(SaveKey + IsFinishSaveKey) == 1;
}

void ContinuousMeasurement::SetIsFinish(bool isFinish) {
  m_Services.settings.SetInt(SaveKey + IsFinishSaveKey, isFinish ? 1 : 0);
  m_Services.settings.Flush();
}

void ContinuousMeasurement::Measure() {
  if (IsFinish()) return;
  const engine::DateTime now = m_Services.clock.Now();
  if (FirstTime() == engine::DateTime::MinValue) SetFirstTime(now);
  // For a first start at 10:00 with 8 and 24 hours, the window runs from 18:00 to 18:00 the next
  // day. A call before it leaves no finish mark, so a later one can still send.
  const engine::DateTime start = FirstTime().AddSeconds(Next);
  const engine::DateTime end = start.AddSeconds(Period);
  if (!IsBetween(now, start, end)) return;
  m_Services.analytics.SendEvent(EventName);
  // Finished even when analytics has not started: the event is then never sent.
  SetIsFinish(true);
}

void ContinuousMeasurement::Delete() {
  m_Services.settings.DeleteKey(SaveKey + FirstTimeSaveKey);
  m_Services.settings.DeleteKey(SaveKey + IsFinishSaveKey);
}

}  // namespace Orvessa
