#pragma once
// The pop-up that shows one reward (its icon and "x{0}" with the amount). Closing it plays the
// matching gain effect; once the effect has ended it raises CloseEnd, which the opener polls.
// An amount of 0 or less opens nothing and leaves CloseEnd as it was. Main thread only.

#include <cstdint>

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/DialogWrapper.h"
#include "records/shop/RouletteDataDto.h"

namespace Orvessa {

class GetItemNode;
class UserAssetsEffect;

class ReceiveDialog final : public DialogWrapper {
public:
  // Scene settings.
  engine::Ref<UserAssetsEffect> userAssetsEffect;
  engine::Ref<GetItemNode> getItem;

  // False while the pop-up is shown or its effect plays; true once the effect after a close ended.
  bool CloseEnd = false;

  using DialogWrapper::Open;
  void Open(UserAssetsType assetsType, std::int32_t assetsVolume);
  // The close button's operation: closes, then plays the gain effect on its own.
  void Close() override;

  // The icon of a reward kind; none for a kind outside Item1..Ticket.
  static engine::SpritePtr GetContentSprite(UserAssetsType assetsType);

  std::int32_t Volume() const { return volume; }
  UserAssetsType Type() const { return type; }

private:
  engine::Task<> CloseAndPlay();

  std::int32_t volume = 0;
  UserAssetsType type = UserAssetsType{0};
};

}  // namespace Orvessa
