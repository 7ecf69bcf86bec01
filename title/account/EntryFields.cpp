/*
 * Reads and resets the input fields of entry dialogs, skipping a field or button whose Ref is
 * empty.
 */
#include "title/account/EntryFields.h"

namespace Orvessa::Title::EntryFields {

std::string TextOf(const engine::Ref<engine::InputField>& field) {
  const engine::InputField* live = field.Get();
  return live ? live->Text() : std::string();
}

void Clear(std::initializer_list<engine::Ref<engine::InputField>> fields,
           const engine::Ref<engine::Button>& send) {
  for (const engine::Ref<engine::InputField>& field : fields) {
    if (engine::InputField* live = field.Get()) {
      live->SetText({});
    }
  }
  // Done after the fields, so a change handler run by the clearing could not leave the button
  // enabled.
  if (engine::Button* button = send.Get()) {
    button->SetInteractable(false);
  }
}

}  // namespace Orvessa::Title::EntryFields
