/*
 * Turns the inquiry form into a mail link. CanSend is the one rule for both texts: it sets the
 * button's state on opening and on each edit, and is asked again at the click. The click then
 * composes subject and body from the form as it stands, lets ContactMail encode them and closes
 * the dialog, even when no platform services could take the link.
 */
#include "home/settings/ContactDialog.h"

#include "engine/core/AppVersion.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "foundation/data/AppData.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/localization/Localization.h"
#include "foundation/util/WhiteSpace.h"
#include "home/settings/ContactMail.h"
#include "services/PlatformServices.h"

namespace Orvessa::Home {
namespace {

std::string TextOf(const engine::Ref<engine::InputField>& field) {
  const engine::InputField* live = field.Get();
  // A missing field reads as empty text, so the callers need no null check.
  return live ? live->Text() : std::string();
}

// The device's system language by its name ("Japanese"); "Unknown" for one without a name here.
std::string SystemLanguageName() {
  const std::string name =
      Localization::LanguageName(engine::Engine::Current().GetApplication().SystemLanguage());
  return name.empty() ? "Unknown" : name;
}

}  // namespace

void ContactDialog::Open() {
  // Clearing without notification does not run the edit listener, which is why UpdateCheckButton
  // is called by hand below. The chosen kind of inquiry is not reset.
  if (engine::InputField* field = detail.Get()) field->SetTextWithoutNotify("");
  if (engine::InputField* field = gmailAddress.Get()) field->SetTextWithoutNotify("");
  UpdateCheckButton();
  DialogWrapper::Open();
}

bool ContactDialog::CanSend() const {
  return !WhiteSpace::IsBlank(TextOf(detail)) && !WhiteSpace::IsBlank(TextOf(gmailAddress));
}

void ContactDialog::UpdateCheckButton() {
  if (engine::Button* button = checkButton.Get()) button->SetInteractable(CanSend());
}

void ContactDialog::OnValueChangedInputField() { UpdateCheckButton(); }

std::string ContactDialog::GetContentTypeString() const {
  // Keys count from 1, so contactTypes[0] gives "contact_type_1". The first toggle that is on
  // wins; with none on the body gets an empty line, as CanSend does not ask for a kind.
  for (size_t i = 0; i < contactTypes.size(); ++i) {
    if (const engine::Toggle* toggle = contactTypes[i].Get(); toggle && toggle->IsOn())
      return Localization::GetText("contact_type_" + std::to_string(i + 1));
  }
  return "";
}

std::string ContactDialog::Subject() const {
  const size_t name = Localization::Language() == Localization::Japanese ? 0 : 1;
  return std::string(AppData::AppName[name]) + Localization::GetText("contact_mail_title");
}

std::string ContactDialog::Body() const {
  const engine::Application& app = engine::Engine::Current().GetApplication();
  // The array order is the order in the mail, and the "" entries become blank lines. The player's
  // own text stays above the caution line, the account and device details below it.
  const std::string lines[] = {
      Localization::GetText("contact_mail_type"),
      GetContentTypeString(),
      "",
      Localization::GetText("contact_mail_content"),
      TextOf(detail),
      "",
      std::string(CautionBar) + Localization::GetText("contact_mail_dont_edit") +
          std::string(CautionBar),
      "",
      "Gmail    : " + ContactMail::MailAccount(TextOf(gmailAddress), WebmailDomain),
      "UserId   : " + SaveData::PublicId(),
      "Version  : " + std::string(engine::AppVersion()),
      "OS       : " + app.OperatingSystem(),
      "Device   : " + app.DeviceModel(),
      "Language : " + SystemLanguageName(),
      "Name     : " + GameData::UserDto()->name.value_or(""),
  };
  std::string body;
  // Plain "\n" is enough here, because ContactMail::Link converts line breaks before encoding.
  for (const std::string& line : lines) body += line + "\n";
  return body;
}

void ContactDialog::OnClickConfirmButton() {
  if (!CanSend()) return;
  const std::string link = ContactMail::Link(DestinationEmailAddress, Subject(), Body());
  if (PlatformServices* services = PlatformServices::Current()) {
    services->OpenURL(link);
  } else {
    engine::Log::Error("ContactDialog: no platform to open the mail link");
  }
  Close();
}

}  // namespace Orvessa::Home
