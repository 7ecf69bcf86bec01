#include "home/mypage/ProfileDialog.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/util/WhiteSpace.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"

namespace Orvessa::Home {
void ProfileDialog::BeginNameEntry(const std::string& name) {
  currentUserName = name;
  engine::InputField* field = userNameInputField.Get();
  if (!field) return;
  field->SetValidator(&ProfileDialog::OnValidateInput);  // replaces, so it is there once
  field->SetTextWithoutNotify(name);
  field->SetReadOnly(true);
}

void ProfileDialog::OnClickNameEditButton() {
  engine::InputField* field = userNameInputField.Get();
  if (!field) return;
  field->SetReadOnly(false);
  field->ActivateInputField();
}

char32_t ProfileDialog::OnValidateInput(const std::u32string&, std::size_t, char32_t addedChar) {
  // Half of a surrogate pair, or a character that needs one.
  if ((addedChar >= 0xD800 && addedChar <= 0xDFFF) || addedChar > 0xFFFF) return 0;
  return addedChar;
}

void ProfileDialog::OnEndEditNameInputField(const std::string& text) {
  const std::string trimmed = WhiteSpace::Trim(text);
  if (!trimmed.empty()) currentUserName = trimmed;
  if (engine::InputField* field = userNameInputField.Get()) {
    field->SetTextWithoutNotify(currentUserName);
    field->SetReadOnly(true);
  }
}

std::string ProfileDialog::NameText() const {
  const engine::InputField* field = userNameInputField.Get();
  return field ? field->Text() : std::string();
}

// A detached task holding the dialog only by `self`: the reply reaches the cache even when the
// screen goes meanwhile.
engine::Task<> ProfileDialog::SendProfile(engine::Ref<ProfileDialog> self, std::string name,
                                          std::string icon) {
  ProfileDialog* dialog = self.Get();
  if (!dialog) co_return;
  RetryAction retry = RetryAction::For<ProfileDialog>(
      *dialog, [](ProfileDialog& again) { engine::Forget(again.UpdateProfile()); });
  auto request =
      OrvessaController::UpdateProfile(SaveData::GenerateId(), std::move(name), std::move(icon));
  const wire::Ptr<UserDataMpo> reply =
      co_await ServerCall::Run(std::move(request), std::move(retry));
  if (!reply || !reply->userdata) {
    // Nothing says the change was taken: the dialog stays open with the edited values.
    engine::Log::Error("UpdateProfile: the reply carries no account record");
    co_return;
  }
  GameData::SetUserDto(reply->userdata);
  if (ProfileDialog* live = self.Get()) live->DialogWrapper::Close();
}

}  // namespace Orvessa::Home
