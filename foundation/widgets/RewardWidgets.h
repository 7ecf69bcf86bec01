#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Animator.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine

namespace Orvessa {

// A reward entry: an item's icon with its amount ("x3") or a boost's hours ("24h").
class GetItemNode : public engine::Component {
public:
  engine::Ref<engine::Label> volumeText;
  engine::Ref<engine::Image> icon;

  void Initailzie(engine::SpritePtr iconSprite, int itemVolume);  // spelled as the game has it
  void SetTime(engine::SpritePtr iconSprite, int itemVolume);

private:
  void Show(engine::SpritePtr iconSprite, const std::string& text);
};

// The badge of a time-limited boost: its time left while some is left, else the ended look,
// faded. The home screen sets it every frame.
class TimeLimitedItemView : public engine::Component {
public:
  engine::Ref<engine::Label> timer;
  engine::Ref<engine::GameObject> parentObj;
  engine::Ref<engine::GameObject> deactiveObj;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Set(engine::TimeSpan leftTime);
};

// A label showing an integer that an animation drives (a countdown): the clips write
// "countDownNum" and the label follows every frame.
class ChangeNumberText : public engine::Component, public engine::AnimatedPropertyReceiver {
public:
  int countDownNum = 0;
  engine::Ref<engine::Label> text;

  // What adding the component in the scene editor does: take the label on its own object.
  void Reset();
  bool SetAnimatedProperty(std::string_view property, float value) override;

protected:
  void Update() override;
};

}  // namespace Orvessa
