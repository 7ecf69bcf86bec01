/*
 * Shows an operator message and reports it to the server once confirmed. Open stores the message,
 * the confirm button starts ReceiveMessage, and Report closes the dialog after the call has
 * finished.
 */
#include "home/news/MessageDialog.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "foundation/data/SaveData.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"

namespace Orvessa::Home {

void MessageDialog::Open(const std::shared_ptr<MessageDto>& dto) {
  if (!dto) return;
  // Kept because both the confirm button and a retry read it again later.
  messageDto = dto;
  engine::Log::Info("MessageDialog.Open: message " + std::to_string(dto->id));
  if (engine::Label* title = titleText.Get()) title->SetText(dto->title.value_or(""));
  if (engine::Label* text = messageText.Get()) text->SetText(dto->description.value_or(""));
  DialogWrapper::Open();
}

// Starts the report without waiting, so the dialog stays open meanwhile.
void MessageDialog::OnClickConfirmButton() { engine::Forget(ReceiveMessage()); }

engine::Task<> MessageDialog::ReceiveMessage() {
  return Report(engine::Ref<MessageDialog>(*this), messageDto);
}

// Holds the dialog only by `self`: leaving the scene meanwhile ends nothing but the close.
engine::Task<> MessageDialog::Report(engine::Ref<MessageDialog> self,
                                     std::shared_ptr<MessageDto> dto) {
  MessageDialog* dialog = self.Get();
  if (!dialog || !dto) co_return;
  RetryAction retry = RetryAction::For<MessageDialog>(
      *dialog, [](MessageDialog& again) { engine::Forget(again.ReceiveMessage()); });
  co_await ServerCall::Run(OrvessaController::ReceiveMessage(dto->id, SaveData::GenerateId()),
                           std::move(retry));
  // Looked up again because the dialog may have gone during the wait.
  if (MessageDialog* live = self.Get()) live->Close();
}

}  // namespace Orvessa::Home
