#pragma once
// Writing one animated value (a clip curve's, a track's) to a property of an object by name:
// the list of names is in engine/anim/AnimatorController.h. Unknown names go to the object's
// AnimatedPropertyReceiver components; false when nobody takes the value.

#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

bool WriteAnimatedProperty(GameObject& target, std::string_view property, float value);

}  // namespace engine
