/*
 * Returns the ORVESSA_APP_VERSION macro, which must be defined at compile time.
 */
#include "engine/core/AppVersion.h"

namespace engine {

std::string_view AppVersion() { return ORVESSA_APP_VERSION; }

}  // namespace engine
