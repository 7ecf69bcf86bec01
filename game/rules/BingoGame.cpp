/*
 * Deals a bingo game from a stage row or a fixed tutorial deal, then runs it frame by frame.
 * BeginPlay must follow the constructor, since Frame, PushBall and the claims do nothing before
 * it. Each call sets a flag in m_Called, which decides whether a tap daubs or only marks. Player
 * and rival bingos take their places from the one m_Ranking counter, and the game finishes when
 * the player's cards have all ended, the places are used up or the balls run out. Changes are
 * queued as events that the caller collects with TakeEvents.
 */
#include "game/rules/BingoGame.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Orvessa::Game {
namespace {

// Draws `count` distinct numbers of one column. A drawn number leaves the column (its slot is
// set to -1), so a slot drawn again is simply drawn once more.
void DrawColumn(std::array<std::int32_t, kColumnNumbers>& column, std::int32_t count,
                std::vector<std::int32_t>& pool, std::vector<std::int32_t>& callOrder,
                RandomSource& random) {
  // Only a successful draw advances the count, so the column must still hold `count` untaken slots
  // or the loop cannot end. The player's draw and the rival-only draw share one column: after 10
  // are taken, at most kColumnNumbers - 10 are left for the second.
  for (std::int32_t drawn = 0; drawn < count;) {
    std::int32_t& slot = column[static_cast<std::size_t>(random.Range(0, kColumnNumbers))];
    if (slot == -1) continue;
    pool.push_back(slot);
    callOrder.push_back(slot);
    slot = -1;
    ++drawn;
  }
}

}  // namespace

std::optional<std::string> BingoGame::Fault(const GameSetUp& setUp) {
  if (setUp.cardCount < 1 || setUp.cardCount > kMaxCards) {
    return "a game of " + std::to_string(setUp.cardCount) + " cards";
  }
  if (setUp.tutorial) {
    for (const auto& column : setUp.tutorial->columns) {
      if (column.size() != static_cast<std::size_t>(Card::kSize))
        return "a tutorial column of " + std::to_string(column.size());
    }
    // The stage row is not checked for a tutorial, because the constructor deals it without the
    // row's counts.
    return std::nullopt;
  }
  if (auto fault = StageFault(setUp.stage)) {
    return "stage " + std::to_string(setUp.stage.stage_id) + ": " + *fault;
  }
  return std::nullopt;
}

BingoGame::BingoGame(const GameSetUp& setUp, RandomSource& random, RivalField* rivals)
    : m_SetUp(setUp), m_Rivals(rivals), m_CardCount(setUp.cardCount) {
  // The assert is gone in a build with NDEBUG, so the caller has to test Fault before
  // constructing.
  assert(!Fault(setUp));
  if (setUp.tutorial) {
    m_CardCount = 1;
    m_Pools = setUp.tutorial->columns;
    m_Cards[0].Deal(m_Pools);
    m_CallOrder = setUp.tutorial->callOrder;
    m_PlayerPoolSize = m_CallOrder.size();
    m_BingoLimit = 1;
    return;
  }
  // Column c covers the kColumnNumbers consecutive numbers from c * kColumnNumbers + 1, so no
  // number belongs to two columns. Both draws below blank slots in these same arrays, which keeps
  // a rival-only number from repeating one of the player's.
  std::array<std::array<std::int32_t, kColumnNumbers>, kColumnCount> columns{};
  for (int c = 0; c < kColumnCount; ++c) {
    for (int k = 0; k < kColumnNumbers; ++k) columns[c][k] = c * kColumnNumbers + k + 1;
  }

  // The player's pools, in column order; their numbers lead the call order.
  const auto poolCounts = PoolCounts(setUp.stage);
  for (int c = 0; c < kColumnCount; ++c)
    DrawColumn(columns[c], poolCounts[c], m_Pools[c], m_CallOrder, random);
  // Taken before the rival-only draws append to the same list, so it counts the player's numbers
  // alone.
  m_PlayerPoolSize = m_CallOrder.size();

  // Each card shuffles the shared pools three times and takes their first five numbers, so
  // every card reorders the pools for the cards dealt after it.
  for (int card = 0; card < m_CardCount; ++card) {
    for (int pass = 0; pass < 3; ++pass) {
      for (auto& pool : m_Pools) Shuffle(pool, random);
    }
    m_Cards[card].Deal(m_Pools);
  }
  // This shuffle must run before the rival-only draws, or their numbers would mix into the
  // player's part. With 60 player numbers, entries 0 to 59 are mixed here and the rival-only ones
  // follow from 60 on, in column order.
  Shuffle(m_CallOrder, random);

  // The rival-only numbers come after every number of the player's pools.
  const auto rivalOnly = RivalOnlyCounts(setUp.stage);
  for (int c = 0; c < kColumnCount; ++c)
    DrawColumn(columns[c], rivalOnly[c], m_Pools[c], m_CallOrder, random);

  for (const RivalProfile& profile : setUp.rivals) {
    RivalSeat seat{profile.name, profile.icon, {}};
    // Every rival holds at least one card, whatever the stage row says.
    const std::int32_t cards = std::max(
        1, random.RangeInclusive(setUp.stage.rivals_card_min, setUp.stage.rivals_card_max));
    for (std::int32_t k = 0; k < cards; ++k) seat.bingoDelays.push_back(random.Range(2.9f, 3.5f));
    // Counted even when m_Rivals is null, since the bingo limit below is worked out from both card
    // counts.
    m_RivalCards += cards;
    m_Seats.push_back(std::move(seat));
  }
  // The pools hold the rival-only numbers by now, so this has to come after both the player's
  // deals and the second draw.
  if (m_Rivals) m_Rivals->SetUp(m_Seats, m_Pools);
  m_BingoLimit = BingoLimit(setUp.stage.bingo_limit_percent, m_CardCount, m_RivalCards);
}

void BingoGame::BeginPlay() {
  if (m_State == GameState::Init) m_State = GameState::Play;
}

void BingoGame::Frame(float deltaTime) {
  if (m_State != GameState::Play) return;
  if (!IsTutorial()) {
    m_Timer += deltaTime;
    RunEmphasis(deltaTime);
    if (m_Timer > kPushTime) Push();
  }
  // Push may just have finished the game, hence the second look at the state: rivals take no place
  // after the end.
  if (m_State == GameState::Play && m_Rivals) {
    for (int bingos = m_Rivals->Update(deltaTime); bingos > 0; --bingos) {
      // Several bingos in one frame take consecutive places: with m_Ranking at 2, two of them get
      // 3 and 4. The end test comes after the loop, so the counter can pass the limit.
      ++m_Ranking;
      Emit({GameEventType::RivalBingo, -1, -1, -1, 0, m_Ranking});
    }
  }
  m_PlayTime += deltaTime;
  EndTest();
}

void BingoGame::Push() {
  // The timer restarts from zero and drops the excess, so a frame that brings it to 5.02 puts
  // later balls back by 0.02 s.
  m_Timer = 0.0f;
  // Starting from kBallCount, the last ball brings the counter to 0; the expiry after it goes
  // below 0, is set back to 0 and ends the game.
  if (--m_Zanki < 0) {
    m_Zanki = 0;
    Finish();
    return;
  }
  // A stage whose columns give fewer than 75 numbers runs out before the 75th ball.
  if (static_cast<std::size_t>(m_PushNum) >= m_CallOrder.size()) {
    Finish();
    return;
  }
  CallNextBall();
}

bool BingoGame::PushBall() {
  if (m_State != GameState::Play || static_cast<std::size_t>(m_PushNum) >= m_CallOrder.size())
    return false;
  // Lowered only after both tests have passed, so a refused call changes nothing.
  --m_Zanki;
  CallNextBall();
  return true;
}

void BingoGame::SkipTutorial(std::int32_t holeCount) {
  if (m_State != GameState::Play) return;
  m_Cards[0].ForceEnd(holeCount, 1);
  m_Ranking = 1;
  m_State = GameState::Result;
}

void BingoGame::CallNextBall() {
  const std::int32_t number = m_CallOrder[static_cast<std::size_t>(m_PushNum)];
  // Copies from the back because the source and target overlap: with 7, 12, 0 at the front,
  // calling 31 gives 31, 7, 12. The oldest entry drops out.
  std::copy_backward(m_Recent.begin(), m_Recent.end() - 1, m_Recent.end());
  m_Recent[0] = number;
  m_Called[static_cast<std::size_t>(number)] = true;
  // Raised before the event is queued, so the event's count includes this ball: 1 for the first.
  ++m_PushNum;
  Emit({GameEventType::BallCalled, -1, -1, -1, number, m_PushNum});
  if (m_Rivals) m_Rivals->OnBallCalled(number);
  if (HasDaubAlert()) m_EmphasisWaits.push_back(kWaitSecondsUntilEmphasis);
}

bool BingoGame::HasDaubAlert() const { return m_SetUp.daubAlert || m_SetUp.stage.stage_id == 1; }

void BingoGame::RunEmphasis(float deltaTime) {
  bool isDue = false;
  for (float& wait : m_EmphasisWaits) {
    wait -= deltaTime;
    isDue = isDue || wait <= 0.0f;
  }
  if (!isDue) return;
  std::erase_if(m_EmphasisWaits, [](float wait) { return wait <= 0.0f; });
  // One expired wait lights up all numbers called so far, not just its own. A square passed over
  // earlier because it bore a mark is therefore lit by a later alert if the mark has gone.
  const std::vector<std::int32_t> called(m_CallOrder.begin(), m_CallOrder.begin() + m_PushNum);
  for (int card = 0; card < m_CardCount; ++card)
    m_Cards[static_cast<std::size_t>(card)].Emphasis(called);
}

void BingoGame::EndTest() {
  if (m_State != GameState::Play) return;
  // Taps do not run this test themselves, so a claim that takes the last place ends the game in
  // the next Frame.
  if (EndedCards() >= m_CardCount || PlacesLeft() <= 0) Finish();
}

void BingoGame::Finish() {
  if (m_State != GameState::Play) return;
  m_State = GameState::Result;
  Emit({GameEventType::Finished});
}

TapOutcome BingoGame::TapSquare(int card, int row, int column) {
  if (card < 0 || card >= m_CardCount) return TapOutcome::Ignored;
  Card& target = m_Cards[card];
  // Only the card index is tested above; row and column must lie in 0 to 4, as the card turns them
  // into an index unchecked.
  const std::int32_t number = target.At(row, column).number;
  const TapOutcome outcome =
      target.Tap(row, column, m_State == GameState::Play && IsCalled(number));
  switch (outcome) {
    case TapOutcome::Ignored:
      break;
    case TapOutcome::Marked:
      Emit({GameEventType::SquareMarked, card, row, column, number});
      break;
    case TapOutcome::Unmarked:
      Emit({GameEventType::SquareUnmarked, card, row, column, number});
      break;
    case TapOutcome::Daubed:
      ++m_TapDaubs;
      Emit({GameEventType::SquareDaubed, card, row, column, number});
      break;
    // An instant bingo needs no separate claim: the daub event is queued first, then the card
    // takes its place.
    case TapOutcome::InstantBingo:
      ++m_TapDaubs;
      Emit({GameEventType::SquareDaubed, card, row, column, number});
      TakePlace(card);
      break;
  }
  return outcome;
}

bool BingoGame::TapBingo(int card) {
  if (card < 0 || card >= m_CardCount || m_State != GameState::Play) return false;
  Card& target = m_Cards[card];
  if (target.IsEnded()) return false;
  // A claim without a bingo is only reported as missed; the card plays on and no place is used.
  if (!target.CanBingo()) {
    Emit({GameEventType::BingoMissed, card});
    return false;
  }
  TakePlace(card);
  return true;
}

void BingoGame::TakePlace(int card) {
  // Raised first, so places start at 1 and the card and the event carry the same number.
  ++m_Ranking;
  m_Cards[card].Claim(m_Ranking);
  Emit({GameEventType::BingoClaimed, card, -1, -1, 0, m_Ranking});
}

bool BingoGame::Retire() {
  if (m_State != GameState::Play) return false;
  m_State = GameState::Retire;
  Emit({GameEventType::Retired});
  return true;
}

bool BingoGame::Abort() {
  if (m_State != GameState::Play) return false;
  m_State = GameState::Error;
  return true;
}

bool BingoGame::LandFree(int card, int row, int column) {
  if (card < 0 || card >= m_CardCount || m_Cards[card].IsEnded()) return false;
  // A line completed by this landing is not claimed here; the card then waits for TapBingo.
  if (!m_Cards[card].LandFree(row, column)) return false;
  Emit({GameEventType::SquareDaubed, card, row, column, m_Cards[card].At(row, column).number});
  return true;
}

bool BingoGame::LandKind(int card, int row, int column, SquareKind kind) {
  if (card < 0 || card >= m_CardCount || m_Cards[card].IsEnded()) return false;
  return m_Cards[card].LandKind(row, column, kind);
}

void BingoGame::CountUsedItem(int kind) {
  if (kind >= 0 && kind < static_cast<int>(m_UsedItems.size()))
    ++m_UsedItems[static_cast<std::size_t>(kind)];
}

// Hands over the queue and leaves an empty one, so each event is delivered once.
std::vector<GameEvent> BingoGame::TakeEvents() { return std::exchange(m_Events, {}); }

int BingoGame::EndedCards() const {
  // Looks only at the first m_CardCount slots, since the array is always kMaxCards long.
  return static_cast<int>(std::count_if(m_Cards.begin(), m_Cards.begin() + m_CardCount,
                                        [](const Card& card) { return card.IsEnded(); }));
}

bool BingoGame::IsCalled(std::int32_t number) const {
  return number >= 1 && number <= kBallCount && m_Called[static_cast<std::size_t>(number)];
}

// Held at 0 because rival bingos of one frame can carry m_Ranking past the limit.
std::int32_t BingoGame::PlacesLeft() const { return std::max(0, m_BingoLimit - m_Ranking); }

GameDataMpo BingoGame::BuildReport(const ReportFacts& facts, std::int32_t retry) const {
  GameDataMpo report;
  report.generate_id = facts.generate_id;
  report.used_items = std::vector<std::int32_t>(m_UsedItems.begin(), m_UsedItems.end());
  report.card_count = m_CardCount;
  std::vector<wire::Ptr<CardDto>> cards;
  // The report lists kMaxCards cards whatever the game used; slots past m_CardCount keep their
  // default values and an empty mark list.
  for (int slot = 0; slot < kMaxCards; ++slot) {
    auto dto = std::make_shared<CardDto>();
    std::vector<wire::Ptr<BingoMarkDto>> marks;
    if (slot < m_CardCount) {
      const Card& card = m_Cards[slot];
      dto->place = card.Rank();
      dto->bingo = card.IsEnded() ? 1 : 0;
      for (const SquareKind kind : card.DaubedGainKinds()) {
        marks.push_back(std::make_shared<BingoMarkDto>(
            BingoMarkDto{kind == SquareKind::Get_Exp ? MarkType::Exp : MarkType::Coin}));
      }
      // Default marks fill the list up to the card's daub count: 7 daubs with 2 gain squares give
      // 2 typed marks and 5 default ones. After a skipped tutorial the count comes from ForceEnd,
      // so the marks are made up here.
      while (static_cast<std::int32_t>(marks.size()) < card.HoleCount()) {
        marks.push_back(std::make_shared<BingoMarkDto>());
      }
    }
    dto->marks = std::move(marks);
    cards.push_back(std::move(dto));
  }
  report.cardDtos = std::move(cards);
  report.app_ver = facts.app_ver;
  // The cast drops the fraction: 93.8 s is reported as 93.
  report.total_time = static_cast<std::int32_t>(m_PlayTime);
  report.current_total_bingo = facts.current_total_bingo;
  report.history_id = facts.history_id;
  report.tutorial = IsTutorial() ? 1 : 0;
  report.retry = retry;
  report.daub_alert = m_SetUp.daubAlert ? 1 : 0;
  report.unlimited_bingo_cion = m_SetUp.unlimitedTicket ? 1 : 0;
  report.unlimited_item_grade = m_SetUp.unlimitedItem ? 1 : 0;
  return report;
}

}  // namespace Orvessa::Game
