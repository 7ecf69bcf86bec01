#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// Shows the picture of the current language on a scene image: imageList holds one picture per
// language, in the order of the localisation table's languages. Enabled with pictures, it
// registers with Localization, which changes the picture at a language switch. A language the
// table does not have leaves the picture as it is.
class LocalizationImage : public engine::Component {
public:
  // Shows the picture of the current language; unchanged when the language has no column.
  void ChangeImage();
  // Shows imageList[index]; an index outside the list leaves the picture and logs once.
  void ChangeImage(int32_t index);

  // The image; when not set, the one on this object is taken.
  engine::Ref<engine::Image> image;
  std::vector<engine::SpritePtr> imageList;
  int32_t index = 0;  // kept from the scene data; nothing reads it

protected:
  void OnEnable() override;

private:
  bool m_HasLoggedBadIndex = false;
};
