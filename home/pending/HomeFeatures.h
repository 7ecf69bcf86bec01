#pragma once
// Stand-ins for the home screen's dialogs that are not built yet: the name and profile dialogs.
// The home start-up and screen fill call them as the finished dialogs will be called; until each
// one lands, its operations only log that it is not there yet. None of them owns a dialog, so a
// step that waits for one of them sees nothing open and goes on.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "records/account/UserDto.h"
#include "records/game/ResultRecords.h"
#include "records/home/LoginBonusDto.h"

class Dialog;

namespace Orvessa::Home {

// The name editor (the name tutorial opens it).
class NameEditDialog : public engine::Component {
public:
  engine::Ref<Dialog> dialog;
  void Open();
};

// The profile page (the icon tutorial opens it).
class MyPageDialog : public engine::Component {
public:
  engine::Ref<Dialog> dialog;
  void TutorialOpen();
};

}  // namespace Orvessa::Home
