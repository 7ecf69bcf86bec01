/*
 * Turns a time span into text by appending zero-padded numbers and their units to one string. Both
 * forms answer zero and negative spans first, so the cast to unsigned in AppendPart gets no
 * negative part.
 */
#include "foundation/widgets/TimeFormatter.h"

#include <cstdint>

#include "engine/time/DecimalText.h"

namespace Orvessa {
namespace {

void AppendPart(std::string& out, std::int64_t value, int minDigits, char unit) {
  engine::detail::AppendDecimal(out, static_cast<std::uint64_t>(value), minDigits);
  if (unit != '\0') {
    out += unit;
  }
}

}  // namespace

std::string TimeFormatter::SetEnglishFormat(engine::TimeSpan timeLeft) {
  if (timeLeft <= engine::TimeSpan::Zero) {
    return "00h00m";
  }
  std::string text;
  // Smaller parts are dropped, not rounded: 1 h 59 min 59 s gives 01h59m.
  if (timeLeft.Days() >= 1) {
    AppendPart(text, timeLeft.Days(), 1, 'd');
    AppendPart(text, timeLeft.Hours(), 2, 'h');
  } else if (timeLeft.Hours() >= 1) {
    AppendPart(text, timeLeft.Hours(), 2, 'h');
    AppendPart(text, timeLeft.Minutes(), 2, 'm');
  } else {
    AppendPart(text, timeLeft.Minutes(), 2, 'm');
    AppendPart(text, timeLeft.Seconds(), 2, 's');
  }
  return text;
}

std::string TimeFormatter::SetColonFormat(engine::TimeSpan timeLeft) {
  if (timeLeft <= engine::TimeSpan::Zero) {
    return "00:00:00";
  }
  std::string text;
  // Divides the whole span instead of taking Hours(), so 2 days and 1 hour give 49.
  AppendPart(text, timeLeft.Ticks() / engine::TimeSpan::TicksPerHour, 2, ':');
  AppendPart(text, timeLeft.Minutes(), 2, ':');
  AppendPart(text, timeLeft.Seconds(), 2, '\0');
  return text;
}

}  // namespace Orvessa
