#pragma once
// The result screen's entry, until the result screens are built: it says they are not there
// yet and leaves for Home, as the result screen's last button does.

#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"

namespace Orvessa {

class ResultDialog {
public:
  static void Open(const GameDataMpo& gameDataMpo, const wire::Ptr<GameResultMpo>& gameResultMpo);
};

}  // namespace Orvessa
