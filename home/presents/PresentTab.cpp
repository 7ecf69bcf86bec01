/*
 * Filters the cached present list by its received flag and puts the matches into reused rows. The
 * history toggle picks the view, while the badges depend on waiting presents alone, whichever view
 * is open. A row that has received its present calls Initialize, which reads the replaced list.
 */
#include "home/presents/PresentTab.h"

#include <algorithm>

#include "engine/ui/Toggle.h"
#include "foundation/controls/ReusedRows.h"
#include "foundation/data/GameData.h"
#include "home/presents/PresentContent.h"

namespace Orvessa::Home {
namespace {

// A missing list counts as having no match, so the notice of an empty view shows for it too.
bool AnyWithFlag(const wire::List<PresentDto>& presents, std::int32_t getFlag) {
  return presents && std::any_of(presents->begin(), presents->end(), [getFlag](const auto& row) {
           return row && row->get_flag == getFlag;
         });
}

}  // namespace

void PresentTab::Initialize() {
  const engine::Toggle* history = historyToggle.Get();
  // Without a toggle the waiting presents are shown.
  Set(history && history->IsOn());
  SetPresentFlag();
}

void PresentTab::Set(bool received) {
  ReusedRows::HideAll(presentContents);
  const wire::List<PresentDto>& presents = GameData::PresentList();
  const std::int32_t getFlag = received ? 1 : 0;
  if (engine::GameObject* none = noPresentObj.Get())
    none->SetActive(!received && !AnyWithFlag(presents, 0));
  if (engine::GameObject* none = noHistoryObj.Get())
    none->SetActive(received && !AnyWithFlag(presents, 1));
  if (!presents) return;
  const engine::Ref<PresentTab> self(*this);
  size_t shown = 0;
  for (const std::shared_ptr<PresentDto>& present : *presents) {
    if (!present || present->get_flag != getFlag) continue;
    // The position advances for matches only: flags 0, 1, 0 fill rows 0 and 1 in the waiting view.
    PresentContent* content = ReusedRows::At(presentContents, shown++, makePresentContent);
    if (!content) continue;
    content->Initialize(present, [self] {
      if (PresentTab* live = self.Get()) live->Initialize();
    });
    content->GetGameObject().SetActive(true);
  }
}

// Leaves the badges alone, since changing the view receives nothing.
void PresentTab::ToggleHistory() {
  const engine::Toggle* history = historyToggle.Get();
  Set(history && history->IsOn());
}

void PresentTab::SetPresentFlag() {
  const bool isWaiting = AnyWithFlag(GameData::PresentList(), 0);
  for (const auto& flag : presentFlags) {
    if (engine::GameObject* badge = flag.Get()) badge->SetActive(isWaiting);
  }
}

}  // namespace Orvessa::Home
