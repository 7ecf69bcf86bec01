/*
 * Makes sure a label is set, then registers it with Localization under the key, on enabling and
 * again when a number picks another row.
 */
#include "foundation/localization/LocalizationLabel.h"

#include "engine/core/GameObject.h"
#include "foundation/localization/Localization.h"

void LocalizationLabel::OnEnable() {
  TakeLabel();
  Localization::SetLocalizationText(key, text);
}

void LocalizationLabel::ChangeKey(int32_t newKey) {
  key = std::to_string(newKey);
  TakeLabel();
  Localization::SetLocalizationText(key, text);
}

void LocalizationLabel::TakeLabel() {
  if (!text) {
    text = GetComponent<engine::Label>();
  }
}
