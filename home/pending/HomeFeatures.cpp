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
}  // namespace Orvessa::Home
