#include "title/account/DataTransferProcessSelectDialog.h"

#include <string>

#include "foundation/data/SaveData.h"

namespace Orvessa::Title {
namespace {

void Show(const engine::Component* component, bool isShown) {
  if (component) {
    component->GetGameObject().SetActive(isShown);
  }
}

}  // namespace

void DataTransferProcessSelectDialog::Open() {
  const std::string transferId = SaveData::TransferId();
  const bool hasTransferId = !transferId.empty();
  Show(descriptionText.Get(), !hasTransferId);
  if (engine::GameObject* idObject = transferIdObject.Get()) {
    idObject->SetActive(hasTransferId);
  }
  if (engine::InputField* field = transferIdInputField.Get()) {
    field->SetText(transferId);
  }
  Show(configureButton.Get(), !hasTransferId);
  Show(passwordChangeButton.Get(), hasTransferId);
  DialogWrapper::Open();
}

}  // namespace Orvessa::Title
