/*
 * Copies the text piece by piece, appending the value at each placeholder.
 */
#include "foundation/util/PlaceholderText.h"

std::string PlaceholderText::Fill(std::string_view text, std::string_view value) {
  constexpr std::string_view kPlaceholder = "{0}";
  std::string filled;
  filled.reserve(text.size() + value.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(kPlaceholder); at != std::string_view::npos;
       at = text.find(kPlaceholder, from)) {
    filled.append(text.substr(from, at - from)).append(value);
    // With "a{0}b", the match at 1 moves the start to 4, leaving "b".
    from = at + kPlaceholder.size();
  }
  filled.append(text.substr(from));
  return filled;
}
