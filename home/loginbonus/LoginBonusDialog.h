#pragma once
// The seven-day login bonus: the day cells with their rewards, the days already received
// marked and today's highlighted, and two ways to receive: at once, or doubled after a
// rewarded video. Receiving asks the server, then lists what was granted in the received
// pop-up (bingo coins first, then items); the home start-up watches that pop-up and plays the
// gain effects once it has closed. Closing the dialog without receiving ends the step too.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/DialogWrapper.h"
#include "home/lists/GetItemNodeList.h"
#include "records/home/LoginBonusDto.h"

namespace Orvessa::Home {

class LoginBonusContent;

class LoginBonusDialog final : public DialogWrapper {
public:
  // Scene settings.
  std::vector<engine::Ref<LoginBonusContent>> loginBonusContents;
  engine::Ref<Dialog> receivedDialog;
  GetItemNodeList receiveNodes;

  std::shared_ptr<LoginBonusDto> loginBonusDto;

  // True when the record names a row for today: a bonus without one is not offered.
  static bool HasTodaysRow(const LoginBonusDto& dto);

  using DialogWrapper::Open;
  void Open(const std::shared_ptr<LoginBonusDto>& dto);
  void OnClickReceiveButton();
  void OnClickAdButton();
  engine::Task<> ReceiveLoginBonus(bool watchAd);

  // A receive has started (and not failed) since the last Open.
  bool IsReceiveStarted() const { return m_IsReceiveStarted; }
  // The server granted the bonus since the last Open.
  bool IsReceived() const { return m_IsReceived; }
  // How many times today's row was granted: 2 after a watched video, else 1.
  int ReceivedTimes() const { return m_ReceivedTimes; }

private:
  static engine::Task<> Receive(engine::Ref<LoginBonusDialog> self, bool watchAd);

  bool m_IsReceiveStarted = false;
  bool m_IsReceived = false;
  int m_ReceivedTimes = 1;
};

}  // namespace Orvessa::Home
