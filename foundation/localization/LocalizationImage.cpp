/*
 * Shows the picture whose place in imageList equals the current language's place in Localization's
 * list. Enabling registers the object and shows its picture at once; the overload without an
 * argument finds the index, and the one taking an index checks it and sets the sprite.
 */
#include "foundation/localization/LocalizationImage.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/localization/Localization.h"

void LocalizationImage::OnEnable() {
  if (imageList.empty()) {
    return;
  }
  Localization::SetLocalizationImage(this);
  ChangeImage();
}

void LocalizationImage::ChangeImage() {
  const auto& languages = Localization::Languages();
  // With three languages and the second one current, the distance from begin is 1, so imageList[1]
  // is shown.
  const auto found = std::find(languages.begin(), languages.end(), Localization::CurrentLanguage());
  if (found != languages.end()) {
    ChangeImage(static_cast<int32_t>(found - languages.begin()));
  }
}

void LocalizationImage::ChangeImage(int32_t pictureIndex) {
  if (!image) {
    image = GetComponent<engine::Image>();
  }
  engine::Image* widget = image.Get();
  if (widget == nullptr) {
    return;
  }
  if (pictureIndex < 0 || static_cast<size_t>(pictureIndex) >= imageList.size()) {
    // A list shorter than the table's languages is a scene fault: say so once, keep the picture.
    if (!m_HasLoggedBadIndex) {
      m_HasLoggedBadIndex = true;
      engine::Log::Error("LocalizationImage: " + GetGameObject().Name() + " has no picture " +
                         std::to_string(pictureIndex));
    }
    return;
  }
  widget->SetSprite(imageList[static_cast<size_t>(pictureIndex)]);
}
