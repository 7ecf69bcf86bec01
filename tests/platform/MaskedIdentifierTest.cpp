/*
 * Checks the form of masked identifiers and new GUIDs against a small pattern matcher, because
 * neither text can be written down in full beforehand. Equality and inequality checks then cover
 * what the form cannot show.
 */
#include "platform/system/Guid.h"
#include "platform/system/MaskedIdentifier.h"

#include <gtest/gtest.h>

#include <string_view>

namespace platform {
namespace {

// `text` matches `pattern`, where 'h' stands for a lowercase hex digit and anything else for
// itself.
bool MatchesShape(std::string_view text, std::string_view pattern) {
  // Equal lengths come first, since the loop uses one index for both texts.
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool isHex = (text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f');
    // Uppercase hex digits fail, and a pattern cannot ask for a literal 'h'.
    if (pattern[i] == 'h' ? !isHex : text[i] != pattern[i]) return false;
  }
  return true;
}

TEST(MaskedIdentifierTest, IsStableAndDoesNotShowTheIdentifier) {
  const std::string id = "5b0c7e2a-91d4-4f0e-8a55-3c2f9d1e7b64";
  const auto masked = MaskIdentifier(id);
  EXPECT_EQ(masked, MaskIdentifier(id));
  // Differs from the first identifier in its last digit only, so the mask has to depend on the
  // whole text.
  EXPECT_NE(masked, MaskIdentifier("5b0c7e2a-91d4-4f0e-8a55-3c2f9d1e7b65"));
  EXPECT_TRUE(MatchesShape(masked, "id#hhhhhhhh")) << masked;
  EXPECT_EQ(MaskIdentifier(""), "(empty)");
}

TEST(GuidTest, IsNewEachTimeInTheHyphenatedForm) {
  const auto first = NewGuid();
  EXPECT_TRUE(MatchesShape(first, "hhhhhhhh-hhhh-4hhh-hhhh-hhhhhhhhhhhh")) << first;  // version 4
  EXPECT_NE(first, NewGuid());
}

}  // namespace
}  // namespace platform
