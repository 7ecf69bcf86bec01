/*
 * Checks the length of a new password, given as UTF-8, in UTF-16 units.
 */
#include "title/account/TransferPassword.h"

#include "engine/ui/Utf8.h"

namespace Orvessa::Title {

std::size_t TransferPassword::Utf16Length(std::string_view utf8Text) {
  std::size_t units = 0;
  for (const char32_t codePoint : engine::utf8::Decode(utf8Text)) {
    // U+1F600 counts 2, so four of them reach the minimum of 8; U+00E9 counts 1, though it takes
    // two bytes in UTF-8.
    units += codePoint > 0xFFFF ? 2 : 1;
  }
  return units;
}

bool TransferPassword::IsValid(std::string_view utf8Text) {
  const std::size_t length = Utf16Length(utf8Text);
  return length >= MinLength && length <= MaxLength;
}

}  // namespace Orvessa::Title
