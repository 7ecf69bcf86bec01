#pragma once
// UTF-8 to code points and back, for labels and input fields. Broken sequences decode to
// U+FFFD, one per bad byte, so that bad text from a server shows up rather than vanishing.

#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t codePoint);

}  // namespace engine::utf8
