// One frame of the home screen with all its per-frame countdowns running (three bundles, the
// boosts, the piggy bank, the roulette icon), headless, beside a frame of an empty scene in the
// same run. Goal: the home screen's own work stays under 1 % of a 16.7 ms frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/GameData.h"
#include "foundation/time/TimeManager.h"
#include "home/HomeManager.h"
#include "home/HomeScene.h"
#include "records/testing/CannedReplies.h"

namespace {

// The cache as a home reply leaves it, with every countdown live.
void FillHomeData() {
  const engine::DateTime now = engine::DateTime::UtcNow();
  TimeManager::InitializeServerDateTime(now);
  const Orvessa::HomeMpo home = Orvessa::fixtures::HomeReply();
  GameData::SetUserDto(home.userDto);
  GameData::MstStageList() = home.mstStageDtos;
  GameData::MstSaleItemDtoList() = home.saleDtos;
  GameData::PurchasedSaleItemDtos() = home.purchasedSaleItemDtos;
  GameData::FreeRouletteLimit() = home.free_roulette_limit;
  GameData::PaidRouletteSellLimit() = home.paid_roulette_sell_limit;
  GameData::NextBankResetDateTime() = now.AddDays(3);
  Orvessa::UserDto& user = *GameData::UserDto();
  user.insert_datetime = now.AddDays(-2);
  user.specialbundle_end_datetime = now.AddHours(20);
  user.stage3bundle_end_datetime = now.AddHours(30);
  user.unlimited_ticket_end_datetime = now.AddHours(1);
  user.unlimited_item_end_datetime = now.AddHours(2);
  user.daub_end_datetime = now.AddHours(3);
}

void BM_EmptySceneFrame(benchmark::State& state) {
  engine::testing::Headless h;
  engine::Presentation ui(h.GetEngine(),
                          engine::Presentation::Headless(std::make_unique<engine::Assets>()));
  h.GetScenes().Register("Empty", [](engine::World&) {});
  h.GetEngine().Start("Empty");
  h.RunFrames(2);
  for (auto _ : state) h.RunFrames(1);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeFrame(benchmark::State& state) {
  engine::testing::Headless h;
  engine::Presentation ui(h.GetEngine(),
                          engine::Presentation::Headless(
                              std::make_unique<engine::Assets>(engine::Assets::DefaultRoot())));
  FillHomeData();
  Orvessa::Home::HomeManager* manager = nullptr;
  h.GetScenes().Register("Home", [&manager](engine::World& world) {
    manager = &Orvessa::Home::HomeScene::Build(world);
  });
  h.GetEngine().Start("Home");
  h.RunFrames(2);  // the start-up finds no server and ends; the screen is filled from the cache
  FillHomeData();
  manager->InitializeUI();
  manager->getDataEnd = true;
  h.RunFrames(2);
  for (auto _ : state) h.RunFrames(1);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
