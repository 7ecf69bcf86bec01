#include "title/account/DataTransferSettingSuccessDialog.h"

#include <string>

#include "foundation/data/SaveData.h"

namespace Orvessa::Title {

void DataTransferSettingSuccessDialog::Open(std::string_view password) {
  if (engine::InputField* field = transferIdInputField.Get()) {
    field->SetText(SaveData::TransferId());
  }
  if (engine::InputField* field = passwordInputField.Get()) {
    field->SetText(std::string(password));
  }
  DialogWrapper::Open();
}

}  // namespace Orvessa::Title
