/*
 * Supplies the tutorial's fixed numbers and its progress counter. The columns, balls and skill
 * targets are static lists built on first use and returned by reference; Deal copies them into the
 * form the rules take.
 */
#include "game/TutorialData.h"

#include "foundation/util/StaticHolder.h"

namespace Orvessa {

const std::vector<std::int32_t>& TutorialData::B() {
  static const std::vector<std::int32_t> column{5, 10, 15, 8, 2};
  return column;
}

const std::vector<std::int32_t>& TutorialData::I() {
  static const std::vector<std::int32_t> column{26, 24, 18, 21, 29};
  return column;
}

const std::vector<std::int32_t>& TutorialData::N() {
  // Row 2 of this column is the free centre, so 31 needs no ball.
  static const std::vector<std::int32_t> column{40, 36, 31, 32, 35};
  return column;
}

const std::vector<std::int32_t>& TutorialData::G() {
  static const std::vector<std::int32_t> column{55, 49, 56, 50, 52};
  return column;
}

// 65 stands twice (rows 0 and 2): the card is fixed as it was designed, and 65 is never called.
const std::vector<std::int32_t>& TutorialData::O() {
  static const std::vector<std::int32_t> column{65, 72, 65, 63, 66};
  return column;
}

const std::vector<std::int32_t>& TutorialData::BallPushList() {
  // 5, 24 and 66 lie on the diagonal from B row 0 to O row 4. With the free centre and the skill's
  // 50 in G row 3 they complete it.
  static const std::vector<std::int32_t> balls{5, 24, 2, 66};
  return balls;
}

const std::array<std::int32_t, 3>& TutorialData::Marking_3_Target() {
  static constexpr std::array<std::int32_t, 3> targets{50, 26, 8};
  return targets;
}

std::int32_t TutorialData::TotalHoles() {
  // Four balls and three skill marks give 7; the free centre is not counted.
  return static_cast<std::int32_t>(BallPushList().size() + Marking_3_Target().size());
}

std::int32_t& TutorialData::CurrentTutorialProgress() {
  static StaticHolder<std::int32_t> progress;
  // Returned by reference, so callers advance the step by assigning to the result.
  return progress.Get();
}

Game::TutorialDeal TutorialData::Deal() {
  return {{B(), I(), N(), G(), O()},
          BallPushList(),
          {Marking_3_Target().begin(), Marking_3_Target().end()}};
}

}  // namespace Orvessa
