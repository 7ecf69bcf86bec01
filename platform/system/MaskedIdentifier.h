#pragma once
// Account identifiers are credentials: whoever reads one from a log can log in as that player.
// Log lines carry this stand-in instead: a stable fingerprint, so that lines about the same
// account can still be matched, from which the identifier cannot be read back.

#include <string>
#include <string_view>

namespace platform {

// "(empty)" for an empty identifier, else "id#" and eight hex digits.
std::string MaskIdentifier(std::string_view identifier);

}  // namespace platform
