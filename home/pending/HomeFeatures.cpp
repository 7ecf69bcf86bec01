/*
 * Each operation logs a warning with its own name and changes nothing else, so callers can run
 * their full sequence.
 */
#include "home/pending/HomeFeatures.h"

#include <string_view>

#include "engine/log/Log.h"

namespace Orvessa::Home {
namespace {

void NotThereYet(std::string_view what) {
  engine::Log::Warning(std::string(what) + ": not there yet");
}

}  // namespace

void MessageDialog::Open(const std::shared_ptr<MessageDto>&) { NotThereYet("MessageDialog.Open"); }
void NewsDialog::Open() { NotThereYet("NewsDialog.Open"); }
void CollectionListDialog::Open(int, const std::shared_ptr<UserDto>&) {
  NotThereYet("CollectionListDialog.Open");
}

engine::Task<> CollectionListDialog::PlayGetCollection(std::vector<int>) {
  NotThereYet("CollectionListDialog.PlayGetCollection");
  // Makes the function a coroutine, which is what produces the task; it has nothing to wait for,
  // so an awaiting caller goes on.
  co_return;
}

void PresentTab::Initialize() { NotThereYet("PresentTab.Initialize"); }
void PresentTab::SetPresentFlag() { NotThereYet("PresentTab.SetPresentFlag"); }

}  // namespace Orvessa::Home
