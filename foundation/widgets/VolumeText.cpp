/*
 * Keeps a capped target and either shows it at once or counts to it over several frames.
 * UpdateVolume stores the start, the difference and the duration; Update adds a share of the
 * difference each frame until the time runs out, then shows the target itself, which makes up for
 * fractions lost on the way.
 */
#include "foundation/widgets/VolumeText.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"

namespace Orvessa {

const std::map<VolumeText::Type, int>& VolumeText::VolumeLimit() {
  static const std::map<Type, int> limits = {
      {Type::BingoCoin, 9999}, {Type::Coin, 9999999}, {Type::Item, 999}};
  return limits;
}

int VolumeText::Cap() {
  if (const auto it = VolumeLimit().find(type); it != VolumeLimit().end()) {
    maxVolume = it->second;
  }
  return maxVolume;
}

void VolumeText::Set(int volume) {
  currentVolume = std::min(volume, Cap());
  time = 0.0f;
  Show(currentVolume);
}

void VolumeText::UpdateVolume(int newVolume, float countLength) {
  tmpVolume = currentVolume;
  currentVolume = std::min(newVolume, Cap());
  diff = currentVolume - tmpVolume;
  // A falling count has a negative difference, so it also takes this shortest duration.
  if (diff < 10) {
    countTime = 0.005f;
  } else if (diff < 30) {
    countTime = 0.1f;
  } else if (diff < 100) {
    countTime = 0.25f;
  } else {
    countTime = countLength;
  }
  time = countTime;
}

void VolumeText::Update() {
  if (time > 0.0f) {
    const double frame = engine::Engine::Current().GetTime().DeltaTime();
    // From 100 to 150 the duration is 0.25 s, so a frame of 0.0625 s is worth 12.5 and adds 12.
    tmpVolume += static_cast<int>(frame / countTime * diff);  // cut toward zero
    Show(tmpVolume);
    time -= static_cast<float>(frame);
    return;
  }
  Show(currentVolume);
}

void VolumeText::Show(int volume) {
  if (engine::Label* label = text.Get()) {
    label->SetText(std::to_string(volume));
  }
  engine::GameObject* mark = flag.Get();
  if (type != Type::Coin || !mark) {
    return;
  }
  bool isAffordable = false;
  if (const auto& exchanges = GameData::MstCoinExchangeList()) {
    isAffordable = std::any_of(exchanges->begin(), exchanges->end(), [this](const auto& row) {
      // Compares with the target, not the number being counted, so the mark does not flip partway
      // through a count.
      return row && row->price <= currentVolume;
    });
  }
  mark->SetActive(isAffordable);
}

}  // namespace Orvessa
