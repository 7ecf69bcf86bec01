#pragma once
// A mask over the whole screen with one rectangular hole fitted to one element, so that only
// that element takes taps: four blockers around the hole catch every other tap and dim the
// screen. It sits on a full-screen element (stretched over the canvas); FitTo places the hole
// over the element's rectangle as it stands now.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvessa {

class CutOutMask final : public engine::Component {
public:
  // Makes the mask element under `parent`, hidden, with its four blockers.
  static CutOutMask& Make(engine::GameObject& parent, std::string name);

  void FitTo(const engine::GameObject& target);
  void Show(bool isShown);

private:
  std::array<engine::Ref<engine::GameObject>, 4> m_Blockers;  // below, above, left, right
};

}  // namespace Orvessa
