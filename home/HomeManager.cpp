/*
 * Runs the home screen's start-up as one long coroutine. Initialize loads the account and master
 * data into GameData, fills the screen, lifts the transition and then plays its steps one after
 * another: game rewards, panels, stage clear, login bonus, messages, news, offers and tutorials.
 * Steps that open a dialog wait for it to close before the next begins. Many of them compare the
 * record kept in HandOver from before the game with the fresh one in GameData, so the hand-over is
 * cleared only at the very end.
 */
#include "home/HomeManager.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "foundation/widgets/UserLevelView.h"
#include "game/GameManager.h"
#include "game/ResultDataUtility.h"
#include "game/result/CollectionReward.h"
#include "game/result/LevelUpDialog.h"
#include "home/HandOver.h"
#include "home/HomeWaits.h"
#include "home/collection/CollectionListDialog.h"
#include "home/loginbonus/LoginBonusDialog.h"
#include "home/mypage/MyPageDialog.h"
#include "home/mypage/NameEditDialog.h"
#include "home/news/MessageDialog.h"
#include "home/news/NewsDialog.h"
#include "home/stage/StageInfoView.h"
#include "server/ErrorManager.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "services/InAppReviewController.h"
#include "services/PlatformServices.h"
#include "services/ads/AdManager.h"
#include "services/effects/UserAssetsEffect.h"
#include "shop/ShopController.h"
#include "shop/offers/OfferHandler.h"
#include "shop/offers/PurchaseShopSaleProduct.h"
#include "shop/piggybank/PiggyBankDialog.h"
#include "shop/piggybank/PiggyBankView.h"
#include "shop/roulette/RouletteDialog.h"

namespace Orvessa::Home {
namespace {

// Without platform services the event is dropped silently.
void SendAnalytics(std::string_view name) {
  if (PlatformServices* services = PlatformServices::Current())
    services->Firebase.Analytics.SendEvent(name);
}

int Sum(const std::vector<std::int32_t>& values) {
  return std::accumulate(values.begin(), values.end(), 0);
}

// The transition that brought the player here is lifted once the screen is filled.
engine::Task<> CloseTransition() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    co_await transitions->CloseTransition();
  }
}

}  // namespace

void HomeManager::OnCreate() { m_IsCreated = true; }

// The start-up begins as soon as the manager is live; a routine cannot start before.
void HomeManager::OnEnable() {
  // Enabling can happen before creation or more than once; the two flags let only the first enable
  // after OnCreate start the routine.
  if (!m_IsCreated || m_HasStartedInitialize) return;
  m_HasStartedInitialize = true;
  StartInitialize();
}

void HomeManager::StartInitialize() { StartRoutine(Initialize()); }

engine::Task<> HomeManager::Initialize() {
  m_IsStartUpDone = false;
  stageClearPlayed = false;  // a second run (debug) plays its own stage clear
  SoundManager::PlayBgm("bgm_1");
  if (Shop::ShopController* shop = shopController.Get()) shop->Initialize();
  // Puts the time scale back to normal, whatever the previous scene left it at.
  engine::Engine::Current().GetTime().SetTimeScale(1.0f);
  if (GameManager::IsTutorial()) {
    SendAnalytics("tutorial_returnHome");
    SaveData::SetSkillAutoUseModeSave(true);
  }

  // A failed load throws out of here, which ends the whole start-up: none of the steps below run
  // and the hand-over stays as it was.
  co_await LoadHomeData();
  getDataEnd = true;
  InitializeUI();

  // The store wait comes before the transition is lifted, so the player does not see the screen
  // until the store is ready, has failed or has timed out.
  co_await WaitForStore();
  co_await CloseTransition();

  // Runs beside the start-up, as it may wait for a long time. The flag keeps a repeated start-up
  // from adding a second waiter that would reset the bank again.
  if (!m_IsPiggyBankResetRunning) StartRoutine(UpdatePiggyBankData());
  co_await PlayGameRewardEffect();
  co_await PlayAfterGamePanels();
  if (GameManager::IsTutorial()) {
    SendAnalytics("tutorial_get_collection");
    HandOver::SetTutorialProgress(8);
  }

  if (stageInfoView) stageInfoView->UpdateMeter();
  co_await PlayUpdateBgProgress(GameData::UserDto());
  co_await PlayStageClear();

  co_await ReceiveLoginBonus();
  // Uses the flag from the home reply, so the roulette follows a bonus that was due even if the
  // player closed it without receiving.
  if (homeMpo->loginBonusDto && homeMpo->loginBonusDto->canReceive) {
    OfferHandler::SetHomePopUpOfferRate(100);
    if (RouletteDialog* roulette = rouletteDialog.Get()) {
      roulette->Open();
      co_await HomeWaits::UntilShownAndCloseEnded(roulette->dialog);
    }
  }
  co_await ReceiveMessage();
  co_await ShowNews();
  co_await OpenOfferDialog();
  co_await OpenPiggyBankDialog();

  if (GameManager::IsTutorial() && SaveData::NameTutorialOnOff()) {
    if (NameEditDialog* nameEdit = nameEditDialog.Get()) {
      nameEdit->Open();
      co_await HomeWaits::UntilShownAndCloseEnded(nameEdit->dialog);
    }
  }

  if (IsIconTutorialDue()) {
    if (MyPageDialog* myPage = myPageDialog.Get()) {
      myPage->TutorialOpen();
      co_await HomeWaits::UntilShownAndCloseEnded(myPage->dialog);
    }
  }

  ShowInAppReview();
  ShowDebug();
  if (GameManager::IsTutorial()) HandOver::SetTutorialProgress(9);
  m_IsStartUpDone = true;
  // The counters and the stage meter as the screen shows them.
  std::string stage;
  if (StageInfoView* view = stageInfoView.Get()) {
    if (view->stageText) stage += ", " + view->stageText->Text();
    if (view->collectionRateText) stage += " " + view->collectionRateText->Text();
  }
  engine::Log::Info("Home: start-up done (bingo coins " +
                    std::to_string(GameData::UserDto()->GetTotalTicket()) + ", coins " +
                    std::to_string(GameData::UserDto()->coin) + ", exp " +
                    std::to_string(GameData::UserDto()->current_exp) + ", level " +
                    std::to_string(GameData::UserDto()->level) + stage + ")");
  // Must stay last: the piggy bank and icon tutorial steps still read the earlier account record,
  // and the tutorial checks above need the flag that this resets.
  HandOver::Clear();
}

engine::Task<> HomeManager::LoadHomeData() {
  wire::Ptr<HomeMpo> reply;
  std::exception_ptr failure;
  try {
    reply = co_await OrvessaController::LoadHome(SaveData::GenerateId());
    if (!reply->userDto) throw std::runtime_error("the home reply carries no account record");
  } catch (...) {
    // Only stored here, because a coroutine cannot co_await inside a catch handler and the
    // handling below awaits the transition.
    failure = std::current_exception();
  }
  if (failure) {
    // Cancellation and maintenance go straight to the caller, without the retry dialog.
    if (engine::Holds<engine::TaskCanceled>(failure) || ServerCall::IsMaintenance(failure)) {
      std::rethrow_exception(failure);
    }
    // The account of the login (or of an earlier arrival) stays behind the error dialog.
    if (GameData::UserDto()->generate_id) InitializeUI();
    // Lifted before the error dialog opens; the normal path lifts it in Initialize, which is not
    // reached after a failure.
    co_await CloseTransition();
    if (ErrorManager* errors = ErrorManager::Instance()) {
      errors->Open(ErrorManager::Reason::CommunicationFailure, RetryAction());
    }
    // Ends Initialize even though the dialog is open; going on would use a home reply that never
    // came.
    std::rethrow_exception(failure);
  }

  // Stored only after a complete reply, so a failed load leaves the earlier data in place.
  // GameData is filled before InitializeUI and the later steps read it.
  homeMpo = reply;
  GameData::SetUserDto(reply->userDto);
  GameData::MstStageList() = reply->mstStageDtos;
  GameData::NewsList() = reply->newsDtos;
  GameData::PresentList() = reply->presentDtos;
  GameData::MstLevelList() = reply->mst_level;
  GameData::MstGetCoinDtoList() = reply->mst_get_coin;
  GameData::MstGetExpDtoList() = reply->mst_get_exp;
  GameData::NotificationList() = reply->mst_push_notification;
  GameData::MstCoinExchangeList() = reply->mst_coinExchangeDtos;
  GameData::NextBankResetDateTime() = reply->next_bank_reset_datetime;
  GameData::BankLimit() = reply->bank_limit;
  GameData::MstSaleItemDtoList() = reply->saleDtos;
  GameData::MstRouletteDtoList() = reply->rouletteDataMpos;
  GameData::FreeRouletteLimit() = reply->free_roulette_limit;
  GameData::PaidRouletteSellLimit() = reply->paid_roulette_sell_limit;
  GameData::UnlimitedItemList() = reply->mst_unlimitedItem;
  GameData::PurchasedSaleItemDtos() = reply->purchasedSaleItemDtos;
  if (adManager) adManager->SetAd(reply->adMpo);
}

// The store set-up may fail or never answer; the home screen needs it only for the buy
// buttons, which stay disabled, so the start-up goes on after a while without it.
engine::Task<> HomeManager::WaitForStore() {
  const engine::Ref<Shop::ShopController> shop = shopController;
  if (!shop) co_return;
  // Real time is unaffected by the time scale, so the limit holds even if the game time is slowed
  // or stopped.
  const double start = engine::Engine::Current().GetTime().RealTimeSinceStartup();
  bool timedOut = false;
  // The condition holds timedOut by reference, which works because the variable lives in this
  // coroutine's frame until the wait ends.
  co_await engine::WaitUntil([shop, start, &timedOut] {
    const Shop::ShopController* live = shop.Get();
    // If the shop object goes away the whole start-up is cancelled, so the shop is known to exist
    // after the wait.
    if (!live) throw engine::TaskCanceled();
    if (live->Initialized() || live->IsSetupFailed()) return true;
    timedOut =
        engine::Engine::Current().GetTime().RealTimeSinceStartup() - start >= kStoreWaitSeconds;
    return timedOut;
  });
  if (!shop->Initialized()) {
    engine::Log::Warning(timedOut
                             ? "Home: the store set-up did not answer; going on without the store"
                             : "Home: the store set-up failed; going on without the store");
  }
}

engine::Task<> HomeManager::PlayGameRewardEffect() {
  const std::shared_ptr<ResultDataUtility> result = HandOver::ResultData();
  // Both fields are needed, so arriving without a finished game plays nothing.
  if (!HandOver::PreUserDto() || !result) co_return;
  UserAssetsEffect* effect = userAssetsEffect.Get();
  if (!effect) co_return;
  // A gain of 0 or less plays nothing.
  if (const int tickets = result->GetTotalRankTicket(); tickets > 0)
    co_await effect->PlayBingoCoinGetEffect(tickets);
  if (const int coins = result->GetGamePlayCoin(); coins > 0)
    co_await effect->PlayCoinGetEffect(coins);
}

// The level meter rolls to the new account, then the level-up panel (when the level rose), the
// collection reward and the fly-in of new pieces, each closed by the player before the next.
engine::Task<> HomeManager::PlayAfterGamePanels() {
  // Copies of the shared pointers keep both records alive across the waits below.
  const std::shared_ptr<UserDto> preUser = HandOver::PreUserDto();
  const std::shared_ptr<ResultDataUtility> result = HandOver::ResultData();
  if (!preUser) co_return;
  if (UserLevelView* level = userLevelView.Get())
    co_await level->UpdateVolume(preUser, GameData::UserDto(), 0.5f);
  // With no game result an empty reward stands in, so the panels below still get an object to
  // show.
  const std::shared_ptr<ResultRewardDto> reward =
      result ? result->RewardDtoPtr() : std::make_shared<ResultRewardDto>();
  // Compares the level before the game with the newly loaded one: 4 to 5 opens the panel, 5 to 5
  // skips it.
  if (preUser->level < GameData::UserDto()->level) {
    if (Result::LevelUpDialog* levelUp = levelUpDialog.Get()) {
      levelUp->Show(*reward, *preUser);
      // The wait holds a checked reference, not the raw pointer, since the dialog may be destroyed
      // between frames; that cancels the start-up.
      const engine::Ref<Result::LevelUpDialog> watched(*levelUp);
      co_await engine::WaitUntil([watched] {
        if (!watched) throw engine::TaskCanceled();
        return watched->End();
      });
    }
  }
  Result::CollectionReward* panel = collectionReward.Get();
  if (!panel) co_return;
  co_await panel->Show(reward);
  const engine::Ref<Result::CollectionReward> watched(*panel);
  co_await engine::WaitUntil([watched] {
    if (!watched) throw engine::TaskCanceled();
    return watched->End();
  });
  // Read after the panel has ended; an empty list of new pieces skips the collection dialog.
  if (!watched->NewCollectionIdList().empty()) {
    if (CollectionListDialog* list = collectionListDialog.Get()) {
      list->PlayGetCollection(watched->NewCollectionIdList());
      co_await HomeWaits::UntilShownAndCloseEnded(list->dialog);
    }
  }
}

engine::Task<> HomeManager::ReceiveLoginBonus() {
  const std::shared_ptr<LoginBonusDto> dto = homeMpo ? homeMpo->loginBonusDto : nullptr;
  if (!dto || !dto->canReceive) co_return;
  // Checked before the dialog opens, as the row is indexed by bonusIndex further down. A missing
  // row skips the bonus and the start-up goes on.
  if (!LoginBonusDialog::HasTodaysRow(*dto)) {
    engine::Log::Error("Home: the login bonus has no row for day " +
                       std::to_string(dto->bonusIndex));
    co_return;
  }
  const engine::Ref<LoginBonusDialog> bonus = loginBonusDialog;
  if (!bonus) co_return;
  bonus->Open(dto);
  // Nothing is received until the received pop-up has been shown and closed; closing the bonus
  // without receiving ends the step.
  const engine::Ref<Dialog> received = receiveDialog;
  // Waits first for the bonus to become active; otherwise the next wait could take a dialog that
  // has not appeared yet for one already closed.
  co_await engine::WaitUntil([bonus] { return !bonus || bonus->IsActive(); });
  co_await engine::WaitUntil([bonus, received] {
    if (!bonus) throw engine::TaskCanceled();
    return (received && received->IsActive()) || !bonus->IsActive();
  });
  // The wait above ends in two ways; without the received pop-up the player closed the bonus, so
  // no count is raised and no effect plays.
  if (!received || !received->IsActive()) co_return;
  co_await HomeWaits::UntilShownAndHidden(received);
  SaveData::SetCoinUseInductionCount(SaveData::CoinUseInductionCount() + 1);
  const MstLoginBonusDto& row = *(*dto->mstBonusList)[static_cast<size_t>(dto->bonusIndex)];
  // The counters rise by what the server granted: doubled after a watched video.
  const int times = bonus ? bonus->ReceivedTimes() : 1;
  UserAssetsEffect* effect = userAssetsEffect.Get();
  if (!effect) co_return;
  if (row.ticket > 0) co_await effect->PlayBingoCoinGetEffect(row.ticket * times);
  // Adds up the item counts of the row: a list of 1, 0, 2 with a doubled bonus shows 3 * 2 = 6
  // items. A missing list counts as 0.
  const int items = row.free_item_list ? Sum(*row.free_item_list) : 0;
  if (items > 0) co_await effect->PlayItemGetEffect(items * times);
}

engine::Task<> HomeManager::ReceiveMessage() {
  if (!homeMpo || !homeMpo->messageDto) co_return;
  MessageDialog* message = messageDialog.Get();
  if (!message) co_return;
  message->Open(homeMpo->messageDto);
  co_await HomeWaits::UntilShownAndHidden(message->dialog);
}

engine::Task<> HomeManager::ShowNews() {
  const std::optional<std::int32_t> newest = NewsDialog::NewestNumber(GameData::NewsList());
  // Opens only for news newer than the last number saved: newest 12 with 12 saved stays closed, 13
  // opens.
  if (!newest || *newest <= SaveData::LastNewsId()) co_return;
  NewsDialog* dialogOfNews = newsDialog.Get();
  if (!dialogOfNews) co_return;
  dialogOfNews->Open();
  co_await HomeWaits::UntilShownAndHidden(dialogOfNews->dialog);
}

engine::Task<> HomeManager::OpenOfferDialog() {
  OfferHandler* offers = offerHandler.Get();
  if (!offers) co_return;
  // This offer depends on the stage clear having played in this run, which is why Initialize
  // resets the flag at its start.
  if (stageClearPlayed) co_await offers->OpenStage3ClearBundleOfferDiaog();
  co_await offers->OpenStarterAndRookieOfferDialog();
}

engine::Task<> HomeManager::OpenPiggyBankDialog() {
  const std::shared_ptr<UserDto> preUser = HandOver::PreUserDto();
  const int limit = GameData::BankLimit();
  // Opens only when the bank became full between the two records. With a limit of 100, going from
  // 80 to 100 opens it; 100 before the game does not, so a full bank is not announced after every
  // game.
  if (!preUser || GameData::UserDto()->bank_volume < limit || preUser->bank_volume >= limit)
    co_return;
  PiggyBankDialog* bank = piggyBankDialog.Get();
  if (!bank) co_return;
  bank->Open();
  co_await HomeWaits::UntilShownAndHidden(bank->dialog);
}

// The icon tutorial follows the first piece won on stage 1 while the icon is still the first one.
bool HomeManager::IsIconTutorialDue() const {
  const std::shared_ptr<UserDto> preUser = HandOver::PreUserDto();
  if (!SaveData::IconTutotrialOnOff() || !preUser || preUser->current_stage != 1) return false;
  const UserDto& user = *GameData::UserDto();
  // Needs the step from exactly one piece to two or more, so later games on stage 1 do not bring
  // the tutorial up again.
  return StageInfoView::CollectedCount(*preUser) == 1 && StageInfoView::CollectedCount(user) >= 2 &&
         user.icon.value_or("") == "1_1";
}

engine::Task<> HomeManager::UpdatePiggyBankData() {
  m_IsPiggyBankResetRunning = true;
  const engine::Ref<PiggyBankView> view = piggyBankView;
  co_await engine::WaitUntil([view] {
    const PiggyBankView* live = view.Get();
    if (!live) throw engine::TaskCanceled();
    // Polls the view until it reports the reset as due, which may be long after the start-up has
    // finished.
    return live->NeedUpdatePiggyBankData();
  });
  // Counts on from the previous reset date, not from the current time, so a late reset does not
  // shift the weekly rhythm.
  GameData::NextBankResetDateTime() =
      GameData::NextBankResetDateTime().Date().AddDays(7).AddHours(9);
  GameData::UserDto()->bank_volume = 0;
  // The view and the dialog are refreshed after the volume is zeroed, and each only if it still
  // exists.
  if (PiggyBankView* live = view.Get()) live->Set();
  if (PiggyBankDialog* bank = piggyBankDialog.Get()) bank->SetPiggyBankStatus();
}

void HomeManager::ShowInAppReview() {
  if (!InAppReviewController::IsReviewDue(SaveData::PlayCount())) return;
  // Started as its own routine, so the start-up does not wait for the review flow.
  if (PlatformServices* services = PlatformServices::Current())
    StartRoutine(services->LaunchReviewFlow());
}

}  // namespace Orvessa::Home
