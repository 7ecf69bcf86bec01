#pragma once
// Runs of the game's purchase road against the local game server: each run is a headless game
// ("Main" for the loading overlay) with the stand-in store stepped every frame, keeping its
// unconfirmed purchases in a file, so a run can end and the next start where the store left
// off (the app's restart). The server and the HTTP client outlive the runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/SaveData.h"
#include "foundation/scenes/MainScene.h"
#include "platform/store/LocalStore.h"
#include "records/testing/CannedReplies.h"
#include "records/testing/MasterData.h"
#include "shop/PurchaseManager.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TaskOutcome.h"
#include "testserver/RecordText.h"

namespace shoptest {

using namespace Orvessa;
using Orvessa::Shop::PurchaseManager;

// The store's catalogue: every product the server sells, priced in yen.
inline std::vector<platform::StoreListing> Catalogue() {
  std::vector<platform::StoreListing> listings;
  const auto rows = fixtures::Products();
  for (const auto& row : *rows) {
    listings.push_back({*row->product_id,
                        {"¥" + std::to_string(row->price), static_cast<double>(row->price), "JPY",
                         *row->product_id, ""}});
  }
  return listings;
}

// One run of the game: a new process over the same store file.
class GameRun : private testsupport::FreshGame {
public:
  GameRun(const std::string& storeFile, const std::string& generateId)
      : store({Catalogue(), testsupport::kTestReceiptKey, storeFile, {}}) {
    platform::LocalStore::Install(h.GetEngine(), store);
    MainScene::Register(h.GetScenes());
    EXPECT_TRUE(h.GetEngine().Start(MainScene::kName));
    h.RunFrames(1);
    SaveData::SetGenerateId(generateId);
  }

  engine::testing::Headless h;
  engine::Presentation ui{h.GetEngine(), testsupport::HeadlessGameParts()};
  platform::LocalStore store;
  std::shared_ptr<PurchaseManager> manager = PurchaseManager::Create(store);
};

class ShopTest : public ::testing::Test {
public:
  ShopTest() {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::remove(storeFile);
  }
  ~ShopTest() override {
    run.reset();
    std::filesystem::remove(storeFile);
    engine::Log::SetStderrEnabled(true);
  }

  void StartRun() {
    run.reset();
    run = std::make_unique<GameRun>(storeFile, account.generateId);
  }
  bool RunUntil(const std::function<bool()>& isDone, int maxFrames = 300) {
    return testsupport::RunUntilAnswered(run->h, isDone, maxFrames);
  }
  // The account as the server holds it.
  wire::Ptr<UserDto> ServerAccount() {
    return loopback.server.WithState([this](testserver::AccountStore& store) {
      return testserver::Decode<UserDto>(store.Find(account.generateId)->record);
    });
  }
  std::size_t Applies() { return loopback.server.RequestsTo("ApplyPurchaseProduct").size(); }

  testsupport::LoopbackServer loopback;
  testserver::Account account = loopback.RegisterPlayer();
  std::string storeFile = (std::filesystem::temp_directory_path() /
                           ("shop-store-" + std::to_string(::getpid()) + ".json"))
                              .string();
  std::unique_ptr<GameRun> run;
};

}  // namespace shoptest
