#pragma once
// One player card slot on screen: the 25 squares, the card's bingo button (shown only while the
// card sits in the front pair), the place badge once it has claimed, and the short bingo and
// miss presentations. The first TotalUserCardNum slots are played; the others stay hidden.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace Orvessa {

class Block;
class GameManager;

class BingoCardManager final : public engine::Component {
public:
  static constexpr const char* kFrontParentName = "FrontBingoCards";

  engine::Ref<engine::GameObject> bingoButtonObject;
  engine::Ref<engine::Image> bingoButtonImage;
  engine::Ref<engine::GameObject> rankBadge;
  engine::Ref<engine::Label> rankingText;
  engine::Ref<engine::GameObject> bingoBanner;
  engine::Ref<engine::GameObject> missBanner;
  std::array<engine::Ref<Block>, 25> blocks;

  // Binds the slot to the running game; an unplayed slot is hidden for the whole game.
  void Init(GameManager& manager, int slot, bool isPlayed);
  int Slot() const { return m_Slot; }
  bool PlayBingoEffect() const { return m_PlayBingoEffect; }

  void PlayBingo(std::int32_t place);
  void PlayMiss();
  // Moves the card to the front or the back pair.
  void ChangeCard(engine::GameObject* parent);

protected:
  void LateUpdate() override;

private:
  engine::Task<> BingoPresentation();
  engine::Task<> MissPresentation();

  engine::Ref<GameManager> m_Manager;
  int m_Slot = -1;
  bool m_PlayBingoEffect = false;
};

}  // namespace Orvessa
