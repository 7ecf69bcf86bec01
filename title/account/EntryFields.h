#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// The steps the account's entry dialogs share around their input fields.
namespace Orvessa::Title::EntryFields {

// The field's text; empty when the field is gone.
std::string TextOf(const engine::Ref<engine::InputField>& field);
// As an entry dialog opens: its fields emptied and the button that sends them disabled.
void Clear(std::initializer_list<engine::Ref<engine::InputField>> fields,
           const engine::Ref<engine::Button>& send);

}  // namespace Orvessa::Title::EntryFields
