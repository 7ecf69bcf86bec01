#pragma once
// The rules of one 75-ball game, with no engine underneath: set-up (the column pools, the
// player's cards, the call order, the rivals' seats, the bingo limit), the loop driven by
// Frame(dt) (a ball every five seconds, the rivals' bingos, the end test), the player's taps and
// claims, and the end-of-game report. The game scene mirrors this state into widgets; tests and
// benchmarks drive it directly.
//
// Timing: the ball timer starts at -1 s, so the first ball comes a little over 6 s after play
// begins and every further ball 5 s after the one before. 75 balls at most; the game ends at the
// next timer expiry after the last one, or at once when the call order has no number left.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/Card.h"
#include "game/rules/GameEvent.h"
#include "game/rules/RandomSource.h"
#include "game/rules/RivalField.h"
#include "game/rules/StageRules.h"
#include "records/game/GameRecords.h"
#include "records/item/ItemConfig.h"
#include "records/master/StageMasters.h"

namespace Orvessa::Game {

// The state of the game scene; only Play runs the loop. Result and Retire are final.
enum class GameState : std::int32_t { Init = 0, Play = 1, Result = 2, Retire = 3, Error = 4 };

struct RivalProfile {
  std::string name;
  std::string icon;
};

// The tutorial's fixed game: one card dealt from these columns as they stand (rows 0 to 4), this
// call order, no rivals, one place, and balls called only when the tutorial asks (PushBall).
// Its skill (Marking_3) marks the first square, row by row, holding each of `skillMarks`.
struct TutorialDeal {
  std::array<std::vector<std::int32_t>, kColumnCount> columns;
  std::vector<std::int32_t> callOrder;
  std::vector<std::int32_t> skillMarks;
};

struct GameSetUp {
  MstStageDto stage;
  std::optional<TutorialDeal> tutorial;
  std::int32_t cardCount = 1;  // 1 to kMaxCards
  std::vector<RivalProfile> rivals;
  bool daubAlert = false;
  bool unlimitedTicket = false;
  bool unlimitedItem = false;
};

// The parts of the report that come from outside the cards.
struct ReportFacts {
  std::string generate_id;
  std::string app_ver;
  std::int32_t current_total_bingo = 0;
  std::int32_t history_id = 0;
};

class BingoGame {
public:
  static constexpr int kMaxCards = 4;
  static constexpr float kPushTime = 5.0f;
  static constexpr float kFirstTimer = -1.0f;
  static constexpr int kShownCalls = 6;
  // With the daub alert (or on the first stage), this long after each call every undaubed square
  // holding a number called so far lights up.
  static constexpr float kWaitSecondsUntilEmphasis = 4.0f;

  // Why this set-up cannot make a game (a stage row that cannot fill a card, a card count out of
  // range); nothing when it can. The constructor expects a set-up without a fault.
  static std::optional<std::string> Fault(const GameSetUp& setUp);

  // Deals the game. `random` and `rivals` (may be null: no rivals play) must outlive the game.
  BingoGame(const GameSetUp& setUp, RandomSource& random, RivalField* rivals);

  // The start of play (after the scene's intro).
  void BeginPlay();
  // One frame of scaled time.
  void Frame(float deltaTime);

  // Input. Taps on squares work in every state but only daub in Play; claims and the retire
  // act only in Play.
  TapOutcome TapSquare(int card, int row, int column);
  // True when the claim took a place.
  bool TapBingo(int card);
  // True when the game was in Play and is now retired.
  bool Retire();
  // The game cannot go on (the player was away, the network is gone): state Error, final.
  bool Abort();

  // The tutorial's ball call (no timer calls its balls); false when none is left.
  bool PushBall();
  // The tutorial skipped: card 0 ends at place 1 as if `holeCount` squares were daubed, and the
  // game ends without a Finished event (the caller reports it).
  void SkipTutorial(std::int32_t holeCount);
  bool IsTutorial() const { return m_SetUp.tutorial.has_value(); }
  // The numbers the tutorial's skill marks; null outside the tutorial.
  const std::vector<std::int32_t>* TutorialSkillMarks() const {
    return m_SetUp.tutorial ? &m_SetUp.tutorial->skillMarks : nullptr;
  }

  // Skill landings (aimed at undaubed squares); a landing on a daubed square changes nothing.
  bool LandFree(int card, int row, int column);
  bool LandKind(int card, int row, int column, SquareKind kind);

  // A skill used one item of the kind (0-based); it goes into the report.
  void CountUsedItem(int kind);
  // The player's correct daubs by tap so far (each one charges the skill gauge).
  std::int32_t TapDaubs() const { return m_TapDaubs; }

  // Events since the last call, oldest first.
  std::vector<GameEvent> TakeEvents();

  GameState State() const { return m_State; }
  int CardCount() const { return m_CardCount; }
  const Card& CardAt(int card) const { return m_Cards[static_cast<std::size_t>(card)]; }
  int EndedCards() const;
  const std::vector<std::int32_t>& CallOrder() const { return m_CallOrder; }
  // How many player-pool numbers lead the call order.
  std::size_t PlayerPoolSize() const { return m_PlayerPoolSize; }
  int PushNum() const { return m_PushNum; }
  int Zanki() const { return m_Zanki; }
  bool IsCalled(std::int32_t number) const;
  // The last six calls, newest first; 0 for none yet.
  const std::array<std::int32_t, kShownCalls>& RecentCalls() const { return m_Recent; }
  std::int32_t Ranking() const { return m_Ranking; }
  std::int32_t BingoLimitCount() const { return m_BingoLimit; }
  std::int32_t PlacesLeft() const;
  std::int32_t RivalCardCount() const { return m_RivalCards; }
  const std::vector<RivalSeat>& RivalSeats() const { return m_Seats; }
  float PlayTime() const { return m_PlayTime; }
  float Timer() const { return m_Timer; }
  const GameSetUp& SetUp() const { return m_SetUp; }
  const std::array<std::int32_t, ItemConfig::kItemCount>& UsedItems() const { return m_UsedItems; }

  // The end-of-game report of the cards as they stand.
  GameDataMpo BuildReport(const ReportFacts& facts, std::int32_t retry) const;

private:
  void Push();
  void CallNextBall();
  void Finish();
  void EndTest();
  void TakePlace(int card);
  bool HasDaubAlert() const;
  void RunEmphasis(float deltaTime);
  void Emit(GameEvent event) { m_Events.push_back(event); }

  GameSetUp m_SetUp;
  RivalField* m_Rivals = nullptr;
  int m_CardCount = 1;
  std::array<Card, kMaxCards> m_Cards{};
  std::array<std::vector<std::int32_t>, kColumnCount> m_Pools{};
  std::vector<std::int32_t> m_CallOrder;
  std::size_t m_PlayerPoolSize = 0;
  std::array<bool, kBallCount + 1> m_Called{};
  std::array<std::int32_t, kShownCalls> m_Recent{};
  std::vector<RivalSeat> m_Seats;
  std::int32_t m_RivalCards = 0;
  std::int32_t m_BingoLimit = 1;
  std::int32_t m_Ranking = 0;
  std::int32_t m_TapDaubs = 0;
  std::array<std::int32_t, ItemConfig::kItemCount>
      m_UsedItems{};  // per item kind; the skills count into it
  GameState m_State = GameState::Init;
  float m_Timer = kFirstTimer;
  float m_PlayTime = 0.0f;
  int m_Zanki = kBallCount;
  int m_PushNum = 0;
  std::vector<GameEvent> m_Events;
  std::vector<float> m_EmphasisWaits;  // seconds left of each call's daub-alert wait
};

}  // namespace Orvessa::Game
