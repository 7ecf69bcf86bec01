#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "home/lists/GetItemNodeList.h"
#include "records/home/LoginBonusDto.h"

namespace Orvessa::Home {

// One day cell of the login bonus: its rewards (items first, then bingo coins), the mark of a
// day already received and the highlight of today.
class LoginBonusContent : public engine::Component {
public:
  // Scene settings.
  int day = 0;  // 1..7
  engine::Ref<engine::GameObject> receivedObject;
  engine::Ref<engine::GameObject> todayEffect;
  GetItemNodeList itemNodes;

  // `bonusDay` is today's day number (1-based).
  void Initialize(int bonusDay, const MstLoginBonusDto& mstLoginBonusDto);
};

}  // namespace Orvessa::Home
