#pragma once
// The last game's report together with the rewards the server granted for it: every sum the
// result screens, the after-game panels and the home start-up show.

#include <cstdint>
#include <vector>

#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"
#include "records/wire/Types.h"

namespace Orvessa {

class ResultDataUtility {
public:
  ResultDataUtility(GameDataMpo gameDataMpo, wire::Ptr<ResultRewardDto> rewardDto);

  const GameDataMpo& GetGameDataMpo() const { return m_GameDataMpo; }
  const ResultRewardDto& RewardDto() const { return *m_RewardDto; }
  const wire::Ptr<ResultRewardDto>& RewardDtoPtr() const { return m_RewardDto; }

  std::int32_t GetMarkNum() const;
  std::int32_t GetBingoNum() const;
  std::int32_t GetTotalUseItem() const;
  // The card slots with a place, by place; equal places keep slot order.
  std::vector<wire::Ptr<CardDto>> GetRankSortedCard() const;
  bool IsBingoExist() const;
  std::int32_t GetGamePlayCoin() const;
  std::int32_t GetRankCoin(std::int32_t rank) const;
  std::int32_t GetTotalExp() const;
  std::int32_t GetRankExp(std::int32_t rank) const;
  std::int32_t GetRankTicket(std::int32_t rank) const;
  std::int32_t GetTotalRankTicket() const;
  std::vector<wire::Ptr<CollectionRewardDetailDto>> GetRankCollection(std::int32_t rank) const;
  std::int32_t GetTotalCollectionNum(bool includeBonus) const;
  // The sum of `num` over the exp (coin) rows of one kind and source id: the marks' and the
  // skills' shares of the rewards.
  std::int32_t GetExpSum(GetExpDtoType kind, std::int32_t id) const;
  std::int32_t GetCoinSum(GetCoinDtoType kind, std::int32_t id) const;

private:
  const std::vector<wire::Ptr<CardDto>>& Cards() const;

  GameDataMpo m_GameDataMpo;
  wire::Ptr<ResultRewardDto> m_RewardDto;
};

}  // namespace Orvessa
