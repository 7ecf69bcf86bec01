#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The full name of a type with its namespaces joined by '.' ("Orvessa.HomeManager"), as the
// game's log lines name their classes. Read from the compiler's own spelling of the type, so it
// can never drift from the declaration.
namespace detail {

template <class T>
constexpr std::string_view CompilerTypeName() {
  // GCC and Clang spell the function as "... [with T = Orvessa::HomeManager; ...]" or
  // "... [T = Orvessa::HomeManager]".
  constexpr std::string_view function = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  constexpr std::size_t start = function.find(marker) + marker.size();
  constexpr std::size_t end = function.find_first_of(";]", start);
  return function.substr(start, end - start);
}

template <class T>
struct DottedTypeName {
  static constexpr std::string_view scoped = CompilerTypeName<T>();
  static constexpr std::size_t size = [] {
    std::size_t n = 0;
    for (std::size_t i = 0; i < scoped.size(); ++i) {
      if (scoped[i] == ':' && i + 1 < scoped.size() && scoped[i + 1] == ':') {
        ++i;
      }
      ++n;
    }
    return n;
  }();
  static constexpr std::array<char, size> text = [] {
    std::array<char, size> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < scoped.size(); ++i) {
      if (scoped[i] == ':' && i + 1 < scoped.size() && scoped[i + 1] == ':') {
        ++i;
        out[n++] = '.';
      } else {
        out[n++] = scoped[i];
      }
    }
    return out;
  }();
};

}  // namespace detail

template <class T>
constexpr std::string_view TypeName() {
  return {detail::DottedTypeName<T>::text.data(), detail::DottedTypeName<T>::size};
}
