#pragma once
// The present box: the presents waiting to be received, or behind the history toggle those
// received, in the order of the home data's list, and the badges that show while anything
// waits. The rows are reused by position: the n-th present shown takes the n-th row, made on
// need and kept, and the rows a filling does not need are hidden. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace Orvessa::Home {

class PresentContent;

class PresentTab : public engine::Component {
public:
  // Scene settings. `makePresentContent` is the scene's copy of the row template, made under
  // the template's parent.
  std::function<PresentContent&()> makePresentContent;
  engine::Ref<engine::Toggle> historyToggle;
  engine::Ref<engine::GameObject> noPresentObj;
  engine::Ref<engine::GameObject> noHistoryObj;
  std::vector<engine::Ref<engine::GameObject>> presentFlags;

  std::vector<engine::Ref<PresentContent>> presentContents;

  // Fills the view the toggle shows and sets the badges.
  void Initialize();
  // Fills the list with the received presents (true) or the waiting ones (false).
  void Set(bool received);
  void ToggleHistory();
  // Shows every badge exactly when some present waits.
  void SetPresentFlag();
};

}  // namespace Orvessa::Home
