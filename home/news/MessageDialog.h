#pragma once
// The operator's message that the home data brings: its title and text, and a confirm button
// that reports the message as read to the server and then closes the dialog. A failed report
// keeps the dialog open (the error dialog offers a retry), so the player can confirm again.
// Main thread only.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/DialogWrapper.h"
#include "records/message/MessageDto.h"

namespace engine {
class Label;
}

namespace Orvessa::Home {

class MessageDialog final : public DialogWrapper {
public:
  // Scene settings.
  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::Label> messageText;

  std::shared_ptr<MessageDto> messageDto;

  using DialogWrapper::Open;
  void Open(const std::shared_ptr<MessageDto>& dto);
  void OnClickConfirmButton();
  engine::Task<> ReceiveMessage();

private:
  static engine::Task<> Report(engine::Ref<MessageDialog> self, std::shared_ptr<MessageDto> dto);
};

}  // namespace Orvessa::Home
