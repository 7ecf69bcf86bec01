/*
 * Generates a random UUID with libuuid and returns it as text.
 */
#include "platform/system/Guid.h"

#include <uuid/uuid.h>

namespace platform {

std::string NewGuid() {
  uuid_t id;
  uuid_generate_random(id);
  char text[37];
  uuid_unparse_lower(id, text);
  return text;
}

}  // namespace platform
