/*
 * Pages through help topics using two values: an index into the topics and a page number from 1.
 * Each move changes these first and then calls Set, which redraws pages, tabs, counter and
 * buttons. Set takes the topic as an argument but the page from currentShowPage, so the page must
 * be updated before the call.
 */
#include "home/settings/HelpDialog.h"

#include <algorithm>
#include <string>

#include "engine/ui/Label.h"

namespace Orvessa::Home {

const HelpInfoSet* HelpDialog::CurrentHelp() const {
  if (currentHelp < 0 || static_cast<size_t>(currentHelp) >= helps.size()) return nullptr;
  return &helps[static_cast<size_t>(currentHelp)];
}

std::int32_t HelpDialog::LastPage(const HelpInfoSet& helpInfoSet) {
  std::int32_t last = 0;
  // Takes the highest page number, not the list's size, so the pages need not be stored in order.
  // A topic without pages gives 0.
  for (const HeloContentSet& page : helpInfoSet.HelpContents) last = std::max(last, page.Page);
  return last;
}

void HelpDialog::Open() {
  if (currentHelp < 0 && !helps.empty()) currentHelp = 0;
  currentShowPage = 1;
  if (const HelpInfoSet* help = CurrentHelp()) Set(*help);
  DialogWrapper::Open();
}

void HelpDialog::Set(const HelpInfoSet& helpInfoSet) {
  // Switches the pages of this topic alone; those of other topics are hidden through their parents
  // below.
  for (const HeloContentSet& page : helpInfoSet.HelpContents) {
    if (engine::GameObject* contents = page.Contents.Get())
      contents->SetActive(page.Page == currentShowPage);
  }
  for (const HelpInfoSet& topic : helps) {
    const bool isShown = topic.helpType == helpInfoSet.helpType;
    if (engine::GameObject* parent = topic.Parent.Get()) parent->SetActive(isShown);
    if (engine::GameObject* tab = topic.Tab.Get()) tab->SetActive(isShown);
  }
  const std::int32_t lastPage = LastPage(helpInfoSet);
  if (engine::Label* label = pageText.Get())
    label->SetText(std::to_string(currentShowPage) + "/" + std::to_string(lastPage));
  // In a topic of three pages, page 1 shows just the next button, page 2 both, and page 3 just the
  // previous one.
  if (engine::GameObject* prev = prevButton.Get()) prev->SetActive(currentShowPage > 1);
  if (engine::GameObject* next = nextButton.Get()) next->SetActive(currentShowPage < lastPage);
}

void HelpDialog::TapNext() {
  const HelpInfoSet* help = CurrentHelp();
  if (!help || currentShowPage >= LastPage(*help)) return;  // a tap on a button going away
  ++currentShowPage;
  Set(*help);
}

void HelpDialog::TapPrev() {
  const HelpInfoSet* help = CurrentHelp();
  if (!help || currentShowPage <= 1) return;
  --currentShowPage;
  Set(*help);
}

void HelpDialog::TapChangeTab(int num) {
  const HelpInfoSet* shown = CurrentHelp();
  // A tap on the tab already shown returns here, so the player's page is not reset to 1.
  if (shown && static_cast<int>(shown->helpType) == num) return;
  const auto found = std::find_if(helps.begin(), helps.end(), [num](const HelpInfoSet& topic) {
    return static_cast<int>(topic.helpType) == num;
  });
  if (found == helps.end()) return;
  currentHelp = static_cast<int>(found - helps.begin());
  currentShowPage = 1;
  Set(*found);
}

}  // namespace Orvessa::Home
