#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/SingletonBehaviour.h"
#include "home/AtlasType.h"
#include "records/account/UserDto.h"
#include "records/home/HomeMpo.h"

class Dialog;

namespace engine {
class Animator;
class Image;
class Label;
class UIDissolve;
}  // namespace engine

namespace Orvessa {
class UserAssetsEffect;
class UserLevelView;
class VolumeText;
class TimeLimitedItemView;
class AdManager;
class PurchaseShopSaleProduct;
}  // namespace Orvessa

namespace Orvessa::Result {
class CollectionReward;
class LevelUpDialog;
}  // namespace Orvessa::Result

namespace Orvessa::Shop {
class OfferHandler;
class PiggyBankDialog;
class PiggyBankView;
class RouletteDialog;
class SaleBundleLeftTimeView;
class ShopController;
}  // namespace Orvessa::Shop

namespace Orvessa::Home {

class CollectionListDialog;
class LoginBonusDialog;
class MessageDialog;
class MyPageDialog;
class NameEditDialog;
class NewsDialog;
class PresentTab;
class StageClearDialog;
class StageInfoView;
using Shop::OfferHandler;
using Shop::PiggyBankDialog;
using Shop::PiggyBankView;
using Shop::RouletteDialog;
using Shop::SaleBundleLeftTimeView;

// The driver of the "Home" scene. Every arrival runs one start-up, Initialize: the home data
// from the server into the cache, the screen filled from the account, the store set-up, the
// end of the scene transition, then one after another everything the player sees on arrival
// (the last game's rewards, the stage progress and clear, the login bonus, roulette, message,
// news, offers, piggy bank, name and icon tutorials, review prompt); each step that opens a
// dialog waits until the player has closed it. Once the home data is in, every frame updates
// the bundle, boost and piggy-bank countdowns and the roulette icon. It also holds the scene's
// sprite cache over its five atlases, the stage progress and clear, and the debug panel.
//
// The start-up and its waits run as routines of the manager, so leaving the scene ends them.
// Lives and dies with its scene. Main thread only.
class HomeManager final : public SingletonBehaviour<HomeManager> {
public:
  // How long the start-up waits for the store set-up before it goes on without the store
  // (seconds of real time).
  static constexpr double kStoreWaitSeconds = 10.0;

  // Scene settings: the start-up's partners.
  engine::Ref<Shop::ShopController> shopController;
  engine::Ref<UserAssetsEffect> userAssetsEffect;
  engine::Ref<UserLevelView> userLevelView;
  engine::Ref<Result::LevelUpDialog> levelUpDialog;
  engine::Ref<Result::CollectionReward> collectionReward;
  engine::Ref<CollectionListDialog> collectionListDialog;
  engine::Ref<StageInfoView> stageInfoView;
  engine::Ref<LoginBonusDialog> loginBonusDialog;
  engine::Ref<Dialog> receiveDialog;
  engine::Ref<MessageDialog> messageDialog;
  engine::Ref<NewsDialog> newsDialog;
  engine::Ref<RouletteDialog> rouletteDialog;
  engine::Ref<OfferHandler> offerHandler;
  engine::Ref<PiggyBankDialog> piggyBankDialog;
  engine::Ref<PiggyBankView> piggyBankView;
  engine::Ref<NameEditDialog> nameEditDialog;
  engine::Ref<MyPageDialog> myPageDialog;

  // Scene settings: the screen.
  engine::Ref<VolumeText> bingoCoinVolumeText;
  engine::Ref<VolumeText> totalItemVolumeText;
  engine::Ref<VolumeText> coinVolumeText;
  engine::Ref<engine::Image> userIcon;
  engine::Ref<PresentTab> presentTab;
  engine::Ref<engine::GameObject> rouletteIcon;
  engine::Ref<SaleBundleLeftTimeView> specialBundleView;
  engine::Ref<SaleBundleLeftTimeView> rookieBundleView;
  engine::Ref<SaleBundleLeftTimeView> stage3BundleView;
  std::vector<engine::Ref<PurchaseShopSaleProduct>> shopSpecialBundles;
  std::vector<engine::Ref<PurchaseShopSaleProduct>> shopRookieBundles;
  std::vector<engine::Ref<PurchaseShopSaleProduct>> shopStage3Bundles;
  std::vector<engine::Ref<TimeLimitedItemView>> ticket;
  std::vector<engine::Ref<TimeLimitedItemView>> item;
  std::vector<engine::Ref<TimeLimitedItemView>> daub;
  std::shared_ptr<const engine::SpriteAtlas> gameAtlas;
  std::shared_ptr<const engine::SpriteAtlas> collectionAtlas;
  std::shared_ptr<const engine::SpriteAtlas> bgAtlas;
  std::shared_ptr<const engine::SpriteAtlas> uiAtlas;
  std::shared_ptr<const engine::SpriteAtlas> dialog;

  // Scene settings: the stage background, its progress and the stage clear.
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> backgroundDissolveImage;
  engine::Ref<engine::UIDissolve> uIDissolve;
  float dissolveUpdateTime = 1.5f;
  engine::Ref<engine::Animator> stageProgress;
  engine::Ref<StageClearDialog> stageClearDialog;
  engine::Ref<engine::Label> nextButtonText;
  engine::Ref<engine::Animator> stageChangeAnimator;
  engine::Ref<engine::Image> afterBg;
  engine::Ref<engine::Image> beforeBg;
  int afterStageClearClosedTime = 1000;

  // Scene settings: the debug panel.
  engine::Ref<engine::GameObject> debugParentObj;
  engine::Ref<engine::GameObject> debugButtons;
  engine::Ref<engine::Label> debugStageText;
  engine::Ref<engine::Label> tutorial;

  // The ad configuration that each home reply puts in force (the run's ads); may be absent.
  AdManager* adManager = nullptr;

  // State of the start-up.
  std::shared_ptr<HomeMpo> homeMpo;
  bool getDataEnd = false;
  bool stageClearPlayed = false;
  float currentDissolve = 0.0f;
  // True once a start-up of this scene has run to its end (tests and the program's script).
  bool IsStartUpDone() const { return m_IsStartUpDone; }

  // The start-up sequence.
  engine::Task<> Initialize();
  engine::Task<> PlayGameRewardEffect();
  engine::Task<> ReceiveLoginBonus();
  engine::Task<> ReceiveMessage();
  engine::Task<> ShowNews();
  engine::Task<> OpenOfferDialog();
  engine::Task<> OpenPiggyBankDialog();
  engine::Task<> UpdatePiggyBankData();
  void ShowInAppReview();

  // The screen fill and the sprite cache.
  void InitializeUI();
  engine::SpritePtr GetSprite(AtlasType atlasType, std::string_view name);
  engine::SpritePtr GetSprite(const engine::SpriteAtlas* atlas, std::string_view name);
  engine::SpritePtr GetIconRareSprite(int iconNum);

  // The stage background, its progress and the stage clear.
  static float DissolveValue(const UserDto& userDto);
  void SetBGProgress(const UserDto& userDto);
  engine::Task<> PlayUpdateBgProgress(std::shared_ptr<UserDto> userDto);
  engine::Task<> PlayStageClear();
  engine::Task<> StageClearEffect();
  void TapNextStageEffect();
  engine::Task<> InitializeStageInfoAfterWait(int waitTime);

  // The debug panel.
  void ShowDebug();
  void SwitchDebug();
  void Tutorial();
  void DebugStageClear();
  void DebugLoginBonus();

protected:
  bool DontDestroy() const override { return false; }
  void OnCreate() override;
  void OnEnable() override;
  void Update() override;

private:
  engine::Task<> LoadHomeData();
  engine::Task<> PlayAfterGamePanels();
  engine::Task<> WaitForStore();
  engine::Task<> RunNextStageEffect();
  engine::Task<> DebugStageClearFlow(int stageNumber);
  engine::Task<> DebugLoginBonusFlow();
  void UpdateTimers();
  bool IsIconTutorialDue() const;
  void StartInitialize();

  std::map<std::string, engine::SpritePtr, std::less<>> atlasDictionary;
  bool m_IsCreated = false;
  bool m_HasStartedInitialize = false;
  bool m_IsStartUpDone = false;
  bool m_IsPiggyBankResetRunning = false;
  bool m_IsNextStageEffectRunning = false;
};

}  // namespace Orvessa::Home
