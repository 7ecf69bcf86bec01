#pragma once
// The driver of the "Game" scene: a plain scene component that makes itself the running
// instance when its set-up begins. It holds the hand-over fields through which the title scene,
// the home scene and the game pass data to each other (all static, kept across scenes), asks the
// server to start the game, deals it through the rules (game/rules/), runs the rules every frame
// in state Play, mirrors them into the scene's widgets, and at the end sends the report and keeps
// the account before the rewards (PreUserDto) with the report and its rewards
// (ResultDataUtility) for the home start-up.
//
// The game's presentation waits (the intro, the finish banner) are routines of this component
// and stop with the scene. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/ResultDataUtility.h"
#include "game/rules/BingoGame.h"
#include "game/rules/EnemyField.h"
#include "game/rules/RandomSource.h"
#include "records/account/UserDto.h"
#include "records/game/GameRecords.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace Orvessa {

namespace Result {
class ResultDialog;
}  // namespace Result

class BallManager;
class BingoCardManager;
class BingoLeft;
class EnemyCardDisplay;
class SkillDriver;
class TutorialGuide;

class GameManager : public engine::Component {
public:
  using GameState = Game::GameState;
  static constexpr int kCardSlots = Game::BingoGame::kMaxCards;
  static constexpr int kBallDisplays = Game::BingoGame::kShownCalls;
  static constexpr float pushTime = Game::BingoGame::kPushTime;

  // The hand-over, kept across scenes. Written by the title and home scenes before a game, by
  // the game after it; every field is back at its start value after StaticHolders::ResetAll.
  static std::int32_t& TotalUserCardNum();  // 1 to 4
  static std::int32_t& TotalRivalBingoCardNum();
  static std::int32_t& TotalRivalCount();
  static wire::Ptr<::Orvessa::RivalMpo>& RivalMpo();  // an empty list at start
  static bool& DaubAlertFlag();
  static bool& UnlimitedTicketFlag();
  static bool& UnlimitedItemFlag();
  static wire::Ptr<UserDto>& PreUserDto();
  static std::shared_ptr<::Orvessa::ResultDataUtility>& ResultDataUtility();
  // Never reset between games: a later game's set-up runs in the state the previous game ended
  // with until it reaches Play.
  static GameState& CurrentGameState();
  // A pinned seed for the game's random source (the test option --seed); none: from the system.
  static std::optional<std::uint64_t>& RandomSeed();

  static bool IsTutorial();
  static void SetIsTutorial(bool value);
  // The running game's driver; null before the first game and after its scene is gone.
  static GameManager* Instance();

  // Scene settings.
  engine::Ref<engine::GameObject> safeArea;
  engine::Ref<engine::GameObject> frontParent;
  engine::Ref<engine::GameObject> backParent;
  engine::Ref<engine::GameObject> CardChangeObj;
  engine::Ref<engine::GameObject> CardChangeButton;
  engine::Ref<engine::GameObject> daubAlertBanner;
  engine::Ref<engine::GameObject> finishBanner;
  engine::Ref<engine::Button> retireButton;
  engine::Ref<engine::Label> rivalText;
  engine::Ref<BingoLeft> bingoLimit;
  engine::Ref<Result::ResultDialog> resultDialog;
  engine::Ref<TutorialGuide> tutorialGuide;
  std::array<engine::Ref<BingoCardManager>, kCardSlots> cards;
  std::array<engine::Ref<BallManager>, kBallDisplays> ballManagers;
  engine::Ref<SkillDriver> skillDriver;
  engine::Ref<EnemyCardDisplay> enemyCardDisplay;

  // The rules of the running game; null until the set-up has dealt it.
  const Game::BingoGame* Rules() const { return m_Game.get(); }
  Game::BingoGame* MutableRules() { return m_Game.get(); }
  // The computer rivals in seat order; empty until the set-up has dealt them.
  const std::vector<Game::Enemy>& Enemies() const;
  bool IsCalled(std::int32_t number) const { return m_Game && m_Game->IsCalled(number); }
  std::int32_t Ranking() const { return m_Game ? m_Game->Ranking() : 0; }
  const wire::Ptr<GamePlayHstMpo>& GamePlayHst() const { return gamePlayHstMpo; }
  // The report sent last (to GetResultReward or RetireGame), once one has been built.
  const std::optional<GameDataMpo>& SentReport() const { return m_SentReport; }
  // The result request has answered and the hand-over holds its result.
  bool IsResultAnswered() const { return m_IsResultAnswered; }

  // Input, bound in the scene.
  void TapSquare(int card, int row, int column);
  void TapBingoButton(int card);
  void TapRetire();
  void ChangeCard();
  // The away check's end of a running game: state Error, which stops the loop.
  void EndWithError();

  // Ends the game normally: state Result, the finish banner, the report to the server.
  void FinishAction();
  // The tutorial (the guide holds its steps).
  void ShowNextTutorial();
  void SkipTutorial();
  // The skipped tutorial ends with card 0 finished at place 1 and is reported at once.
  void EndSkippedTutorial(std::int32_t holeCount);
  GameDataMpo CreateGameDataMpo() const;

protected:
  void Start() override;
  void Update() override;

private:
  engine::Task<> SetUp();
  engine::Task<> SendGameDataToServer(std::int32_t retry);
  engine::Task<> ShowFor(engine::Ref<engine::GameObject> banner, int milliseconds);
  void StartSendGameData(std::int32_t retry);
  void HandleEvents();
  void RegroupCards();
  void MirrorState();

  wire::Ptr<GamePlayHstMpo> gamePlayHstMpo;
  std::unique_ptr<Game::RandomSource> m_Random;
  std::unique_ptr<Game::EnemyField> m_Rivals;
  std::unique_ptr<Game::BingoGame> m_Game;
  std::optional<GameDataMpo> m_SentReport;
  bool m_IsResultAnswered = false;
  bool m_HasRegrouped = false;
  bool tapSkipTutorial = false;
};

}  // namespace Orvessa
