#pragma once
// Random identifiers in the standard hyphenated text form (lowercase), for names that must not
// collide, such as the object a plug-in answers to.

#include <string>

namespace platform {

std::string NewGuid();

}  // namespace platform
