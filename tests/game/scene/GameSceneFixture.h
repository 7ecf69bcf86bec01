#pragma once
// The game scene as the program runs it: a headless engine whose "Main" scene holds the loading
// overlay, the transitions and the error dialog, the real "Game" scene beside the "Home"
// stand-in, and the local game server on a loopback port with one registered account.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/PlaceholderScenes.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "game/BallManager.h"
#include "game/BingoCardManager.h"
#include "game/Block.h"
#include "game/GameHandOver.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/rules/AttentivePlayer.h"
#include "records/testing/MasterData.h"
#include "records/wire/Codec.h"
#include "server/ErrorManagerObject.h"
#include "tests/server/ServerTestFixture.h"

namespace gametest {

using Orvessa::GameManager;

class GameSceneTest : public ::testing::Test {
protected:
  explicit GameSceneTest(engine::PresentationParts parts = engine::Presentation::Headless(
                             std::make_unique<engine::Assets>(engine::Assets::DefaultRoot())))
      : m_Ui(m_Headless.GetEngine(), std::move(parts)) {
    SoundManager::Reset();
    GameData::ResetToStart();
    TimeManager::Reset();
    GameManager::ResetHandOver();
    GameManager::RandomSeed = 7;
    engine::SceneManager& scenes = m_Headless.GetScenes();
    scenes.Register(MainScene::kName, [](engine::World& world) {
      MainScene::Build(world);
      SceneTransitionObjects::Build(world);
      ErrorManagerObject::Build(world);
    });
    Orvessa::GameScene::Register(scenes);
    PlaceholderScenes::Register(scenes, {PlaceholderScenes::kHome}, Orvessa::GameHandOver::PrepareGame);
  }
  ~GameSceneTest() override {
    GameManager::ResetHandOver();
    GameManager::RandomSeed.reset();
    TimeManager::Reset();
    GameData::ResetToStart();
    SoundManager::Reset();
  }

  // A registered player on stage 1 whose device holds the account, as after the login.
  testserver::Account LogIn() {
    const testserver::Account account = m_Loopback.server.WithState([](testserver::AccountStore& store) {
      return testserver::RegisterAccount(store, {"USER234567", "Japanese", "1.0.0", "x86_64", false});
    });
    SaveData::SetAcceptedTerms(true);
    SaveData::RegisterUser(account.generateId, account.publicId);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(account.record.data());
    GameData::SetUserDto(wire::Decode<Orvessa::UserDto>(std::span<const std::uint8_t>(bytes, account.record.size())));
    GameData::MstStageList() = Orvessa::fixtures::Stages();
    TimeManager::InitializeServerDateTime(Orvessa::fixtures::ServerNow());
    return account;
  }

  // From "Main" into "Game" with the join transition, as Home's ready dialog leads there, until
  // the game is in play.
  void StartGame(int cards) {
    GameManager::TotalUserCardNum = cards;
    ASSERT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
    m_Headless.RunFrames(1);
    Orvessa::SceneTransitionManager::Instance()->StartTransition(Orvessa::GameScene::kName, false);
    ASSERT_TRUE(RunUntil([this] { return Game() && Game()->Rules() && GameManager::CurrentGameState == GameManager::GameState::Play; }));
  }

  // The attentive player's taps, through the squares' and bingo buttons' widgets.
  void PlayAttentivelyThroughTheScreen() {
    if (GameManager::CurrentGameState != GameManager::GameState::Play) return;
    const auto* rules = Game()->Rules();
    for (int card = 0; card < rules->CardCount(); ++card) {
      const std::string cardPath = CardPath(card);
      for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
          const auto& square = rules->CardAt(card).At(r, c);
          if (rules->CardAt(card).IsEnded() || square.hole || !rules->IsCalled(square.number)) continue;
          ASSERT_TRUE(m_Ui.Tap(cardPath + "/Grid/Block_" + std::to_string(r) + "_" + std::to_string(c)));
        }
      }
      if (rules->CardAt(card).CanBingo()) {
        ASSERT_TRUE(m_Ui.Tap(cardPath + "/BingoButton"));
      }
    }
  }

  std::string CardPath(int slot) {
    engine::GameObject& card = Game()->cards[static_cast<std::size_t>(slot)]->GetGameObject();
    return card.Path();
  }

  // The virtual clock runs on while a request is out; replies are taken as they come.
  bool RunUntil(const std::function<bool()>& isDone, int maxFrames = 30000) {
    return servertest::RunUntilAnswered(m_Headless, isDone, maxFrames, 0);
  }

  GameManager* Game() { return m_Headless.GetWorld().FindObjectOfType<GameManager>(); }
  const std::string& ActiveScene() { return m_Headless.GetScenes().ActiveSceneName(); }

  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui;
  servertest::LoopbackServer m_Loopback;
};

}  // namespace gametest
