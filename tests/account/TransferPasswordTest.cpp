// The transfer password rule counts UTF-16 code units, which is neither bytes nor characters.

#include <gtest/gtest.h>

#include <string>

#include "title/account/TransferPassword.h"

namespace {

using Orvessa::Title::TransferPassword;

struct PasswordCase {
  const char* what;
  std::string text;
  std::size_t units;
  bool isValid;
};

std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(TransferPassword, EightToSixteenUtf16CodeUnits) {
  const PasswordCase cases[] = {
      {"empty", "", 0, false},
      {"7 letters", "abcdefg", 7, false},
      {"8 letters", "abcdefgh", 8, true},
      {"16 letters", Repeat("a", 16), 16, true},
      {"17 letters", Repeat("a", 17), 17, false},
      {"spaces and symbols count like letters", "  !\"#$%&", 8, true},
      // Three bytes each in UTF-8: a byte count would call 6 of them 18 and refuse them.
      {"6 kana", Repeat("あ", 6), 6, false},
      {"8 kana (24 bytes)", Repeat("あ", 8), 8, true},
      {"16 kanji (48 bytes)", Repeat("漢", 16), 16, true},
      // Outside the basic plane: two code units each, so 4 emoji are 8 and 9 are 18.
      {"4 emoji", Repeat("😀", 4), 8, true},
      {"9 emoji (9 characters)", Repeat("😀", 9), 18, false},
      {"15 letters and an emoji", Repeat("a", 15) + "😀", 17, false},
  };
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TransferPassword::Utf16Length(c.text), c.units);
    EXPECT_EQ(TransferPassword::IsValid(c.text), c.isValid);
  }
}

}  // namespace
