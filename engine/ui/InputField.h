#pragma once
// A one-line text entry: a tap focuses it, typed text goes in through the event system,
// each character passes the field's validation (and an optional validator of the game's), the
// length is capped, and the label shows the text (masked for passwords) or, when it is empty,
// the placeholder object. Raises its change event on every change and its end event when the
// entry ends (submit, or focus moving away).

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Label;

class InputField final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
  enum class ContentType {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
  };
  // Returns the character to insert (0 rejects it), given the text so far and where it goes.
  using Validator =
      std::function<char32_t(const std::u32string& text, std::size_t position, char32_t added)>;

  const std::string& Text() const { return m_Text; }
  // Sets the text as given (validation is for typing only) and raises the change event.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  ContentType GetContentType() const { return m_ContentType; }
  void SetContentType(ContentType type);
  int CharacterLimit() const { return m_CharacterLimit; }
  void SetCharacterLimit(int limit) { m_CharacterLimit = limit; }  // 0: none
  void SetValidator(Validator validator) { m_Validator = std::move(validator); }
  void SetTextComponent(Label* label);
  void SetPlaceholder(GameObject* placeholder);
  bool IsFocused() const;
  // A read-only field shows its text but takes no typing and no focus from a tap; code may
  // still give it the focus (ActivateInputField) once it is editable again.
  bool IsReadOnly() const { return m_IsReadOnly; }
  void SetReadOnly(bool isReadOnly) { m_IsReadOnly = isReadOnly; }
  // Starts an entry from code (an edit button): the field takes the input focus with its whole
  // text selected, so what is typed first replaces it and a backspace empties it.
  void ActivateInputField();
  bool IsAllSelected() const { return m_IsAllSelected; }
  // What the label shows: the text, or one mask character per character of a password.
  std::string DisplayText() const;

  UiEvent<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
  UiEvent<const std::string&>& OnEndEdit() { return m_OnEndEdit; }

  // From the event system (and tests): text typed while focused; one backspace; end of entry.
  void AppendTyped(std::string_view utf8Text);
  void DeleteLastCharacter();
  void EndEdit();

  void OnPointerClick(PointerEventData& event) override;
  void OnSubmit() override;

  static constexpr char32_t kMask = U'*';

protected:
  void Start() override;

private:
  char32_t Validate(const std::u32string& text, std::size_t position, char32_t c) const;
  void Focus();
  void Refresh();
  void Changed(bool notify);

  std::string m_Text;
  ContentType m_ContentType = ContentType::Standard;
  int m_CharacterLimit = 0;
  Validator m_Validator;
  Ref<Label> m_Label;
  Ref<GameObject> m_Placeholder;
  bool m_IsEditing = false;
  bool m_IsReadOnly = false;
  bool m_IsAllSelected = false;
  UiEvent<const std::string&> m_OnValueChanged;
  UiEvent<const std::string&> m_OnEndEdit;
};

}  // namespace engine
