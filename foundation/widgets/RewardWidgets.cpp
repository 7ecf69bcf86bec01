/*
 * Pushes values into the labels, images and objects wired to three small widgets. Each reference
 * is fetched and tested before use, so a widget with some parts unset still updates the others.
 * The reward entry and the badge change when they are called, while the number label is rewritten
 * on every update from a field that an animation writes.
 */
#include "foundation/widgets/RewardWidgets.h"

#include <cmath>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/widgets/TimeFormatter.h"

namespace Orvessa {

void GetItemNode::Initailzie(engine::SpritePtr iconSprite, int itemVolume) {
  Show(std::move(iconSprite), "x" + std::to_string(itemVolume));
}

void GetItemNode::SetTime(engine::SpritePtr iconSprite, int itemVolume) {
  Show(std::move(iconSprite), std::to_string(itemVolume) + "h");
}

void GetItemNode::Show(engine::SpritePtr iconSprite, const std::string& text) {
  if (engine::Image* image = icon.Get()) {
    image->SetSprite(std::move(iconSprite));
  }
  if (engine::Label* label = volumeText.Get()) {
    label->SetText(text);
  }
}

void TimeLimitedItemView::Set(engine::TimeSpan leftTime) {
  // Whole seconds, cut toward zero: 0.9 s left gives 0 and already shows the ended look.
  const std::int64_t wholeSeconds = leftTime.Ticks() / engine::TimeSpan::TicksPerSecond;
  const bool hasTimeLeft = wholeSeconds >= 1;
  if (engine::GameObject* shown = parentObj.Get()) {
    shown->SetActive(hasTimeLeft);
  }
  if (engine::GameObject* ended = deactiveObj.Get()) {
    ended->SetActive(!hasTimeLeft);
  }
  if (engine::Label* label = timer.Get()) {
    label->SetText(TimeFormatter::SetEnglishFormat(leftTime));
  }
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->SetAlpha(hasTimeLeft ? 1.0f : 0.4f);
  }
}

void ChangeNumberText::Reset() { text = GetComponent<engine::Label>(); }

bool ChangeNumberText::SetAnimatedProperty(std::string_view property, float value) {
  if (property != "countDownNum") {
    return false;
  }
  // Rounds to the nearest integer, so 2.6 shows 3 where a plain cast would give 2.
  countDownNum = static_cast<int>(std::lround(value));
  return true;
}

void ChangeNumberText::Update() {
  if (engine::Label* label = text.Get()) {
    label->SetText(std::to_string(countDownNum));
  }
}

}  // namespace Orvessa
