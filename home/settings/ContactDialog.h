#pragma once
// The inquiry form: the kind of inquiry, the player's text and webmail account; its send
// button, enabled only when both texts hold more than white space, composes a mail to the
// support address with the player's details under a do-not-edit line and hands it to the
// device's mail client as a "mailto:" link (see ContactMail), then closes. Nothing reports
// whether the mail was sent. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/dialog/DialogWrapper.h"

namespace engine {
class Button;
class InputField;
class Toggle;
}  // namespace engine

namespace Orvessa::Home {

class ContactDialog final : public DialogWrapper {
public:
  // Configuration: where inquiries go, and the webmail domain the account field asks for.
  static constexpr std::string_view DestinationEmailAddress = "support@orvessa.example";
  static constexpr std::string_view WebmailDomain = "gmail.com";
  static constexpr std::string_view CautionBar = "----------";

  // Scene settings.
  std::vector<engine::Ref<engine::Toggle>> contactTypes;  // "contact_type_{0}" from 1, in order
  engine::Ref<engine::InputField> detail;
  engine::Ref<engine::GameObject> gmailSection;
  engine::Ref<engine::InputField> gmailAddress;
  engine::Ref<engine::Button> checkButton;

  void Open() override;
  void UpdateCheckButton();
  bool CanSend() const;
  std::string GetContentTypeString() const;
  void OnValueChangedInputField();
  void OnClickConfirmButton();

  // The mail's subject and body for the form as it stands.
  std::string Subject() const;
  std::string Body() const;
};

}  // namespace Orvessa::Home
