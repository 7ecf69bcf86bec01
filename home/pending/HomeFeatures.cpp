#include "home/pending/HomeFeatures.h"

#include <string_view>

#include "engine/log/Log.h"

namespace Orvessa::Home {
namespace {

void NotThereYet(std::string_view what) {
  engine::Log::Warning(std::string(what) + ": not there yet");
}

}  // namespace

void NameEditDialog::Open() { NotThereYet("NameEditDialog.Open"); }
void MyPageDialog::TutorialOpen() { NotThereYet("MyPageDialog.TutorialOpen"); }
void LevelUpDialog::Show(const std::shared_ptr<ResultRewardDto>&, const std::shared_ptr<UserDto>&) {
  NotThereYet("LevelUpDialog.Show");
  End = true;
}

engine::Task<> CollectionReward::Show(std::shared_ptr<ResultRewardDto>) {
  NotThereYet("CollectionReward.Show");
  NewCollectionIdList.clear();
  End = true;
  co_return;
}

}  // namespace Orvessa::Home
