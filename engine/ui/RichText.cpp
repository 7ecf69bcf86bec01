/*
 * Turns UTF-8 text into one styled character per code point, dropping the markup tags it accepts.
 * The parser walks the text once with a current style and a stack of open tags; the helpers above
 * it decide whether a bracketed piece is a tag and what style it gives. Whatever they reject stays
 * in the output as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Tag {
  TagKind kind;
  bool closing = false;
  TextStyle applied;  // for an opening tag: the style inside it
};

// The match is exact and case-sensitive, so "B" or "b " is not a tag.
std::optional<TagKind> KindOf(std::u32string_view name) {
  if (name == U"b") return TagKind::Bold;
  if (name == U"i") return TagKind::Italic;
  if (name == U"color") return TagKind::Color;
  if (name == U"size") return TagKind::Size;
  return std::nullopt;
}

// A percentage is relative to the size in force around the tag: "150%" inside size 20 gives 30,
// before clamping.
std::optional<float> ParseSize(std::string_view value, float current) {
  bool percent = false;
  if (!value.empty() && value.back() == '%') {
    percent = true;
    value.remove_suffix(1);
  }
  float number = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be a number, so "20px" fails; the negated comparison also turns away NaN
  // along with zero and negatives.
  if (value.empty() || error != std::errc{} || end != value.data() + value.size() ||
      !(number > 0.0f)) {
    return std::nullopt;
  }
  const float size = percent ? current * number / 100.0f : number;
  return std::clamp(size, RichText::kMinSize, RichText::kMaxSize);
}

// Reads the tag between '<' and '>' (exclusive); nothing if it is not one we know.
std::optional<Tag> ReadTag(std::u32string_view body, const TextStyle& current) {
  if (body.empty()) return std::nullopt;
  if (body.front() == U'/') {
    const auto kind = KindOf(body.substr(1));
    if (!kind) return std::nullopt;
    return Tag{*kind, true, current};
  }
  const std::size_t equals = body.find(U'=');
  const auto kind = KindOf(body.substr(0, equals));
  if (!kind) return std::nullopt;
  const bool hasValue = equals != std::u32string_view::npos;
  const bool needsValue = *kind == TagKind::Color || *kind == TagKind::Size;
  // Colour and size must have a value and bold and italic must not, so "b=1" and a bare "color"
  // both stay text.
  if (hasValue != needsValue) return std::nullopt;

  // Starting from the current style lets nested tags add up.
  Tag tag{*kind, false, current};
  if (!hasValue) {
    (*kind == TagKind::Bold ? tag.applied.bold : tag.applied.italic) = true;
    return tag;
  }
  std::string value = utf8::Encode(body.substr(equals + 1));
  // The length check keeps a lone quote mark from counting as its own closing pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (*kind == TagKind::Color) {
    const auto color = Color::Parse(value);
    if (!color) return std::nullopt;
    tag.applied.color = *color;
  } else {
    const auto size = ParseSize(value, current.size);
    if (!size) return std::nullopt;
    tag.applied.size = *size;
  }
  return tag;
}

}  // namespace

std::vector<StyledChar> RichText::Parse(std::string_view utf8Text, const TextStyle& base,
                                        bool richText) {
  const std::u32string text = utf8::Decode(utf8Text);
  std::vector<StyledChar> out;
  out.reserve(text.size());
  TextStyle baseStyle = base;
  // Clamped here as well, so that percentage sizes start from a value within the limits.
  baseStyle.size = std::clamp(baseStyle.size, kMinSize, kMaxSize);

  // One stack of open tags; a closing tag closes the innermost open tag of its kind and the
  // style reverts to what was in force before that tag (later tags of other kinds stay open).
  struct Open {
    TagKind kind;
    TextStyle before;
  };
  std::vector<Open> open;
  TextStyle style = baseStyle;

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t ch = text[i];
    if (richText && ch == U'<') {
      const std::size_t close = text.find(U'>', i + 1);
      const std::size_t nextOpen = text.find(U'<', i + 1);
      // A '<' that comes before the next '>' rules this one out: in "a < b <i>" the first bracket
      // is plain text and the second starts the tag. With no further '<', nextOpen is npos, which
      // is larger than any index.
      if (close != std::u32string::npos && close - i - 1 <= kMaxTagLength && close < nextOpen) {
        const auto tag = ReadTag(std::u32string_view(text).substr(i + 1, close - i - 1), style);
        // At the depth limit an opening tag is not applied and comes out as text.
        if (tag && !tag->closing && open.size() < static_cast<std::size_t>(kMaxDepth)) {
          open.push_back({tag->kind, style});
          style = tag->applied;
          // The loop's own increment then steps past the '>'.
          i = close;
          continue;
        }
        if (tag && tag->closing) {
          const auto it = std::find_if(open.rbegin(), open.rend(),
                                       [&](const Open& o) { return o.kind == tag->kind; });
          // A closing tag with nothing to close falls through and is shown as text.
          if (it != open.rend()) {
            // Undo only this tag's effect, keeping what the tags opened after it set.
            const std::size_t index = static_cast<std::size_t>(std::distance(it, open.rend())) - 1;
            const TextStyle before = open[index].before;
            // Entries above this one are of other kinds, and each will restore only its own field,
            // so their saved copies of this field do no harm. In "<b><i>x</b>y</i>" the y is
            // italic but not bold.
            switch (tag->kind) {
              case TagKind::Bold:
                style.bold = before.bold;
                break;
              case TagKind::Italic:
                style.italic = before.italic;
                break;
              case TagKind::Color:
                style.color = before.color;
                break;
              case TagKind::Size:
                style.size = before.size;
                break;
            }
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(index));
            i = close;
            continue;
          }
        }
      }
    }
    // For a rejected tag only the '<' is added here; the rest follows one character at a time.
    out.push_back({ch, style});
  }
  return out;
}

}  // namespace engine
