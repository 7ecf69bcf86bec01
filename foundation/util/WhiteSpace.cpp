/*
 * Trims and tests text by whole code points, decoding UTF-8 first so that a space of several bytes
 * is matched as one character.
 */
#include "foundation/util/WhiteSpace.h"

#include "engine/ui/Utf8.h"

namespace WhiteSpace {
namespace {

bool IsSpace(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0xA0 || c == 0x3000;
}

}  // namespace

std::string Trim(std::string_view text) {
  const std::u32string characters = engine::utf8::Decode(text);
  std::size_t begin = 0;
  std::size_t end = characters.size();
  while (begin < end && IsSpace(characters[begin])) ++begin;
  while (end > begin && IsSpace(characters[end - 1])) --end;
  // When everything is white space, begin reaches end and the slice is empty.
  return engine::utf8::Encode(std::u32string_view(characters).substr(begin, end - begin));
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

}  // namespace WhiteSpace
