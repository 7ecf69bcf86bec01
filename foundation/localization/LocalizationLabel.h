#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// Shows the text of a localisation key on a scene label and keeps it in the current language:
// enabled, it registers its label with Localization, which re-labels it at a language switch.
// Registering again (enable after disable, a new key) re-uses the label's one entry.
class LocalizationLabel : public engine::Component {
public:
  LocalizationLabel() = default;
  // Set up with its key, so that a label made outside a scene's build shows it at once.
  explicit LocalizationLabel(std::string key) : key(std::move(key)) {}

  // Shows the row whose key is the number's decimal text (animations and controls pick rows by
  // number).
  void ChangeKey(int32_t key);

  // The label; when not set, the label on this object is taken.
  engine::Ref<engine::Label> text;
  std::string key;

protected:
  void OnEnable() override;

private:
  void TakeLabel();
};
