#pragma once
// The second panel of the result screen: the rewards of each place won, one place per tap in
// ascending order. With no bingo it ends at once without showing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "records/game/GameRecords.h"

namespace engine {
class Animator;
class Label;
}  // namespace engine

namespace Orvessa::Result {

class RankReward final : public engine::Component {
public:
  engine::Ref<engine::Animator> resultRankReward;
  engine::Ref<engine::Label> rank;
  engine::Ref<engine::Label> totalGetCoin;
  engine::Ref<engine::Label> totalGetExp;
  engine::Ref<engine::Label> totalTicket;
  engine::Ref<engine::Label> getCollectionNum;

  void Show();
  void SetUI();
  void TapToNext();
  bool End() const { return m_End; }
  // The place shown now, or 0.
  std::int32_t ShownPlace() const;

private:
  void Finish();

  int index = 0;
  std::vector<wire::Ptr<CardDto>> rankList;
  bool m_End = false;
};

}  // namespace Orvessa::Result
