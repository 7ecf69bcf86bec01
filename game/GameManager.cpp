/*
 * Takes one game from its deal to its result. The scene start launches a set-up coroutine that
 * turns the static hand-over into a set-up for the rules, has it checked, asks the server to
 * start, and only then builds the random source, the rivals and the game. From then on the frame
 * update advances the rules, turns their events into sounds and widget calls, and mirrors their
 * state. A finished game or skipped tutorial sends a report and stores the reply in the hand-over
 * before the result dialog opens; retiring sends its report without waiting and leaves for home.
 */
#include "game/GameManager.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/AppVersion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/localization/Localization.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "foundation/util/PlaceholderText.h"
#include "foundation/util/StaticHolder.h"
#include "game/BallManager.h"
#include "game/BingoCardManager.h"
#include "game/BingoLeft.h"
#include "game/EnemyCardDisplay.h"
#include "game/SkillDriver.h"
#include "game/TutorialData.h"
#include "game/TutorialGuide.h"
#include "game/result/ResultDialog.h"
#include "game/rules/ItemSpending.h"
#include "server/ErrorManager.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "services/PlatformServices.h"
#include "services/ads/AdInterstitial.h"

namespace Orvessa {
namespace {

constexpr const char* kHomeScene = "Home";
constexpr int kDaubAlertMilliseconds = 2500;
// Counted from the server's reply, not from the banner's appearance, so the banner stays up for
// the length of the request plus two seconds.
constexpr int kFinishMilliseconds = 2000;

// The hand-over fields with their start values.
struct HandOver {
  std::int32_t totalUserCardNum = 1;
  std::int32_t totalRivalBingoCardNum = 0;
  std::int32_t totalRivalCount = 0;
  // Starts as an empty object, but PrepareGame replaces it with whatever the request returned, so
  // SetUpFromHandOver still checks for null.
  wire::Ptr<RivalMpo> rivalMpo = std::make_shared<RivalMpo>();
  bool daubAlertFlag = false;
  bool unlimitedTicketFlag = false;
  bool unlimitedItemFlag = false;
  bool isTutorial = false;
  wire::Ptr<UserDto> preUserDto;
  std::shared_ptr<ResultDataUtility> resultDataUtility;
  GameManager::GameState currentGameState = GameManager::GameState::Init;
  // SetUp reads the seed without clearing it, so a pinned one also applies to the games that
  // follow.
  std::optional<std::uint64_t> randomSeed;
  // A Ref and not a plain pointer, because this storage outlives the scene that owns the
  // component.
  engine::Ref<GameManager> instance;
};

HandOver& TheHandOver() {
  // A function-local static is constructed on the first call, so use of the hand-over does not
  // depend on the order in which source files initialise their globals.
  static StaticHolder<HandOver> handOver;
  return handOver.Get();
}

// The current stage's master row, or null.
wire::Ptr<MstStageDto> CurrentStage() {
  const auto& user = GameData::UserDto();
  if (!user || !GameData::MstStageList()) return nullptr;
  for (const auto& stage : *GameData::MstStageList()) {
    if (stage && stage->stage_id == user->current_stage) return stage;
  }
  // Null covers three cases: no account, no stage list, or no row with the account's stage id.
  // SetUp refuses the game for all of them with the same message.
  return nullptr;
}

// Only reads the hand-over. SetUp makes the tutorial's changes on the returned value, so the card
// count must be final before this is called.
Game::GameSetUp SetUpFromHandOver(const MstStageDto& stage) {
  Game::GameSetUp setUp;
  setUp.stage = stage;
  setUp.cardCount = GameManager::TotalUserCardNum();
  setUp.daubAlert = GameManager::DaubAlertFlag();
  setUp.unlimitedTicket = GameManager::UnlimitedTicketFlag();
  setUp.unlimitedItem = GameManager::UnlimitedItemFlag();
  if (GameManager::RivalMpo() && GameManager::RivalMpo()->raivalList) {
    for (const auto& rival : *GameManager::RivalMpo()->raivalList) {
      // Null entries are dropped and missing names or icons become empty text. A list of five with
      // one null gives four rivals, and four is also the count shown to the player.
      if (rival) setUp.rivals.push_back({rival->name.value_or(""), rival->icon.value_or("")});
    }
  }
  return setUp;
}

void LogResultFailure(const std::exception_ptr& failure) {
  // Maintenance has its own dialog and is not logged as an error.
  if (!ServerCall::IsMaintenance(failure))
    engine::Log::Error("リザルト送信エラー: " + engine::FailureText(failure));
}

engine::Task<> CloseTransition() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    auto close = transitions->CloseTransition();
    co_await close;
  }
}

// The game cannot start: the player sees the failure dialog, whose only way on is the title.
engine::Task<> FailSetUp() {
  auto close = CloseTransition();
  // The dialog waits for the transition to finish closing before it opens.
  co_await close;
  if (ErrorManager* errors = ErrorManager::Instance())
    errors->Open(ErrorManager::Reason::CommunicationFailure);
}

}  // namespace

std::int32_t& GameManager::TotalUserCardNum() { return TheHandOver().totalUserCardNum; }
std::int32_t& GameManager::TotalRivalBingoCardNum() { return TheHandOver().totalRivalBingoCardNum; }
std::int32_t& GameManager::TotalRivalCount() { return TheHandOver().totalRivalCount; }
wire::Ptr<RivalMpo>& GameManager::RivalMpo() { return TheHandOver().rivalMpo; }
bool& GameManager::DaubAlertFlag() { return TheHandOver().daubAlertFlag; }
bool& GameManager::UnlimitedTicketFlag() { return TheHandOver().unlimitedTicketFlag; }
bool& GameManager::UnlimitedItemFlag() { return TheHandOver().unlimitedItemFlag; }
wire::Ptr<UserDto>& GameManager::PreUserDto() { return TheHandOver().preUserDto; }
std::shared_ptr<ResultDataUtility>& GameManager::ResultDataUtility() {
  return TheHandOver().resultDataUtility;
}
GameManager::GameState& GameManager::CurrentGameState() { return TheHandOver().currentGameState; }
std::optional<std::uint64_t>& GameManager::RandomSeed() { return TheHandOver().randomSeed; }

bool GameManager::IsTutorial() { return TheHandOver().isTutorial; }

void GameManager::SetIsTutorial(bool value) { TheHandOver().isTutorial = value; }

GameManager* GameManager::Instance() { return TheHandOver().instance.Get(); }

const std::vector<Game::Enemy>& GameManager::Enemies() const {
  // The list is returned by reference, so the case without rivals needs an object that outlives
  // the call.
  static const std::vector<Game::Enemy> kNone;
  return m_Rivals ? m_Rivals->Enemies() : kNone;
}

void GameManager::Start() { StartRoutine(SetUp()); }

engine::Task<> GameManager::SetUp() {
  // Set before the first wait, so other components can find this one during the set-up. Rules()
  // still answers null at that stage.
  TheHandOver().instance = engine::Ref<GameManager>(*this);
  SoundManager::PlayBgm("bgm_2");
  // Read once, since the flag is static and this coroutine is suspended several times. Every later
  // branch then agrees on the same kind of game.
  const bool isTutorial = IsTutorial();
  if (isTutorial) {
    // Must come before SetUpFromHandOver, which copies the count. The value stays in the
    // hand-over, where the slot loop and the server call read it too.
    TotalUserCardNum() = 1;
    SaveData::SetSkillAutoUseModeSave(false);  // skills are not used by themselves in the tutorial
  }
  // A stage row that cannot make a game is refused before the server charges for it.
  const wire::Ptr<MstStageDto> stage = CurrentStage();
  // The empty row only avoids a null dereference. Without a stage the fault below is set in any
  // case, so that row never reaches a game.
  Game::GameSetUp setUp = SetUpFromHandOver(stage ? *stage : MstStageDto{});
  if (isTutorial) {
    // Rivals left in the hand-over must not join the tutorial. This is done before the check, so
    // that Fault judges the same set-up the game is built from.
    setUp.rivals.clear();
    setUp.tutorial = TutorialData::Deal();
  }
  const auto fault = stage ? Game::BingoGame::Fault(setUp)
                           : std::optional<std::string>("no row for the current stage");
  // Leaving here keeps m_Game null, and with it Update and the tap handlers do nothing.
  if (fault) {
    engine::Log::Error("GameManager: the game cannot be set up: " + *fault);
    auto fail = FailSetUp();
    co_await fail;
    co_return;
  }

  // C++ does not allow co_await inside a catch block, so the failure is carried out of it and
  // handled below, where the dialog can be awaited.
  std::exception_ptr failure;
  try {
    if (isTutorial) {
      auto start = OrvessaController::StartTutorialGame(SaveData::GenerateId());
      gamePlayHstMpo = co_await start;
    } else {
      auto start = OrvessaController::StartGame(
          SaveData::GenerateId(), TotalUserCardNum(), 0, DaubAlertFlag() ? 1 : 0,
          UnlimitedTicketFlag() ? 1 : 0, UnlimitedItemFlag() ? 1 : 0);
      gamePlayHstMpo = co_await start;
    }
  } catch (const engine::TaskCanceled&) {
    // A cancelled routine is not a failed request: it has to unwind without opening the failure
    // dialog.
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Under maintenance its dialog is open already and the transition stays up.
    if (ServerCall::IsMaintenance(failure)) co_return;
    auto fail = FailSetUp();
    co_await fail;
    // Passed on once the dialog is open, so the routine still ends as failed, with the original
    // error.
    std::rethrow_exception(failure);
  }

  PlatformServices* services = PlatformServices::Current();
  if (!isTutorial) {
    // Counted only after the server has accepted the start, so a refused or failed start does not
    // raise the play count.
    SaveData::SetPlayCount(SaveData::PlayCount() + 1);
    if (services) services->AnalyticsSend.SendStageStartData(stage->stage_id);
  }
  // The account in the reply replaces the local one. The deal keeps the stage row checked earlier
  // and does not look it up again.
  GameData::SetUserDto(gamePlayHstMpo->userDto);
  if (engine::GameObject* area = safeArea.Get()) area->SetActive(true);
  auto close = CloseTransition();
  co_await close;

  // Rivals, rules, skills and the rival display all use this one source. With a pinned seed the
  // order of the draws decides the outcome, so moving one of the steps below can change a repeated
  // game.
  m_Random = RandomSeed() ? std::make_unique<Game::SeededRandom>(*RandomSeed())
                          : std::make_unique<Game::SeededRandom>(Game::SeededRandom::FromSystem());
  m_Rivals = std::make_unique<Game::EnemyField>(*m_Random);
  // The rules get a bare pointer to the rivals, which m_Rivals owns. The header declares source,
  // rivals and game in this order, so they are destroyed in reverse and the game goes first.
  m_Game = std::make_unique<Game::BingoGame>(setUp, *m_Random, m_Rivals.get());
  TotalRivalBingoCardNum() = m_Game->RivalCardCount();
  TotalRivalCount() = static_cast<std::int32_t>(setUp.rivals.size());
  if (SkillDriver* skills = skillDriver.Get()) {
    skills->Begin(*this, *m_Game, *m_Random, SkillDriver::SetUpFromAccount(UnlimitedItemFlag()));
  }
  if (EnemyCardDisplay* display = enemyCardDisplay.Get())
    display->Initialize(m_Rivals->Enemies(), m_Random->NextBits());
  for (int slot = 0; slot < kCardSlots; ++slot) {
    // Every slot is initialised, used or not. With two cards, slots 0 and 1 get true and slots 2
    // and 3 get false.
    if (BingoCardManager* card = cards[slot].Get())
      card->Init(*this, slot, slot < TotalUserCardNum());
  }
  // Shown for three or four cards only. RegroupCards tests this active state, so games with one or
  // two cards never regroup.
  if (engine::GameObject* change = CardChangeObj.Get()) change->SetActive(TotalUserCardNum() > 2);
  if (engine::Label* text = rivalText.Get()) {
    text->SetText(PlaceholderText::Fill(Localization::GetText("game_rivals"),
                                        std::to_string(TotalRivalCount())));
  }

  // The daub alert: on the first stage, or with the boost; never in the tutorial.
  if (!isTutorial && (DaubAlertFlag() || stage->stage_id == 1)) {
    // The banner is awaited before BeginPlay, so play does not start behind it.
    auto intro = ShowFor(daubAlertBanner, kDaubAlertMilliseconds);
    co_await intro;
  }
  // Comes after all the building above, because Update runs the rules, the rival display and the
  // skills as soon as the state is Play.
  m_Game->BeginPlay();
  MirrorState();  // the leave button works from this frame on
  engine::Log::Info("Scene 'Game' is ready");
  if (isTutorial) ShowNextTutorial();
}

void GameManager::ShowNextTutorial() {
  if (TutorialGuide* guide = tutorialGuide.Get()) guide->ShowNextTutorial();
}

void GameManager::SkipTutorial() {
  if (TutorialGuide* guide = tutorialGuide.Get()) guide->SkipTutorial();
}

void GameManager::EndSkippedTutorial(std::int32_t holeCount) {
  // Outside Play the call is ignored, so a game that has already ended is not reported a second
  // time from here.
  if (!m_Game || m_Game->State() != GameState::Play) return;
  // Makes SendGameDataToServer leave out its closing delay. FinishAction is not used on this path,
  // so there is no voice or banner to wait for.
  tapSkipTutorial = true;
  m_Game->SkipTutorial(holeCount);
  CurrentGameState() = GameState::Result;
  StartSendGameData(0);
}

engine::Task<> GameManager::ShowFor(engine::Ref<engine::GameObject> banner, int milliseconds) {
  if (engine::GameObject* shown = banner.Get()) shown->SetActive(true);
  co_await engine::Delay(milliseconds);
  // The banner is looked up again because it may have gone during the wait. The Ref is taken by
  // value so that the coroutine keeps its own copy while suspended.
  if (engine::GameObject* shown = banner.Get()) shown->SetActive(false);
}

void GameManager::Update() {
  // Frames can pass while SetUp waits for the server, before there is a game.
  if (!m_Game) return;
  if (m_Game->State() == GameState::Play) {
    const float deltaTime = engine::Engine::Current().GetTime().DeltaTime();
    m_Game->Frame(deltaTime);
    // Tested again because Frame itself can end the game, and the rival display and the skills
    // must not run on after that.
    if (m_Game->State() == GameState::Play) {
      if (EnemyCardDisplay* display = enemyCardDisplay.Get())
        display->UpdateCardDisplay(m_Rivals->Enemies());
      if (SkillDriver* skills = skillDriver.Get()) skills->Frame(deltaTime);
    }
  }
  // Outside the Play test on purpose: the last frame's events, the finish among them, still have
  // to be handled once the state has changed.
  HandleEvents();
  MirrorState();
}

void GameManager::HandleEvents() {
  for (const Game::GameEvent& event : m_Game->TakeEvents()) {
    switch (event.type) {
      case Game::GameEventType::BallCalled:
        SoundManager::PlaySe("se_push_ball");
        // Each call shifts the recent ones, so all the displays are set again. Index 0 is the
        // newest and the only one that animates.
        for (int k = 0; k < kBallDisplays; ++k) {
          if (BallManager* ball = ballManagers[k].Get()) ball->SetNumber(m_Game->RecentCalls()[k]);
        }
        if (BallManager* newest = ballManagers[0].Get()) newest->PushAnimation();
        break;
      case Game::GameEventType::SquareMarked:
      case Game::GameEventType::SquareUnmarked:
        SoundManager::PlaySe("hole");
        break;
      case Game::GameEventType::SquareDaubed:
        SoundManager::PlaySe("hole");
        SoundManager::PlaySe("se_daub");
        break;
      case Game::GameEventType::BingoClaimed:
        // The event's card is used as an index without a check, so the rules must keep it from 0
        // to kCardSlots - 1.
        if (BingoCardManager* card = cards[event.card].Get()) card->PlayBingo(event.place);
        break;
      case Game::GameEventType::BingoMissed:
        if (BingoCardManager* card = cards[event.card].Get()) card->PlayMiss();
        break;
      case Game::GameEventType::RivalBingo:
        engine::Log::Info("Rival bingo: place " + std::to_string(event.place));
        break;
      case Game::GameEventType::Finished:
        FinishAction();
        break;
      case Game::GameEventType::Retired:
        // Nothing is left to do, since TapRetire has already sent the report and started the way
        // home.
        break;
    }
  }
}

void GameManager::MirrorState() {
  CurrentGameState() = m_Game->State();
  if (BingoLeft* left = bingoLimit.Get())
    left->Set(m_Game->Ranking(), m_Game->BingoLimitCount(), m_Game->PlacesLeft());
  if (engine::Button* retire = retireButton.Get())
    retire->SetInteractable(m_Game->State() == GameState::Play);
  if (m_Game->State() == GameState::Play && m_Game->PlacesLeft() > 0) RegroupCards();
}

// Once at most two cards are left live in a game of three or four, the ended ones go to the
// back and the live ones to the front, where the bingo buttons are.
void GameManager::RegroupCards() {
  const engine::GameObject* change = CardChangeObj.Get();
  const engine::GameObject* button = CardChangeButton.Get();
  if (m_HasRegrouped || !change || !change->IsActiveSelf() || !button || !button->IsActiveSelf())
    return;
  // With four cards and one ended, three are live and nothing moves; a second ended card leaves
  // two and the regrouping goes ahead. With three cards, one ended card is enough.
  if (TotalUserCardNum() - m_Game->EndedCards() > 2) return;
  for (const auto& slot : cards) {
    // A card still showing its bingo effect puts the move off. MirrorState calls again in later
    // frames, so the regrouping is delayed, not lost.
    if (const BingoCardManager* card = slot.Get(); card && card->PlayBingoEffect()) return;
  }
  // Running skill tweens are brought to their end before any card changes its parent, here and in
  // ChangeCard.
  if (SkillDriver* skills = skillDriver.Get()) skills->ForceCompleteTween();
  int ended = 0;
  for (int slot = 0; slot < kCardSlots; ++slot) {
    BingoCardManager* card = cards[slot].Get();
    if (!card) continue;
    // Unused slots count as not ended and go to the front. With four cards of which 0 and 2 have
    // ended, 0 and 2 go to the back and 1 and 3 to the front.
    const bool isEnded = slot < TotalUserCardNum() && m_Game->CardAt(slot).IsEnded();
    if (isEnded && ended == 2) break;
    if (isEnded) ++ended;
    card->ChangeCard(isEnded ? backParent.Get() : frontParent.Get());
  }
  m_HasRegrouped = true;
  // The front and back are now settled, so the player's button for swapping them is taken away.
  if (engine::GameObject* hidden = CardChangeButton.Get()) hidden->SetActive(false);
}

void GameManager::ChangeCard() {
  BingoCardManager* first = cards[0].Get();
  BingoCardManager* third = cards[2].Get();
  if (!first || !third) return;
  if (SkillDriver* skills = skillDriver.Get()) skills->ForceCompleteTween();
  // Both parents are read before any card moves, since moving card 0 would change the answer. They
  // are the current parents, not fixed ones, so a second call swaps the pairs back.
  engine::GameObject* frontPair = first->GetGameObject().Parent();
  engine::GameObject* backPair = third->GetGameObject().Parent();
  for (int slot = 0; slot < kCardSlots; ++slot) {
    if (BingoCardManager* card = cards[slot].Get())
      card->ChangeCard(slot < 2 ? backPair : frontPair);
  }
}

void GameManager::EndWithError() {
  if (m_Game) m_Game->Abort();
  CurrentGameState() = GameState::Error;
}

void GameManager::TapSquare(int card, int row, int column) {
  if (!m_Game) return;
  const Game::TapOutcome outcome = m_Game->TapSquare(card, row, column);
  // Only a daub moves the tutorial on; any other outcome leaves the guide where it is. The sounds
  // follow from the rules' events in Update.
  if (m_Game->IsTutorial() && outcome == Game::TapOutcome::Daubed) {
    if (TutorialGuide* guide = tutorialGuide.Get()) guide->OnDaub();
  }
}

void GameManager::TapBingoButton(int card) {
  if (!m_Game) return;
  if (!m_Game->IsTutorial()) {
    m_Game->TapBingo(card);
    return;
  }
  // In the tutorial the button works only at its step, and then claims place 1.
  TutorialGuide* guide = tutorialGuide.Get();
  // The order matters: the guide is asked first, so at a wrong step the tap never reaches the
  // rules, and it is told of a claim only when the rules accepted it.
  if (guide && guide->CanClaim() && m_Game->TapBingo(card)) guide->OnBingoClaimed();
}

void GameManager::TapRetire() {
  // Retire must succeed before anything is sent, so a refused tap makes no report and starts no
  // transition.
  if (!m_Game || !m_Game->Retire()) return;
  CurrentGameState() = m_Game->State();
  m_SentReport = CreateGameDataMpo();
  // Its reply and any failure are dropped: the player goes home whatever the server says.
  engine::Forget(OrvessaController::RetireGame(*m_SentReport));
  // The callback captures nothing and looks the transition manager up when it runs, so it does not
  // depend on this component still existing.
  AdInterstitial::Show([] {
    if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
      transitions->StartTransition(kHomeScene, false);
    }
  });
}

GameDataMpo GameManager::CreateGameDataMpo() const {
  const auto& user = GameData::UserDto();
  // A missing account or game record is reported as 0 instead of stopping the report.
  GameDataMpo report =
      m_Game->BuildReport({SaveData::GenerateId(), std::string(engine::AppVersion()),
                           user ? user->total_bingo : 0, gamePlayHstMpo ? gamePlayHstMpo->id : 0},
                          0);
  if (PlatformServices* services = PlatformServices::Current(); services && user) {
    int placed = 0;
    // A card counts once it holds a place: places 3, 0, 1, 0 give 2. This goes to analytics on
    // each call, so building a report has an outside effect although the method is const.
    for (const auto& card : *report.cardDtos) placed += card->place > 0 ? 1 : 0;
    services->AnalyticsSend.SendBingoCount(user->current_stage, placed);
  }
  return report;
}

void GameManager::FinishAction() {
  CurrentGameState() = GameState::Result;
  SoundManager::PlayVoice("finish");
  if (engine::GameObject* banner = finishBanner.Get()) banner->SetActive(true);
  StartSendGameData(0);
}

void GameManager::StartSendGameData(std::int32_t retry) {
  StartRoutine(SendGameDataToServer(retry));
}

engine::Task<> GameManager::SendGameDataToServer(std::int32_t retry) {
  GameDataMpo report = CreateGameDataMpo();
  report.retry = retry;
  m_SentReport = report;
  // A retry starts a new routine that builds its report afresh. The number sent is 1 however often
  // it is repeated, so it marks a repeat and does not count them.
  RetryAction retryAction =
      RetryAction::For<GameManager>(*this, [](GameManager& game) { game.StartSendGameData(1); });
  auto call = ServerCall::Run(OrvessaController::GetResultReward(report), std::move(retryAction),
                              LogResultFailure);
  // A failure leaves the coroutine here by exception, before any result field of the hand-over has
  // been written.
  const wire::Ptr<GameResultMpo> reply = co_await std::move(call);
  const bool isTutorial = m_Game->IsTutorial();
  if (isTutorial) {
    // The tutorial always wins collection piece 1 at place 1.
    if (!reply->rewardDto) reply->rewardDto = std::make_shared<ResultRewardDto>();
    auto& won = reply->rewardDto->collectionRewardDtos;
    // The list is created only when absent, so the tutorial piece is added after any rewards the
    // server sent.
    if (!won) won.emplace();
    auto piece = std::make_shared<CollectionRewardDetailDto>();
    piece->get_collection_id = 1;
    piece->new_collection = true;
    auto atFirst = std::make_shared<CollectionRewardDto>();
    atFirst->rank = 1;
    atFirst->collectionRewardDetailDtos->push_back(std::move(piece));
    won->push_back(std::move(atFirst));
  }

  // The account before the rewards, less the items this game used, and the result, together:
  // whatever happens to the scene from here on, Home finds both or neither.
  wire::Ptr<UserDto> before = GameData::UserDto() ? GameData::UserDto()->CreateDeepCopiedUserDto()
                                                  : std::make_shared<UserDto>();
  // Spends on a deep copy, so the live account is untouched. The copy has to be made before
  // SetUserDto below replaces that account with the rewarded one.
  Game::SpendUsedItems(*before, report.used_items.value_or(std::vector<std::int32_t>{}));
  if (isTutorial) before->current_collection = "";
  // There is no co_await from here to the flag below, so a scene that stops cannot leave these
  // values half written.
  PreUserDto() = std::move(before);
  GameData::SetUserDto(reply->userdata);
  ResultDataUtility() = std::make_shared<::Orvessa::ResultDataUtility>(report, reply->rewardDto);
  m_IsResultAnswered = true;

  // The result is already stored, so if the scene goes during this wait only the dialog is lost.
  if (!tapSkipTutorial) co_await engine::Delay(kFinishMilliseconds);
  if (engine::GameObject* area = safeArea.Get()) area->SetActive(false);
  if (Result::ResultDialog* dialog = resultDialog.Get()) dialog->Open(report, reply);
}

}  // namespace Orvessa
