/*
 * Turns styled characters into positioned glyph quads in three steps: measure each character,
 * split the text into lines, then place the lines from the top down. The steps share indices:
 * measured[i] belongs to text[i], and a Line is a range into both. Line widths and the total
 * height must be known before placement, because alignment works from them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Measured {
  GlyphInfo glyph;
  int pixelSize = 0;
};

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last character (a '\n' that ends the line is included)
  float width = 0.0f;
  LineMetrics metrics;
};

bool IsBreakableSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

float WidthOf(const std::vector<Measured>& measured, std::span<const StyledChar> text,
              std::size_t begin, std::size_t end) {
  float width = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    // A line break takes no width, whatever advance the font reports for it.
    if (text[i].character != U'\n') width += measured[i].glyph.advance;
  }
  return width;
}

// Greedy line breaking. Trailing spaces hang past the right edge rather than force a break.
std::vector<Line> BreakLines(std::span<const StyledChar> text,
                             const std::vector<Measured>& measured, float maxWidth, bool wrap) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  std::size_t lastBreak = 0;  // index after which the line may break; 0 = none yet
  float pen = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i].character;
    if (c == U'\n') {
      lines.push_back({begin, i + 1, 0.0f, {}});
      begin = i + 1;
      lastBreak = 0;
      pen = 0.0f;
      continue;
    }
    const float advance = measured[i].glyph.advance;
    // With 10 units per character and a width of 50, "aaa bbb" overflows at the second b, and the
    // line is cut after the space, at index 4. A space never forces a cut, and i > begin keeps a
    // character wider than the line from leaving an empty line before it.
    if (wrap && !IsBreakableSpace(c) && pen + advance > maxWidth && i > begin) {
      // Break after the last space, or before this character when it is wide (CJK breaks
      // anywhere) or the word alone is wider than the line.
      const std::size_t cut = lastBreak > begin ? lastBreak : i;
      lines.push_back({begin, cut, 0.0f, {}});
      begin = cut;
      lastBreak = 0;
      // The characters from the cut up to i have already been passed, so their width opens the new
      // line; in "aaa bbb" that is one b, 10 units.
      pen = WidthOf(measured, text, begin, i);
    }
    pen += advance;
    if (IsBreakableSpace(c) || FixedFontProvider::IsWide(c)) lastBreak = i + 1;
  }
  // Runs for empty text too, which gives one line; a text ending in a line break gets an empty
  // last line.
  lines.push_back({begin, text.size(), 0.0f, {}});
  return lines;
}

}  // namespace

TextGeometry LayoutText(std::span<const StyledChar> text, FontProvider& fonts, const Rect& area,
                        const TextLayoutOptions& options) {
  TextGeometry geometry;
  std::vector<Measured> measured(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const TextStyle& style = text[i].style;
    // Rounds to whole pixels with a floor of 1, so 15.5 becomes 16 and 0.4 becomes 1.
    measured[i].pixelSize = std::max(1, static_cast<int>(std::lround(style.size)));
    measured[i].glyph =
        fonts.Glyph(text[i].character, measured[i].pixelSize, style.bold, style.italic);
  }

  std::vector<Line> lines = BreakLines(text, measured, area.width, options.wrap);
  float totalHeight = 0.0f;
  for (Line& line : lines) {
    line.width = WidthOf(measured, text, line.begin, line.end);
    // Trailing spaces do not count for alignment.
    for (std::size_t i = line.end; i > line.begin && IsBreakableSpace(text[i - 1].character); --i) {
      line.width -= measured[i - 1].glyph.advance;
    }
    // An empty line still takes the height of the style it sits in.
    int lineSize = 0;
    for (std::size_t i = line.begin; i < line.end; ++i)
      lineSize = std::max(lineSize, measured[i].pixelSize);
    if (lineSize == 0) {
      // Only the last line can be empty, and it then begins at text.size(); the clamp picks the
      // character before it, which is the line break that opened it.
      const std::size_t at = std::min(line.begin, text.empty() ? 0 : text.size() - 1);
      lineSize = text.empty() ? 1 : measured[at].pixelSize;
    }
    // The largest size on the line sets its metrics, so mixed sizes share one baseline.
    line.metrics = fonts.Line(lineSize);
    // The ascent stays unscaled, so spacing does not shift the first baseline of top-aligned text.
    line.metrics.lineHeight *= options.lineSpacing;
    totalHeight += line.metrics.lineHeight;
    geometry.preferredSize.x = std::max(geometry.preferredSize.x, line.width);
  }
  geometry.preferredSize.y = totalHeight;
  geometry.lineCount = static_cast<int>(lines.size());

  float top = area.YMax();
  // In an area of 0..100, a height of 40 starts at 70 and ends at 30; text taller than the area
  // sticks out equally at both ends.
  if (options.vertical == VerticalAlignment::Middle) top = area.Center().y + totalHeight * 0.5f;
  if (options.vertical == VerticalAlignment::Bottom) top = area.YMin() + totalHeight;

  geometry.characters.reserve(text.size());
  geometry.vertices.reserve(text.size() * 4);
  for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
    const Line& line = lines[lineIndex];
    const float baseline = top - line.metrics.ascent;
    float pen = area.XMin();
    if (options.horizontal == HorizontalAlignment::Center)
      pen = area.Center().x - line.width * 0.5f;
    if (options.horizontal == HorizontalAlignment::Right) pen = area.XMax() - line.width;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const GlyphInfo& glyph = measured[i].glyph;
      const bool newline = text[i].character == U'\n';
      CharacterInfo info;
      info.character = text[i].character;
      info.isVisible = glyph.isVisible && !newline;
      info.line = static_cast<int>(lineIndex);
      info.origin = {pen, baseline};
      info.advance = newline ? 0.0f : glyph.advance;
      info.baseline = baseline;
      info.pointSize = static_cast<float>(measured[i].pixelSize);
      info.color = text[i].style.color;
      if (info.isVisible) {
        // Taken before the four corners are added, so vertexIndex / 4 is also this glyph's index
        // in textures.
        info.vertexIndex = static_cast<int>(geometry.vertices.size());
        const float x0 = pen + glyph.box.XMin();
        const float x1 = pen + glyph.box.XMax();
        const float y0 = baseline + glyph.box.YMin();
        const float y1 = baseline + glyph.box.YMax();
        const Rect& uv = glyph.uv;
        // The lower corners take the larger v, because v runs downward here while y runs upward.
        geometry.vertices.push_back({{x0, y0, 0}, info.color, {uv.XMin(), uv.YMax()}});
        geometry.vertices.push_back({{x0, y1, 0}, info.color, {uv.XMin(), uv.YMin()}});
        geometry.vertices.push_back({{x1, y1, 0}, info.color, {uv.XMax(), uv.YMin()}});
        geometry.vertices.push_back({{x1, y0, 0}, info.color, {uv.XMax(), uv.YMax()}});
        geometry.textures.push_back(glyph.texture);
      }
      // Invisible characters are recorded too, which keeps characters[i] in step with text[i].
      geometry.characters.push_back(info);
      pen += info.advance;
    }
    top -= line.metrics.lineHeight;
  }
  return geometry;
}

}  // namespace engine
