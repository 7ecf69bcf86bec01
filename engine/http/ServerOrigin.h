#pragma once
// Reading a game server address that comes from outside the build (a command-line option).

#include <optional>
#include <string>
#include <string_view>

namespace engine::http {

// The origin ("scheme://host[:port]") of an http or https address of a host, or nothing for
// anything else: another scheme, no host, a user name or password, a path other than "/", a
// query or a fragment. The requests' paths are appended to the origin, so it must be bare.
std::optional<std::string> ParseServerOrigin(std::string_view address);

}  // namespace engine::http
