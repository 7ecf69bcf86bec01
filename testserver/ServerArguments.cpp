/*
 * Walks the arguments once, left to right, writing them over the caller's defaults, and gives none
 * at the first one it cannot accept. A repeated option keeps its last value. The forced-update
 * check waits until after the loop, so that flag and its version may come in either order.
 */
#include "testserver/ServerArguments.h"

#include <charconv>
#include <cstdint>

namespace testserver {
namespace {

// The whole text as a number in [low, high], or none.
std::optional<std::int32_t> NumberIn(const std::string& text, std::int32_t low, std::int32_t high) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Requiring `stop` at the end refuses "12x", which from_chars would read as 12; empty text fails
  // with an error.
  if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ServerArguments> ReadServerArguments(const std::vector<std::string>& arguments,
                                                   ServerArguments read) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Picks the setting a flag turns on; null means the name is not a flag and goes on to the
    // options with a value.
    if (bool* flag = name == "--maintenance"          ? &read.options.isMaintenance
                     : name == "--all-pieces-but-one" ? &read.options.newAccount.isOnePieceShort
                     : name == "--operator-message"   ? &read.options.newAccount.hasMessage
                     : name == "--no-items"           ? &read.options.isWithoutItems
                     : name == "--force-update"       ? &read.options.isAppUpdateForced
                                                      : nullptr) {
      *flag = true;
      continue;
    }
    if (i + 1 >= arguments.size()) return std::nullopt;
    // The next argument is taken whatever it looks like: "--port --maintenance" fails as a bad
    // number.
    const std::string& value = arguments[++i];
    if (name == "--db") {
      read.options.dbPath = value;
    } else if (name == "--port") {
      const auto port = NumberIn(value, 0, 65535);
      if (!port) return std::nullopt;
      read.port = *port;
    } else if (name == "--bingo-coins") {
      // An out-of-range number leaves this unset, just as if the option were absent, so the next
      // line must refuse it.
      read.options.newAccount.bingoCoins = NumberIn(value, 0, 1000000);
      if (!read.options.newAccount.bingoCoins) return std::nullopt;
    } else if (name == "--coins") {
      read.options.newAccount.coins = NumberIn(value, 0, 1000000);
      if (!read.options.newAccount.coins) return std::nullopt;
    } else if (name == "--app-update") {
      if (value.empty()) return std::nullopt;
      read.options.appUpdateVersion = value;
    } else if (name == "--slow") {
      read.options.slowEndpoint = value;
    } else if (name == "--stage") {
      read.options.newAccount.stage = NumberIn(value, 1, 30);
      if (!read.options.newAccount.stage) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // A forced update needs the version to update to.
  if (read.options.isAppUpdateForced && !read.options.appUpdateVersion) return std::nullopt;
  return read;
}

}  // namespace testserver
