#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "records/present/PresentDto.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Orvessa {
class UserAssetsEffect;
}

namespace Orvessa::Home {

// One present of the present box: its kind's icon and amount, its description and date (when
// it was received, or when it came), and a receive button while it waits. Receiving asks the
// server, puts the new account and box into the cache, flies what the counters gained into
// them, and tells the tab to refill. A failed receive changes nothing and offers no retry.
class PresentContent : public engine::Component {
public:
  // Scene settings.
  engine::Ref<engine::Image> presentImage;
  engine::Ref<UserAssetsEffect> userAssetsEffect;
  engine::Ref<engine::GameObject> receiveObj;
  engine::Ref<engine::Label> dateText;
  engine::Ref<engine::Label> numText;
  engine::Ref<engine::Label> descriptionText;

  std::shared_ptr<PresentDto> present;
  std::function<void()> onReceived;

  void Initialize(std::shared_ptr<PresentDto> dto, std::function<void()> received);
  void OnClickReceiveButton();
  engine::Task<> ReceivePresent();

  // The icon's sprite name and the amount's text of a kind; none for a kind outside the table.
  struct Look {
    std::string icon;
    std::string amount;
  };
  static std::optional<Look> LookOf(const PresentDto& dto);

private:
  static engine::Task<> Receive(engine::Ref<PresentContent> self, std::shared_ptr<PresentDto> dto,
                                engine::Ref<UserAssetsEffect> effect);
};

}  // namespace Orvessa::Home
