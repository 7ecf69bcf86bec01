#pragma once
// The paged help: one tab per topic (bingo, the game, items, boosters), each topic a few pages
// turned with the previous and next buttons under a "{0}/{1}" page counter. The first opening
// shows the first topic; later openings keep the last topic and start at its first page. The
// topics and their pages are scene data; every topic has at least one page. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/dialog/DialogWrapper.h"

namespace engine {
class Label;
}

namespace Orvessa::Home {

enum class HelpType { Bingo = 0, Game = 1, Item = 2, Booster = 3 };

// One page of a topic.
struct HeloContentSet {
  std::int32_t Page = 1;  // from 1
  engine::Ref<engine::GameObject> Contents;
};

// One topic: its pages, the object holding them and the mark of its selected tab.
struct HelpInfoSet {
  HelpType helpType = HelpType::Bingo;
  std::vector<HeloContentSet> HelpContents;
  engine::Ref<engine::GameObject> Parent;
  engine::Ref<engine::GameObject> Tab;
};

class HelpDialog final : public DialogWrapper {
public:
  // Scene settings.
  engine::Ref<engine::Label> pageText;
  engine::Ref<engine::GameObject> prevButton;
  engine::Ref<engine::GameObject> nextButton;
  std::vector<HelpInfoSet> helps;

  void Open() override;
  void Set(const HelpInfoSet& helpInfoSet);
  void TapNext();
  void TapPrev();
  // The tab buttons pass their topic's HelpType number.
  void TapChangeTab(int num);

  // The topic shown (none before the first opening) and its page.
  const HelpInfoSet* CurrentHelp() const;
  std::int32_t CurrentShowPage() const { return currentShowPage; }

private:
  static std::int32_t LastPage(const HelpInfoSet& helpInfoSet);

  int currentHelp = -1;  // index into helps
  std::int32_t currentShowPage = 1;
};

}  // namespace Orvessa::Home
