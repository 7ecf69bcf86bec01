#include "platform/system/MaskedIdentifier.h"

#include <cstdint>
#include <cstdio>

namespace platform {

std::string MaskIdentifier(std::string_view identifier) {
  if (identifier.empty()) return "(empty)";
  // FNV-1a: stable across runs and builds, unlike std::hash.
  std::uint32_t hash = 2166136261u;
  for (const char c : identifier) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char text[16];
  std::snprintf(text, sizeof text, "id#%08x", static_cast<unsigned>(hash));
  return text;
}

}  // namespace platform
