/*
 * Deals the rivals at set-up, then passes each call and each frame to them in seat order and adds
 * up the bingos they register.
 */
#include "game/rules/EnemyField.h"

namespace Orvessa::Game {

void EnemyField::SetUp(const std::vector<RivalSeat>& seats,
                       const std::array<std::vector<std::int32_t>, 5>& pools) {
  m_Pools = pools;
  m_Enemies.clear();
  for (std::size_t k = 0; k < seats.size(); ++k) {
    Enemy enemy(seats[k].name, seats[k].icon, static_cast<int>(k));
    // m_Pools stays shuffled between cards, so seat and card order decide what a seeded game
    // deals.
    for (const float bingoTime : seats[k].bingoDelays) enemy.Init(m_Pools, bingoTime, m_Random);
    enemy.SetDefaultFree();
    m_Enemies.push_back(std::move(enemy));
  }
}

void EnemyField::OnBallCalled(std::int32_t number) {
  for (Enemy& enemy : m_Enemies) enemy.Checkhole(number);
}

int EnemyField::Update(float deltaTime) {
  int registered = 0;
  for (Enemy& enemy : m_Enemies) registered += enemy.Update(deltaTime) ? 1 : 0;
  return registered;
}

}  // namespace Orvessa::Game
