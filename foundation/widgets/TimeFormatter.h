#pragma once

#include <string>

#include "engine/time/TimeSpan.h"

namespace Orvessa {

// The remaining-time texts of the boost badges, the piggy bank and the sales: a letter form
// that shows the two largest parts ("2d05h", "05h07m", "07m09s") and a colon form with the
// total hours ("26:03:04"). A span of zero or less is shown as nothing left.
class TimeFormatter {
public:
  TimeFormatter() = delete;

  static std::string SetEnglishFormat(engine::TimeSpan timeLeft);
  static std::string SetColonFormat(engine::TimeSpan timeLeft);
};

}  // namespace Orvessa
