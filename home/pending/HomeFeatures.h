#pragma once
// Stand-ins for the home screen's dialogs that are not built yet: the operator
// message and the news, the collection list and the present badge. The home start-up and screen
// fill call them as the finished dialogs will be called; until each one lands, its operations only
// log that it is not there yet. None of them owns a dialog, so a step that waits for one of them
// sees nothing open and goes on.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "records/account/UserDto.h"
#include "records/game/ResultRecords.h"
#include "records/home/LoginBonusDto.h"
#include "records/message/MessageDto.h"

class Dialog;

namespace Orvessa::Home {

// The operator's message of the day.
class MessageDialog : public engine::Component {
public:
  engine::Ref<Dialog> dialog;
  void Open(const std::shared_ptr<MessageDto>& dto);
};

// The news list.
class NewsDialog : public engine::Component {
public:
  engine::Ref<Dialog> dialog;
  void Open();
};

// The collection grid of one stage and the fly-in of newly won pieces.
class CollectionListDialog : public engine::Component {
public:
  engine::Ref<Dialog> dialog;
  void Open(int stageId, const std::shared_ptr<UserDto>& userDto);
  engine::Task<> PlayGetCollection(std::vector<int> newCollectionIds);
};

// The present box: the my page's third tab, and its badge on the home screen.
class PresentTab : public engine::Component {
public:
  void Initialize();
  void SetPresentFlag();
};

}  // namespace Orvessa::Home
