// The game's costs, each beside its floor in the same run:
// - one frame of the game scene with four cards and its whole interface, headless (rules and
//   mirroring; a frame nobody draws lays nothing out), against one frame of an empty scene;
//   goal: the game frame under 1 % of a 16.7 ms frame; the same with three computer rivals and
//   the skill gauge live (the attentive player daubs, so skills charge and fly); and the same
//   four cards in a frame that is drawn (the layout walk and the draw list as well), as every
//   frame of the window is;
// - a whole 75-ball game of four cards (every called number daubed, no claim, so every ball is
//   called) in wall time, through the rules alone and through the scene; goal: under 0.5 s
//   through the scene.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/util/StaticHolder.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/rules/AttentivePlayer.h"
#include "game/rules/BingoGame.h"
#include "records/testing/MasterData.h"
#include "tests/support/LoopbackServer.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/RecordText.h"

namespace {

using Orvessa::GameManager;
using Orvessa::Game::BingoGame;
using Orvessa::Game::GameState;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCards = 4;

// Daubs every called number on every card, never claims: the game runs to its last ball.
void DaubEverything(BingoGame& game) {
  for (int card = 0; card < game.CardCount(); ++card) {
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        const auto& square = game.CardAt(card).At(r, c);
        if (!square.hole && game.IsCalled(square.number)) game.TapSquare(card, r, c);
      }
    }
  }
}

Orvessa::Game::GameSetUp FourCardSetUp() {
  Orvessa::Game::GameSetUp setUp;
  setUp.stage = *Orvessa::fixtures::Stages()->front();
  setUp.cardCount = kCards;
  return setUp;
}

// The game scene against the local server: a registered player with coins for many games.
class GameSceneRig {
public:
  // `rivals`: computer rivals to play against; with rivals the player also owns items.
  explicit GameSceneRig(int rivals = 0)
      : m_Ui(m_Headless.GetEngine(),
             engine::Presentation::Headless(
                 std::make_unique<engine::Assets>(engine::Assets::DefaultRoot()))) {
    StaticHolders::ResetAll();
    const testserver::Account account =
        m_Loopback.server.WithState([rivals](testserver::AccountStore& store) {
          testserver::Account made = testserver::RegisterAccount(
              store, {"USER100001", "Japanese", "1.0.0", "bench", false});
          auto user = testserver::Decode<Orvessa::UserDto>(made.record);
          user->free_ticket = 10000000;
          if (rivals > 0)
            *user->free_item_list =
                std::vector<std::int32_t>(Orvessa::ItemConfig::kItemCount, 1000);
          store.SaveRecord(made.accountId, testserver::Encode(*user));
          return made;
        });
    SaveData::RegisterUser(account.generateId, account.publicId);
    GameData::SetUserDto(m_Loopback.server.WithState([&](testserver::AccountStore& store) {
      return testserver::Decode<Orvessa::UserDto>(store.Find(account.generateId)->record);
    }));
    GameData::MstStageList() = Orvessa::fixtures::Stages();
    GameManager::RandomSeed() = 7;
    GameManager::TotalUserCardNum() = kCards;
    auto mpo = std::make_shared<Orvessa::RivalMpo>();
    mpo->raivalList.emplace();
    for (int k = 0; k < rivals; ++k) {
      mpo->raivalList->push_back(
          std::make_shared<Orvessa::RivalDto>(Orvessa::RivalDto{"rival" + std::to_string(k), "1"}));
    }
    GameManager::RivalMpo() = mpo;
    m_Headless.GetScenes().Register(
        "Empty", [](engine::World& world) { SceneBuilding::MakeCanvas(world, "Canvas", 0); });
    Orvessa::GameScene::Register(m_Headless.GetScenes());
    m_Headless.GetEngine().Start("Empty");
    m_Headless.RunFrames(2);
  }
  ~GameSceneRig() { StaticHolders::ResetAll(); }

  void LoadEmpty() {
    m_Headless.GetScenes().LoadSceneAsync("Empty");
    m_Headless.RunFrames(2);
  }
  // A fresh game scene, in play.
  bool LoadGame() {
    m_Headless.GetScenes().LoadSceneAsync(Orvessa::GameScene::kName);
    return RunUntil([] {
      return GameManager::Instance() && GameManager::Instance()->Rules() &&
             GameManager::CurrentGameState() == GameState::Play;
    });
  }
  bool RunUntil(const std::function<bool()>& isDone) {
    return testsupport::RunUntilAnswered(m_Headless, isDone, 100000, 0);
  }
  engine::testing::Headless& Headless() { return m_Headless; }
  engine::Presentation& Ui() { return m_Ui; }

private:
  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui;
  testsupport::LoopbackServer m_Loopback;
};

void BM_EmptySceneFrame(benchmark::State& state) {
  GameSceneRig rig;
  rig.LoadEmpty();
  for (auto _ : state) rig.Headless().RunFrames(1);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

// A fixed number of frames: a game without taps lasts about 22,800 frames, so it stays in play.
void BM_GameSceneFrameFourCards(benchmark::State& state) {
  GameSceneRig rig;
  if (!rig.LoadGame()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) rig.Headless().RunFrames(1);
  state.counters["balls"] = GameManager::Instance()->Rules()->PushNum();
}
BENCHMARK(BM_GameSceneFrameFourCards)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// As above against three rivals, with the attentive player's daubs charging the skill gauge and
// the skills flying (auto-use is on by default); the rivals' three cards refresh every frame.
void BM_GameSceneFrameFourCardsWithRivals(benchmark::State& state) {
  GameSceneRig rig(3);
  if (!rig.LoadGame()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    if (GameManager::CurrentGameState() == GameState::Play)
      Orvessa::Game::PlayAttentively(*GameManager::Instance()->MutableRules());
    rig.Headless().RunFrames(1);
  }
  state.counters["balls"] = GameManager::Instance()->Rules()->PushNum();
  int used = 0;
  for (const std::int32_t count : GameManager::Instance()->Rules()->UsedItems()) used += count;
  state.counters["skills"] = used;
}
BENCHMARK(BM_GameSceneFrameFourCardsWithRivals)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_GameSceneFrameFourCardsDrawn(benchmark::State& state) {
  GameSceneRig rig;
  if (!rig.LoadGame()) {
    state.SkipWithError("the game did not start");
    return;
  }
  rig.Ui().KeepBuildingDrawList(true);
  for (auto _ : state) rig.Headless().RunFrames(1);
  state.counters["quads"] = static_cast<double>(rig.Ui().LastDrawList().QuadCount());
}
BENCHMARK(BM_GameSceneFrameFourCardsDrawn)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_WholeGameThroughTheRules(benchmark::State& state) {
  int balls = 0;
  for (auto _ : state) {
    Orvessa::Game::SeededRandom random(7);
    BingoGame game(FourCardSetUp(), random, nullptr);
    game.BeginPlay();
    while (game.State() == GameState::Play) {
      game.Frame(kFrame);
      DaubEverything(game);
    }
    balls = game.PushNum();
    benchmark::DoNotOptimize(game.BuildReport({}, 0));
  }
  state.counters["balls"] = balls;
}
BENCHMARK(BM_WholeGameThroughTheRules)->Unit(benchmark::kMillisecond);

void BM_WholeGameThroughTheScene(benchmark::State& state) {
  GameSceneRig rig;
  int balls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!rig.LoadGame()) {
      state.SkipWithError("the game did not start");
      return;
    }
    state.ResumeTiming();
    GameManager* game = GameManager::Instance();
    while (GameManager::CurrentGameState() == GameState::Play) {
      DaubEverything(*game->MutableRules());
      rig.Headless().RunFrames(1);
    }
    state.PauseTiming();
    balls = game->Rules()->PushNum();
    rig.RunUntil([game] { return game->IsResultAnswered(); });
    state.ResumeTiming();
  }
  state.counters["balls"] = balls;
}
BENCHMARK(BM_WholeGameThroughTheScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
