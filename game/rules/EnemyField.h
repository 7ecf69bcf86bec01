#pragma once
// The computer rivals of one game, as the rules meet them: dealt from the game's seats at set-up
// (one Enemy per seat, one card per drawn bingo delay, the centre daubed), handed every call,
// and asked every frame for the bingos that became final.

#include <vector>

#include "game/rules/Enemy.h"
#include "game/rules/RandomSource.h"
#include "game/rules/RivalField.h"

namespace Orvessa::Game {

class EnemyField final : public RivalField {
public:
  // `random` (the game's source) deals the rivals' cards and daub delays; it must outlive the
  // field.
  explicit EnemyField(RandomSource& random) : m_Random(random) {}

  void SetUp(const std::vector<RivalSeat>& seats,
             const std::array<std::vector<std::int32_t>, 5>& pools) override;
  void OnBallCalled(std::int32_t number) override;
  int Update(float deltaTime) override;

  // The rivals in seat order.
  const std::vector<Enemy>& Enemies() const { return m_Enemies; }
  std::vector<Enemy>& MutableEnemies() { return m_Enemies; }

private:
  RandomSource& m_Random;
  // The rivals' column pools: one set, reshuffled for every card dealt from it.
  std::array<std::vector<std::int32_t>, 5> m_Pools{};
  std::vector<Enemy> m_Enemies;
};

}  // namespace Orvessa::Game
