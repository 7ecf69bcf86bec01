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
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "game/BallManager.h"
#include "game/BingoCardManager.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/rules/AttentivePlayer.h"
#include "records/testing/MasterData.h"
#include "server/ErrorManager.h"
#include "server/ErrorManagerObject.h"
#include "tests/support/BlankScreen.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/LoopbackServer.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/RecordText.h"

namespace gametest {

using Orvessa::GameManager;

class GameSceneTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  explicit GameSceneTest(engine::PresentationParts parts = testsupport::HeadlessGameParts())
      : m_Ui(m_Headless.GetEngine(), std::move(parts)) {
    GameManager::RandomSeed() = 7;
    engine::SceneManager& scenes = m_Headless.GetScenes();
    scenes.Register(MainScene::kName, [](engine::World& world) {
      MainScene::Build(world);
      SceneTransitionObjects::Build(world);
      ErrorManagerObject::Build(world);
    });
    Orvessa::GameScene::Register(scenes);
    testsupport::RegisterBlankScreen(scenes, "Home");
  }

  // A registered player on stage 1 with 1000 bingo coins whose device holds the account, as
  // after the login.
  testserver::Account LogIn() {
    const testserver::Account account =
        m_Loopback.server.WithState([](testserver::AccountStore& store) {
          return testserver::RegisterAccount(store,
                                             {"USER234567", "Japanese", "1.0.0", "x86_64", false});
        });
    GiveBingoCoins(account, 1000);
    SaveData::SetAcceptedTerms(true);
    SaveData::RegisterUser(account.generateId, account.publicId);
    GameData::SetUserDto(m_Loopback.server.WithState([&](testserver::AccountStore& store) {
      return testserver::Decode<Orvessa::UserDto>(store.Find(account.generateId)->record);
    }));
    GameData::MstStageList() = Orvessa::fixtures::Stages();
    TimeManager::InitializeServerDateTime(Orvessa::fixtures::ServerNow());
    return account;
  }

  void GiveBingoCoins(const testserver::Account& account, std::int32_t coins) {
    m_Loopback.server.WithState([&](testserver::AccountStore& store) {
      auto user = testserver::Decode<Orvessa::UserDto>(store.Find(account.generateId)->record);
      user->free_ticket = coins;
      store.SaveRecord(account.accountId, testserver::Encode(*user));
    });
  }

  // From "Main" into "Game" with the join transition, as Home's ready dialog leads there, until
  // the game is in play.
  void StartGame(int cards) {
    GameManager::TotalUserCardNum() = cards;
    ASSERT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
    m_Headless.RunFrames(1);
    Orvessa::SceneTransitionManager::Instance()->StartTransition(Orvessa::GameScene::kName, false);
    ASSERT_TRUE(RunUntil([this] {
      return Game() && Game()->Rules() &&
             GameManager::CurrentGameState() == GameManager::GameState::Play;
    }));
  }

  // The attentive player's taps, through the squares' and bingo buttons' widgets.
  void PlayAttentivelyThroughTheScreen() {
    if (GameManager::CurrentGameState() != GameManager::GameState::Play) return;
    const auto* rules = Game()->Rules();
    for (int card = 0; card < rules->CardCount(); ++card) {
      const std::string cardPath = CardPath(card);
      for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
          const auto& square = rules->CardAt(card).At(r, c);
          if (rules->CardAt(card).IsEnded() || square.hole || !rules->IsCalled(square.number))
            continue;
          ASSERT_TRUE(
              m_Ui.Tap(cardPath + "/Grid/Block_" + std::to_string(r) + "_" + std::to_string(c)));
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
    return testsupport::RunUntilAnswered(m_Headless, isDone, maxFrames, 0);
  }

  GameManager* Game() { return m_Headless.GetWorld().FindObjectOfType<GameManager>(); }
  const std::string& ActiveScene() { return m_Headless.GetScenes().ActiveSceneName(); }

  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui;
  testsupport::LoopbackServer m_Loopback;
};

}  // namespace gametest
