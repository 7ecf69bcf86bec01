/*
 * Keeps an icon's id and loads its sprite on Initialize, dropping the sprite when disabled.
 */
#include "home/mypage/UserIconToggle.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/Image.h"

namespace Orvessa::Home {

void UserIconToggle::Initialize(const std::string& name) {
  m_IconName = name;
  engine::Image* image = iconImage.Get();
  if (!image) return;
  // For "3_2" the sprite is "image_collection_3_2"; without an atlas the picture is cleared.
  image->SetSprite(collectionAtlas ? collectionAtlas->GetSprite("image_collection_" + name)
                                   : nullptr);
}

void UserIconToggle::OnDisable() {
  if (engine::Image* image = iconImage.Get()) image->SetSprite(nullptr);
}

}  // namespace Orvessa::Home
