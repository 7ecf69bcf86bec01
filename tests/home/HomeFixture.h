#pragma once
// The home scene as the game runs it: the real "Home" scene beside the "Title" and "Game"
// placeholders, on the service rig of every scene test, with an account the device holds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Presentation.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/MainScene.h"
#include "foundation/scenes/PlaceholderScenes.h"
#include "foundation/scenes/SceneTransitionObjects.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "game/GameManager.h"
#include "home/HomeManager.h"
#include "home/HomeScene.h"
#include "home/loginbonus/LoginBonusDialog.h"
#include "home/news/NewsDialog.h"
#include "platform/LocalPlatform.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/attribution/LocalAttribution.h"
#include "platform/store/LocalStore.h"
#include "records/wire/Codec.h"
#include "server/ErrorManagerObject.h"
#include "services/GameNotificationContent.h"
#include "services/PlatformServices.h"
#include "services/ads/AdPresenter.h"
#include "shop/ShopController.h"
#include "shop/offers/OfferHandler.h"
#include "shop/piggybank/PiggyBankDialog.h"
#include "shop/roulette/RouletteDialog.h"
#include "tests/support/ErrorDialogProbe.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServiceRig.h"
#include "tests/support/Tap.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/ServerState.h"

namespace hometest {

using Orvessa::Home::HomeManager;

// The stand-in store with the game's catalogue, stepped every frame (tests script its answers).
inline platform::LocalStore::Options StoreOptions(engine::Presentation& ui) {
  const auto catalogue = ui.GetAssets().Json("StoreCatalogue");
  return {
      catalogue ? platform::CatalogueFromJson(*catalogue) : std::vector<platform::StoreListing>{},
      testsupport::kTestReceiptKey,
      {},
      {}};
}

class HomeTest : public ::testing::Test, protected testsupport::ServiceRig {
protected:
  explicit HomeTest(engine::PresentationParts parts = testsupport::HeadlessGameParts())
      : ServiceRig(std::move(parts)) {
    engine::SceneManager& scenes = m_Headless.GetScenes();
    scenes.Register(Orvessa::Home::HomeScene::kName,
                    [](engine::World& world) { Orvessa::Home::HomeScene::Build(world); });
    platform::LocalStore::Install(m_Headless.GetEngine(), m_Store);
    Orvessa::Shop::ShopController::UseStore(&m_Store);
    PlaceholderScenes::Register(scenes, {PlaceholderScenes::kTitle, PlaceholderScenes::kGame});
  }

  // An account on the server that this device holds, logged in as the title leaves it: the
  // account record in the cache and the server clock started.
  testserver::Account LoggedInAccount(const std::function<void(Orvessa::UserDto&)>& edit = {},
                                      bool isDebug = false) {
    account = m_Loopback.RegisterPlayer(isDebug);
    if (edit) EditAccount(edit);
    SaveData::SetAcceptedTerms(true);
    SaveData::RegisterUser(account.generateId, account.publicId);
    GameData::SetUserDto(StoredUser());
    TimeManager::InitializeServerDateTime(engine::DateTime::UtcNow());
    return account;
  }

  // The account record as the server keeps it.
  std::shared_ptr<Orvessa::UserDto> StoredUser() {
    const std::string generateId = account.generateId;
    const std::string record = m_Loopback.server.WithState(
        [generateId](testserver::AccountStore& store) { return store.Find(generateId)->record; });
    return wire::Decode<Orvessa::UserDto>(
        std::span(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
  }

  // The number of the newest news the server has.
  std::int32_t NewestNews() {
    return m_Loopback.server.WithState([](testserver::ServerState& state) {
      return Orvessa::Home::NewsDialog::NewestNumber(state.inbox.News()).value_or(0);
    });
  }

  void EditAccount(const std::function<void(Orvessa::UserDto&)>& edit) {
    std::shared_ptr<Orvessa::UserDto> user = StoredUser();
    edit(*user);
    const wire::Bytes bytes = wire::Encode(*user);
    const std::string record(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::int64_t id = account.accountId;
    m_Loopback.server.WithState([id, &record](testserver::AccountStore& store) {
      store.SaveRecord(id, record);
      return 0;
    });
  }

  // Starts in "Main" with analytics on, then changes to "Home".
  void ArriveAtHome() {
    ASSERT_TRUE(StartMainWithAnalytics(Orvessa::Home::HomeScene::kName));
    ASSERT_TRUE(RunUntil([this] { return Home() != nullptr; }));
  }
  bool RunUntilStartUpDone() {
    return RunUntil([this] { return Home() && Home()->IsStartUpDone(); });
  }

  // Unless a test answers the login bonus or the news itself, the player closes them: the
  // bonus without receiving it.
  bool RunUntil(const std::function<bool()>& isDone, int maxFrames = 3000) {
    return testsupport::RunUntilAnswered(
        m_Headless,
        [this, &isDone] {
          if (!answerLoginBonus) ClosePendingLoginBonus();
          if (!answerRoulette) ClosePendingRoulette();
          if (!answerNews) ClosePendingNews();
          return isDone();
        },
        maxFrames);
  }
  void ClosePendingNews() {
    HomeManager* home = Home();
    Orvessa::Home::NewsDialog* news = home ? home->newsDialog.Get() : nullptr;
    if (news && news->dialog && news->dialog->IsOpenEnd()) news->Close();
  }
  void ClosePendingLoginBonus() {
    HomeManager* home = Home();
    Orvessa::Home::LoginBonusDialog* bonus = home ? home->loginBonusDialog.Get() : nullptr;
    if (bonus && bonus->dialog && bonus->dialog->IsOpenEnd() && !bonus->IsReceiveStarted())
      bonus->Close();
  }
  // The roulette that the first arrival of a day opens, closed unspun, and the bundle offers
  // and the piggy bank the arrival pops up, closed unbought.
  void ClosePendingRoulette() {
    HomeManager* home = Home();
    Orvessa::Shop::RouletteDialog* roulette = home ? home->rouletteDialog.Get() : nullptr;
    if (roulette && roulette->dialog && roulette->dialog->IsOpenEnd() && !roulette->IsSpinning())
      roulette->Close();
    if (!home || answerOffers) return;
    Orvessa::Shop::PiggyBankDialog* bank = home->piggyBankDialog.Get();
    if (bank && bank->dialog && bank->dialog->IsOpenEnd()) bank->Close();
    Orvessa::Shop::OfferHandler* offers = home->offerHandler.Get();
    if (!offers) return;
    for (const auto& offer : offers->offerDialogs) {
      if (offer && offer->dialog && offer->dialog->IsOpenEnd()) offer->Close();
    }
  }
  HomeManager* Home() {
    HomeManager* manager = m_Headless.GetWorld().FindObjectOfType<HomeManager>();
    return manager && !manager->IsDestroying() ? manager : nullptr;
  }
  bool IsTransitionRunning() {
    return Transitions().transition && Transitions().transition->IsRunning();
  }
  // Where the first log line that contains `text` stands among all lines, or -1.
  int LinePosition(std::string_view text) {
    const std::vector<engine::LogLine> lines = m_Headless.Log().Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  bool Logged(std::string_view text) { return LinePosition(text) >= 0; }

  bool answerLoginBonus = false;
  bool answerNews = false;
  bool answerRoulette = false;
  bool answerOffers = false;
  testserver::Account account;
  platform::LocalStore m_Store{StoreOptions(m_Ui)};
  platform::LocalAdNetwork m_AdNetwork;
  platform::LocalAttribution m_Attribution;
  Orvessa::AdPresenter m_Ads{{m_AdNetwork, m_Attribution, m_Headless.GetSettings(),
                              m_Ui.GetAssets(), [] { return true; }}};
};

}  // namespace hometest
