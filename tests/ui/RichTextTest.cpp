// Rich-text parsing and glyph layout: what a label shows and where each character lands.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Follows text from markup to glyph quads: RichText::Parse turns a string into styled characters,
// and LayoutText places them in an area with a font provider and options, giving a record per
// character and four vertices per visible one. Shown drops the styles and encodes the characters
// back to UTF-8, so parser results compare as strings. The last test covers the UTF-8 decoder and
// encoder on their own.
std::string Shown(const std::vector<StyledChar>& chars) {
  std::u32string text;
  for (const StyledChar& c : chars) text.push_back(c.character);
  return utf8::Encode(text);
}

TEST(RichTextTest, TagsAreRemovedAndMalformedTagsShowAsText) {
  const TextStyle base;
  struct Case {
    const char* markup;
    const char* shown;
  };
  // A tag disappears only if it is known, complete and has a usable value; a closing tag with
  // nothing open stays as text. In the last case the first angle bracket starts no tag and is
  // shown, the bold tag inside is removed and the final bracket remains.
  const Case cases[] = {
      {"<b>Bold</b> plain", "Bold plain"},
      {"<size=50>{0}</size><size=40>/{1}</size>", "{0}/{1}"},
      {"<color=#FFD580>通知</color>本文", "通知本文"},
      {"a < b", "a < b"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"<size=abc>x", "<size=abc>x"},
      {"<color=#12345>x", "<color=#12345>x"},
      {"x</b>", "x</b>"},
      {"<b", "<b"},
      {"<b>unclosed", "unclosed"},
      {"<<b>>", "<>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(Shown(RichText::Parse(c.markup, base, true)), c.shown);
  }
  EXPECT_EQ(Shown(RichText::Parse("<b>Name</b>", base, false)), "<b>Name</b>");
}

TEST(RichTextTest, StylesApplyBetweenTheirTagsAndSizesAreBounded) {
  TextStyle base;
  base.size = 30;
  // The size and colour tags overlap here, so each kind has to close on its own and not by strict
  // nesting.
  const auto chars =
      RichText::Parse("<size=50>A<color=#FF0000>B</size>C</color>D<size=99999>E", base, true);
  ASSERT_EQ(chars.size(), 5u);
  EXPECT_EQ(chars[0].style.size, 50);
  EXPECT_EQ(chars[1].style.size, 50);
  EXPECT_EQ(chars[1].style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(chars[2].style.size, 30);  // </size> closed the size; the colour is still open
  EXPECT_EQ(chars[2].style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(chars[3].style, base);
  EXPECT_EQ(chars[4].style.size, RichText::kMaxSize);
}

TEST(TextLayoutTest, ReportsEveryCharacterAndTheGlyphBoxesOfVisibleOnes) {
  FixedFontProvider fonts;
  TextStyle style;
  style.size = 20;
  const auto chars = RichText::Parse("<b>ab</b> 日", style, true);
  const Rect area{0, 0, 400, 100};
  const TextGeometry geometry = LayoutText(chars, fonts, area, {});

  ASSERT_EQ(geometry.characters.size(), 4u);
  EXPECT_EQ(geometry.vertices.size(), 12u);  // the space has no quad
  const CharacterInfo& space = geometry.characters[2];
  EXPECT_FALSE(space.isVisible);
  EXPECT_EQ(space.vertexIndex, -1);

  // Half-em Latin advances, a full em for the CJK character, all on the first baseline.
  const float baseline = 100 - 20 * 0.8f;
  const float expectedX[] = {0, 10, 20, 30};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(geometry.characters[i].origin.x, expectedX[i]);
    EXPECT_FLOAT_EQ(geometry.characters[i].baseline, baseline);
  }
  const CharacterInfo& kanji = geometry.characters[3];
  // vertexIndex is the first of four consecutive vertices. Check isVisible before doing this for
  // other characters: the cast would turn the -1 of an invisible one into a huge index.
  const GlyphVertex* quad = &geometry.vertices[static_cast<std::size_t>(kanji.vertexIndex)];
  EXPECT_FLOAT_EQ(quad[0].position.x, 30);            // lower-left
  EXPECT_FLOAT_EQ(quad[0].position.y, baseline - 4);  // the descent
  EXPECT_FLOAT_EQ(quad[2].position.x, 50);            // upper-right
  EXPECT_FLOAT_EQ(quad[2].position.y, baseline + 14);
}

TEST(TextLayoutTest, WrapsAtSpacesAndAlignsEachLine) {
  FixedFontProvider fonts;
  TextStyle style;
  style.size = 20;  // 10 units per Latin character
  const auto chars = RichText::Parse("aaa bbb", style, true);
  TextLayoutOptions options;
  options.horizontal = HorizontalAlignment::Right;
  // Seven characters need 70 units and only 50 are there, so the line breaks at the space, index
  // 3, and index 4 is the first b. Each word is 30 wide, hence the start at 50 - 30 = 20.
  const TextGeometry geometry = LayoutText(chars, fonts, {0, 0, 50, 100}, options);
  EXPECT_EQ(geometry.lineCount, 2);
  EXPECT_EQ(geometry.characters[4].line, 1);
  EXPECT_FLOAT_EQ(geometry.characters[0].origin.x, 20);  // "aaa" right-aligned in 50
  EXPECT_FLOAT_EQ(geometry.characters[4].origin.x, 20);
  // The line step is 1.2 times the font size: 1.2 * 20 = 24.
  EXPECT_FLOAT_EQ(geometry.characters[4].baseline, geometry.characters[0].baseline - 24);
}

TEST(Utf8Test, BrokenSequencesBecomeReplacementCharacters) {
  // E3 81 opens a three-byte sequence that ends early; each of its bytes becomes a U+FFFD, not one
  // for the pair.
  EXPECT_EQ(utf8::Decode("a\xE3\x81"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
  EXPECT_EQ(utf8::Decode("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
  EXPECT_EQ(utf8::Encode(utf8::Decode("ビンゴ bingo")), "ビンゴ bingo");
}

}  // namespace
}  // namespace engine
