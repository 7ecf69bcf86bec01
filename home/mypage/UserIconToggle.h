#pragma once
// One icon of the icon chooser: a toggle showing a collection piece, with the frame that marks
// the chosen one. Its picture is a fresh sprite from its own atlas at each Initialize and is
// let go when the toggle is hidden, so no copy outlives the chooser.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace engine {
class Image;
class SpriteAtlas;
}  // namespace engine

namespace Orvessa::Home {

class UserIconToggle final : public engine::Component {
public:
  // Scene settings.
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::GameObject> userFrame;
  engine::Ref<engine::Image> iconImage;
  std::shared_ptr<const engine::SpriteAtlas> collectionAtlas;

  const std::string& IconName() const { return m_IconName; }
  void SetIconName(std::string name) { m_IconName = std::move(name); }
  engine::Toggle* Toggle() const { return toggle.Get(); }
  engine::GameObject* UserFrame() const { return userFrame.Get(); }

  void Initialize(const std::string& name);

protected:
  void OnDisable() override;

private:
  std::string m_IconName;
};

}  // namespace Orvessa::Home
