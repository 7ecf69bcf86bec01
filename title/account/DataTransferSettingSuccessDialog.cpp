#include "title/account/DataTransferSettingSuccessDialog.h"

#include <string>

#include "foundation/data/SaveData.h"
#include "title/account/DataTransferProcessSelectDialog.h"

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

void DataTransferSettingSuccessDialog::ShowInPlaceOf(DialogWrapper& entry,
                                                     const engine::Ref<DataTransferProcessSelectDialog>& menu,
                                                     const engine::Ref<DataTransferSettingSuccessDialog>& success,
                                                     std::string_view password) {
  if (DataTransferProcessSelectDialog* open = menu.Get()) {
    open->Close();
  }
  entry.Close();
  if (DataTransferSettingSuccessDialog* shown = success.Get()) {
    shown->Open(password);
  }
}

}  // namespace Orvessa::Title
