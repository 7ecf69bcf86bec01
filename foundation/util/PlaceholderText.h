#pragma once

#include <string>
#include <string_view>

// Texts that come from the server or the store (the terms of use, the update prompt, the news)
// with "{0}" where a value goes. Only that literal is replaced, every occurrence of it, in one
// pass: the text is never read as a format string, so any other brace stays as it is and a
// value that itself holds "{0}" is not expanded again.
class PlaceholderText {
public:
  static std::string Fill(std::string_view text, std::string_view value);
};
