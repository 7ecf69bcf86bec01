/*
 * Keeps the typed text of a field and its label and placeholder in step. Typing and backspace
 * decode the UTF-8 text to code points, edit that copy, encode it back and go through Changed,
 * which refreshes the display before it raises the event. An entry begins in Focus, reached by a
 * tap or from code, and finishes in EndEdit, which gives up the focus and reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

void InputField::SetText(std::string text) {
  // Setting the same text again raises no event, so a listener that writes the value back does not
  // loop.
  if (text == m_Text) return;
  m_Text = std::move(text);
  Changed(true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  m_Text = std::move(text);
  Changed(false);
}

void InputField::SetContentType(ContentType type) {
  m_ContentType = type;
  Refresh();
}

void InputField::SetTextComponent(Label* label) {
  m_Label = label;
  if (label) label->SetRichText(false);  // typed text is shown as typed
  Refresh();
}

void InputField::SetPlaceholder(GameObject* placeholder) {
  m_Placeholder = placeholder;
  Refresh();
}

bool InputField::IsFocused() const {
  return Presentation::HasCurrent() && Presentation::Current().GetEvents().Focused() == this;
}

std::string InputField::DisplayText() const {
  if (m_ContentType != ContentType::Password && m_ContentType != ContentType::Pin) return m_Text;
  // Counts code points rather than bytes: a two-byte letter such as é shows one mask character.
  const std::size_t count = utf8::Decode(m_Text).size();
  return std::string(count, static_cast<char>(kMask));
}

// Returns the character to insert, or 0 to refuse it. The field's own rule for the content type
// runs first, so the custom validator sees just the characters that passed it and may still
// replace or refuse them.
char32_t InputField::Validate(const std::u32string& text, std::size_t position, char32_t c) const {
  if (c < U' ' || c == 0x7F) return 0;  // control characters never go in
  switch (m_ContentType) {
    case ContentType::IntegerNumber:
      if (IsAsciiDigit(c) ||
          (c == U'-' && position == 0 && text.find(U'-') == std::u32string::npos))
        break;
      return 0;
    case ContentType::DecimalNumber:
      // Characters are judged one at a time against the text so far: typing 1.2.3 leaves 1.23,
      // because the second point is refused.
      if (IsAsciiDigit(c) || (c == U'-' && position == 0) ||
          (c == U'.' && text.find(U'.') == std::u32string::npos))
        break;
      return 0;
    case ContentType::Pin:
      if (IsAsciiDigit(c)) break;
      return 0;
    case ContentType::Alphanumeric:
      if (IsAsciiDigit(c) || IsAsciiLetter(c)) break;
      return 0;
    case ContentType::EmailAddress:
      if (IsAsciiDigit(c) || IsAsciiLetter(c) ||
          std::u32string_view(U"@.!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos)
        break;
      return 0;
    case ContentType::Name:
      // The position test comes first and keeps the index below from reaching before the start of
      // the text.
      if (c == U' ' && (position == 0 || text[position - 1] == U' '))
        return 0;  // no leading or double spaces
      break;
    case ContentType::Standard:
    case ContentType::Password:
      break;
  }
  return m_Validator ? m_Validator(text, position, c) : c;
}

void InputField::AppendTyped(std::string_view utf8Text) {
  if (!IsInteractableNow() || m_IsReadOnly) return;
  // With everything selected the edit starts from an empty text, so the limit and the validation
  // apply to the replacement and not to the old text.
  std::u32string text = m_IsAllSelected ? std::u32string() : utf8::Decode(m_Text);
  bool changed = false;
  for (const char32_t typed : utf8::Decode(utf8Text)) {
    // With a limit of 5 and the text abc, typing defg gives abcde and drops the rest.
    if (m_CharacterLimit > 0 && text.size() >= static_cast<std::size_t>(m_CharacterLimit)) break;
    const char32_t accepted = Validate(text, text.size(), typed);
    if (accepted == 0) continue;
    text.push_back(accepted);
    changed = true;
  }
  if (!changed) return;  // a refused character leaves the selection as it was
  m_IsAllSelected = false;
  m_Text = utf8::Encode(text);
  Changed(true);
}

void InputField::DeleteLastCharacter() {
  if (!IsInteractableNow() || m_IsReadOnly || m_Text.empty()) return;
  std::u32string text = m_IsAllSelected ? std::u32string() : utf8::Decode(m_Text);
  // A selected text has already been emptied above, and pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
  m_IsAllSelected = false;
  m_Text = utf8::Encode(text);
  Changed(true);
}

void InputField::EndEdit() {
  if (!m_IsEditing) return;
  // Cleared before the focus is released, so that a nested call returns at once and the end event
  // is raised a single time.
  m_IsEditing = false;
  m_IsAllSelected = false;
  if (Presentation::HasCurrent() && Presentation::Current().GetEvents().Focused() == this) {
    Presentation::Current().GetEvents().SetFocus(nullptr);
  }
  m_OnEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClick(PointerEventData& event) {
  if (!IsInteractableNow() || !Presentation::HasCurrent()) return;
  event.used = true;
  if (!m_IsReadOnly) Focus();
  m_IsAllSelected = false;  // a tap puts the caret at the end
}

void InputField::ActivateInputField() {
  if (!IsInteractableNow() || m_IsReadOnly || !Presentation::HasCurrent()) return;
  Focus();
  // Set after Focus, so the first typed character replaces the whole text.
  m_IsAllSelected = true;
}

void InputField::Focus() {
  m_IsEditing = true;
  Presentation::Current().GetEvents().SetFocus(this);
}

void InputField::OnSubmit() { EndEdit(); }

void InputField::Start() { Refresh(); }

void InputField::Changed(bool notify) {
  Refresh();
  if (notify) m_OnValueChanged.Invoke(m_Text);
}

void InputField::Refresh() {
  if (Label* label = m_Label.Get()) label->SetText(DisplayText());
  if (GameObject* placeholder = m_Placeholder.Get()) placeholder->SetActive(m_Text.empty());
}

}  // namespace engine
