#pragma once
// The base of the two dialogs that edit the player's name (the my page and the name editor of
// the name tutorial): the name field and its editing, and the road of the profile update. The
// field is read-only until the edit button; each typed character passes OnValidateInput, which
// refuses what UTF-16 writes as a surrogate pair (emoji and the like); when an entry ends, a
// non-blank entry, trimmed, becomes the last accepted name, and the field shows the last
// accepted name again, read-only. The update sends the name and an icon, puts the reply's
// account in the cache and closes the dialog; a failure leaves the dialog open with the edited
// values and offers a retry of the same update. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/DialogWrapper.h"

namespace engine {
class InputField;
}

namespace Orvessa::Home {

class ProfileDialog : public DialogWrapper {
public:
  // Scene settings.
  engine::Ref<engine::InputField> userNameInputField;

  // The last accepted name entry; the account's name when the dialog opens.
  std::string currentUserName;

  void OnClickNameEditButton();
  static char32_t OnValidateInput(const std::u32string& text, std::size_t charIndex,
                                  char32_t addedChar);
  void OnEndEditNameInputField(const std::string& text);

  // What the name field shows now (the empty text without a field).
  std::string NameText() const;

  // Sends the dialog's name and icon; the dialog closes once the server took them.
  virtual engine::Task<> UpdateProfile() = 0;

protected:
  ProfileDialog() = default;
  // Shows `name` as the field's text and the last accepted name, read-only, with the validator.
  void BeginNameEntry(const std::string& name);
  // The update road shared by both dialogs; holds the dialog only by `self`.
  static engine::Task<> SendProfile(engine::Ref<ProfileDialog> self, std::string name,
                                    std::string icon);
};

}  // namespace Orvessa::Home
