#pragma once

#include <cstddef>
#include <string_view>

namespace Orvessa::Title {

// The rule for a new transfer password: 8 to 16 characters, any characters, counted as UTF-16
// code units as the server counts them (a character outside the basic plane counts twice).
class TransferPassword {
public:
  static constexpr std::size_t MinLength = 8;
  static constexpr std::size_t MaxLength = 16;

  static std::size_t Utf16Length(std::string_view utf8Text);
  static bool IsValid(std::string_view utf8Text);
};

}  // namespace Orvessa::Title
