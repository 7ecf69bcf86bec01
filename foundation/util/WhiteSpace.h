#pragma once
// White space in what a player types, as a text field sees it: ASCII white space, the no-break
// space and the ideographic (full-width) space that Japanese keyboards type.

#include <string>
#include <string_view>

namespace WhiteSpace {

// The text without the white space before and after it.
std::string Trim(std::string_view text);
// True when the text is empty or only white space.
bool IsBlank(std::string_view text);

}  // namespace WhiteSpace
