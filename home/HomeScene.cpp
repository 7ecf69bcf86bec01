/*
 * Builds the Home scene's object tree in code and stores references to its parts in the fields of
 * the HomeManager on the canvas, which then drives them. Build calls the builders in a fixed
 * order: each takes the objects made before it, and on the canvas a later sibling draws over an
 * earlier one, so moving a call can change both the wiring and the stacking. Child names are part
 * of the wiring too, since some builders find earlier objects with FindChild. Where two parts need
 * each other, the link is set after both exist.
 */
#include "home/HomeScene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEffects.h"
#include "foundation/dialog/AppQuitDialog.h"
#include "foundation/dialog/TapToClose.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/AppQuitDialogObject.h"
#include "foundation/scenes/Palette.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/screen/ScreenFitting.h"
#include "foundation/widgets/RewardWidgets.h"
#include "foundation/widgets/UserLevelView.h"
#include "foundation/widgets/VolumeText.h"
#include "game/result/AfterGamePanels.h"
#include "game/result/CollectionReward.h"
#include "game/result/LevelUpDialog.h"
#include "home/HomeAtlases.h"
#include "home/HomeManager.h"
#include "home/HomeWidgets.h"
#include "home/collection/CollectionListDialog.h"
#include "home/collection/CollectionObjects.h"
#include "home/effects/GainEffectObjects.h"
#include "home/effects/ReceiveDialog.h"
#include "home/loginbonus/LoginBonusObjects.h"
#include "home/mypage/MyPageObjects.h"
#include "home/news/NewsObjects.h"
#include "home/ready/BingoReadyButton.h"
#include "home/ready/ReadyDialog.h"
#include "home/settings/SettingsObjects.h"
#include "home/stage/StageClearDialog.h"
#include "home/stage/StageInfoView.h"
#include "home/stage/StageList.h"
#include "services/ads/AdPresenter.h"
#include "services/ads/AdRewardGUIController.h"
#include "services/ads/BingoCoinAdButton.h"
#include "services/effects/UserAssetsEffect.h"
#include "shop/ShopController.h"
#include "shop/ShopDialog.h"
#include "shop/offers/OfferDialog.h"
#include "shop/offers/OfferHandler.h"
#include "shop/offers/PurchaseShopSaleProduct.h"
#include "shop/offers/SaleBundleLeftTimeView.h"
#include "shop/piggybank/PiggyBankDialog.h"
#include "shop/piggybank/PiggyBankView.h"
#include "shop/roulette/RouletteDialog.h"

namespace Orvessa::Home::HomeScene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
using engine::Vector2;

namespace Palette = SceneBuilding::Palette;
constexpr Color kInk = Palette::Ink;
// With an alpha of 0.85, the bars let the stage picture behind them show through a little.
constexpr Color kBar{0.10f, 0.14f, 0.30f, 0.85f};
constexpr Color kPlate = Palette::Panel;
constexpr Color kPlay{0.93f, 0.42f, 0.18f, 1.0f};
constexpr Color kPositive = Palette::Positive;
constexpr Color kNegative = Palette::Negative;
constexpr Color kBadge = Palette::Badge;
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1.0f};

// A label that shows a localisation key and follows the language.
engine::Label& MakeText(std::string name, GameObject& parent, const RectLayout& layout,
                        std::string key, float fontSize, const Color& color) {
  return SceneBuilding::MakeLabel(parent, std::move(name), layout,
                                  {.key = std::move(key), .fontSize = fontSize, .color = color});
}

// The caption is given as a localisation key, not as text. Buttons whose caption is a fixed sign,
// a debug word or set later by a component call SceneBuilding::MakeButton directly instead.
engine::Button& MakeKeyButton(std::string name, GameObject& parent, const RectLayout& layout,
                              const Color& color, std::string key, float fontSize) {
  return SceneBuilding::MakeButton(parent, std::move(name), layout,
                                   {.key = std::move(key), .color = color, .fontSize = fontSize});
}

// A button that runs an operation of a component while it lives.
template <class T>
engine::Button& Bind(engine::Button& button, T& target, void (T::*operation)()) {
  button.OnClick().AddListener(SceneBuilding::Bind(target, operation));
  return button;
}

void AddCloseButton(const SceneBuilding::DialogParts& parts, const RectLayout& layout) {
  SceneBuilding::MakeCloseButton(parts, layout);
}

using HomeWidgets::MakeMeter;

// An animation of one state that plays once in `seconds`, for the stage effects.
std::shared_ptr<const engine::AnimatorController> OneShot(std::string name, float seconds) {
  // The clip gets a name and a length but no motion, so what the controller contributes is a
  // duration: 1.5 seconds for the stage change and 1 second for the stage progress. Its single
  // state is called "Play", and the same name is passed again as the last argument, so the two
  // strings must stay equal.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  return std::make_shared<const engine::AnimatorController>(
      name, std::vector<engine::AnimatorState>{{"Play", clip, 1.0f}}, "Play");
}

// The component goes on the box, while its label is a child reached through counter.text. The
// box's name matters beyond this function: BuildShopButtons looks the three counters up by name to
// hang a "+" on each.
VolumeText& MakeCounter(GameObject& parent, std::string name, VolumeText::Type type, float x,
                        std::string_view iconName, HomeManager& manager) {
  // The box is 220 wide, and the icon takes 6 to 58 of it. The label is stretched with 116 taken
  // off its width and shifted by 2, so it is 104 wide and runs from 60 to 164, which is where the
  // 52-wide "+" begins, 4 from the right end. Changing one of these sizes means changing the
  // others.
  GameObject& box = SceneBuilding::MakeElement(parent, std::move(name),
                                               {{0, 1}, {0, 1}, {0, 1}, {x, -20}, {220, 64}});
  SceneBuilding::AddImage(box, kBar);
  GameObject& icon =
      SceneBuilding::MakeElement(box, "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {52, 52}});
  SceneBuilding::AddImage(icon, Color::White())
      .SetSprite(manager.GetSprite(AtlasType::UI, iconName));
  // The value between the icon and the shop's "+" at the right end.
  engine::Label& value =
      SceneBuilding::MakeLabel(box, "Volume", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {2, 0}, {-116, 0}},
                               {.text = "0", .fontSize = 30, .color = Color::White()});
  auto& counter = box.AddComponent<VolumeText>();
  counter.type = type;
  counter.text = &value;
  return counter;
}

// Stacks the full-screen pictures from back to front: the stage background, the overlay that
// carries the dissolve, and the stage change. Build calls this before it makes the safe area, so
// the home screen's controls draw over all of them.
void BuildBackground(GameObject& canvas, HomeManager& manager) {
  GameObject& background = SceneBuilding::MakeElement(canvas, "Background", RectLayout::Stretch());
  manager.backgroundImage = &SceneBuilding::AddImage(background, Color::White());
  GameObject& overlay =
      SceneBuilding::MakeElement(canvas, "BackgroundDissolve", RectLayout::Stretch());
  manager.backgroundDissolveImage = &SceneBuilding::AddImage(overlay, Color::White());
  // The dissolve is a component of the overlay's own object, next to that object's image, so the
  // plain background underneath stays a separate picture.
  manager.uIDissolve = &overlay.AddComponent<engine::UIDissolve>();

  // The change to the next stage: the new stage's grey picture over the cleared one's.
  GameObject& change = SceneBuilding::MakeElement(canvas, "StageChange", RectLayout::Stretch());
  GameObject& before = SceneBuilding::MakeElement(change, "BeforeBg", RectLayout::Stretch());
  manager.beforeBg = &SceneBuilding::AddImage(before, Color::White());
  // Made after BeforeBg so that it lies on top of it; swapping the two would hide the new stage's
  // picture behind the cleared one's.
  GameObject& after = SceneBuilding::MakeElement(change, "AfterBg", RectLayout::Stretch());
  manager.afterBg = &SceneBuilding::AddImage(after, Color::White());
  auto& changeAnimator = change.AddComponent<engine::Animator>();
  changeAnimator.SetController(OneShot("StageChange", 1.5f));
  manager.stageChangeAnimator = &changeAnimator;
  // Both pictures of the change fill the screen, so the object starts switched off; left on, it
  // would cover the background and its dissolve from the start.
  change.SetActive(false);
}

// Fills the manager's three counters, the user icon, the level view and the boost lists. Build
// dereferences the three counters soon afterwards, so this has to run before the gain effects are
// built. "TopBar" is also a lookup name, used by BuildShopButtons.
void BuildTopBar(GameObject& safeArea, HomeManager& manager) {
  GameObject& bar =
      SceneBuilding::MakeElement(safeArea, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 220}});
  manager.bingoCoinVolumeText =
      &MakeCounter(bar, "BingoCoin", VolumeText::Type::BingoCoin, 10, "icon_bingocoin", manager);
  manager.totalItemVolumeText =
      &MakeCounter(bar, "Item", VolumeText::Type::Item, 250, "icon_skill", manager);
  manager.coinVolumeText =
      &MakeCounter(bar, "Coin", VolumeText::Type::Coin, 490, "icon_coin", manager);

  // The plate starts 100 below the bar's top, clear of the counters, which end at 84 (20 of margin
  // plus 64 of height), and it ends at 200 of the bar's 220.
  GameObject& player =
      SceneBuilding::MakeElement(bar, "Player", {{0, 1}, {0, 1}, {0, 1}, {10, -100}, {460, 100}});
  SceneBuilding::AddImage(player, kBar);
  GameObject& icon = SceneBuilding::MakeElement(
      player, "UserIcon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {84, 84}});
  manager.userIcon = &SceneBuilding::AddImage(icon, Color::White());
  auto& level = player.AddComponent<UserLevelView>();
  level.levelNumText =
      &SceneBuilding::MakeLabel(player, "Level", {{0, 1}, {0, 1}, {0, 1}, {104, -6}, {120, 44}},
                                {.text = "1", .fontSize = 34, .color = kGold});
  level.expNumText =
      &SceneBuilding::MakeLabel(player, "Exp", {{0, 1}, {0, 1}, {0, 1}, {224, -6}, {230, 44}},
                                {.fontSize = 24, .color = Color::White()});
  level.meterFillImage =
      &MakeMeter(player, "ExpMeter", {{0, 0}, {0, 0}, {0, 0}, {104, 12}, {340, 18}});
  manager.userLevelView = &level;

  // The boost badges: unlimited bingo coins, unlimited items, daub alert.
  const char* boostNames[] = {"TicketBoost", "ItemBoost", "DaubBoost"};
  const char* boostIcons[] = {"icon_bingocoin_unlimited", "icon_skill_unlimited",
                              "icon_daub_alert"};
  // The three arrays run in parallel: index i must mean the same boost in the names, the icons and
  // the manager's lists. Reordering one alone would put, say, the item badge's view into the daub
  // list.
  std::vector<engine::Ref<TimeLimitedItemView>>* boostLists[] = {&manager.ticket, &manager.item,
                                                                 &manager.daub};
  for (int i = 0; i < 3; ++i) {
    // Badges are placed from the right edge and keep their left-to-right order: i = 0 gives -10 -
    // 82 * 2 = -174, i = 1 gives -92 and i = 2 gives -10. At 76 wide they leave gaps of 6.
    GameObject& badge = SceneBuilding::MakeElement(
        bar, boostNames[i], {{1, 1}, {1, 1}, {1, 1}, {-10.0f - 82.0f * (2 - i), -100}, {76, 100}});
    // The group sits on the badge itself, above both the On and the Off child, so it covers the
    // whole badge whichever of the two is showing.
    auto& group = badge.AddComponent<engine::CanvasGroup>();
    GameObject& on = SceneBuilding::MakeElement(badge, "On", RectLayout::Stretch());
    GameObject& boostIcon =
        SceneBuilding::MakeElement(on, "Icon", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {64, 64}});
    SceneBuilding::AddImage(boostIcon, Color::White())
        .SetSprite(manager.GetSprite(AtlasType::UI, boostIcons[i]));
    engine::Label& timer =
        SceneBuilding::MakeLabel(on, "Timer", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}},
                                 {.fontSize = 20, .color = Color::White()});
    // Off is made after On and so lies over it. Both are left active here; the view receives the
    // pair as parentObj and deactiveObj, along with the group and the timer.
    GameObject& off = SceneBuilding::MakeElement(badge, "Off", RectLayout::Stretch());
    SceneBuilding::AddImage(off, kNegative);
    auto& view = badge.AddComponent<TimeLimitedItemView>();
    view.timer = &timer;
    view.parentObj = &on;
    view.deactiveObj = &off;
    view.canvasGroup = &group;
    boostLists[i]->push_back(&view);
  }
}

// The collection list is a parameter because the plate's view keeps a reference to it for its
// click, so Build has to create that dialog before this plate.
void BuildStageInfo(GameObject& safeArea, HomeManager& manager, CollectionListDialog& collection) {
  GameObject& plate =
      SceneBuilding::MakeElement(safeArea, "StageInfo", RectLayout::Centred({0, 300}, {520, 130}));
  SceneBuilding::AddImage(plate, kBar);
  auto& info = plate.AddComponent<StageInfoView>();
  info.stageText =
      &SceneBuilding::MakeLabel(plate, "StageText", RectLayout::Centred({0, 30}, {500, 56}),
                                {.fontSize = 40, .color = kGold});
  info.collectionRateText =
      &SceneBuilding::MakeLabel(plate, "CollectionRate", RectLayout::Centred({190, -30}, {120, 40}),
                                {.fontSize = 28, .color = Color::White()});
  info.collectionMeterFillImage =
      &MakeMeter(plate, "CollectionMeter", RectLayout::Centred({-60, -30}, {340, 22}));
  info.collectionListDialog = &collection;
  // The button is on the plate itself, not on a child, so the plate as a whole is the control that
  // leads to StageInfoView::OnClick.
  auto& button = plate.AddComponent<engine::Button>();
  Bind(button, info, &StageInfoView::OnClick);
  manager.stageInfoView = &info;

  // A banner just above the stage plate. It spans 360 to 420 while the plate ends at 365, so the
  // two overlap by 5 and the banner, made later, is the one on top.
  GameObject& progress = SceneBuilding::MakeElement(safeArea, "StageProgress",
                                                    RectLayout::Centred({0, 390}, {360, 60}));
  MakeText("Text", progress, RectLayout::Stretch(), "home_stage_progress", 34, kGold);
  auto& animator = progress.AddComponent<engine::Animator>();
  animator.SetController(OneShot("StageProgress", 1.0f));
  manager.stageProgress = &animator;
  // The animator is on the object being switched off here, so whoever plays the progress through
  // manager.stageProgress also has to activate that object for the text to appear.
  progress.SetActive(false);
}

// The badge object stays active and carries the view; only its child "Sale", which holds
// everything visible, is switched off. The view can therefore still be updated while the bundle is
// hidden and can bring it up through saleObj. Hiding the badge itself would switch the view off
// with it.
SaleBundleLeftTimeView& MakeBundleBadge(GameObject& parent, std::string name, float y,
                                        std::string_view key) {
  GameObject& badge = SceneBuilding::MakeElement(
      parent, std::move(name), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, y}, {150, 90}});
  GameObject& sale = SceneBuilding::MakeElement(badge, "Sale", RectLayout::Stretch());
  SceneBuilding::AddImage(sale, kBadge);
  MakeText("Name", sale, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {0, 40}}, std::string(key), 22,
           Color::White());
  auto& view = badge.AddComponent<SaleBundleLeftTimeView>();
  view.timerText =
      &SceneBuilding::MakeLabel(sale, "Timer", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 36}},
                                {.fontSize = 24, .color = Color::White()});
  view.saleObj = &sale;
  sale.SetActive(false);
  return view;
}

// Leaves behind two things BuildShopFeatures relies on: manager.piggyBankView and
// manager.rouletteIcon. The icons are plain pictures at this point; they become buttons there,
// once the dialogs they open exist.
void BuildSideBadges(GameObject& safeArea, HomeManager& manager) {
  manager.specialBundleView =
      &MakeBundleBadge(safeArea, "SpecialBundle", 200, "home_special_bundle");
  manager.rookieBundleView = &MakeBundleBadge(safeArea, "RookieBundle", 100, "home_rookie_bundle");
  manager.stage3BundleView = &MakeBundleBadge(safeArea, "Stage3Bundle", 0, "home_stage3_bundle");

  // The bank and the roulette icon hang from the left edge, opposite the bundle badges on the
  // right. The three badges step down by 100 (200, 100, 0) at a height of 90, which leaves 10
  // between them.
  GameObject& bank = SceneBuilding::MakeElement(
      safeArea, "PiggyBank", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 100}, {150, 110}});
  SceneBuilding::AddImage(bank, kPlate);
  MakeText("Name", bank, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {0, 40}}, "home_piggy_bank", 24,
           kInk);
  auto& bankView = bank.AddComponent<PiggyBankView>();
  // A translucent gold sheet over the whole bank. The timer label is created after it, so the time
  // stays on top of the sheet instead of being tinted by it.
  GameObject& full = SceneBuilding::MakeElement(bank, "FullEffect", RectLayout::Stretch());
  SceneBuilding::AddImage(full, {1.0f, 0.84f, 0.25f, 0.45f});
  full.SetActive(false);
  bankView.uIParticle = &full;
  bankView.timerTexts.push_back(
      &SceneBuilding::MakeLabel(bank, "Timer", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 36}},
                                {.fontSize = 24, .color = kInk}));
  manager.piggyBankView = &bankView;

  GameObject& roulette = SceneBuilding::MakeElement(
      safeArea, "RouletteIcon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, -20}, {150, 90}});
  SceneBuilding::AddImage(roulette, kGold);
  MakeText("Name", roulette, RectLayout::Stretch(), "home_roulette", 26, kInk);
  // A small mark centred on the icon's top-right corner, so half of its 28 units stick out on each
  // side. BuildShopFeatures finds it by the name "Flag" and hands it to the roulette dialog;
  // renaming it here alone would break that lookup.
  GameObject& flag = SceneBuilding::MakeElement(roulette, "Flag",
                                                {{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {28, 28}});
  SceneBuilding::AddImage(flag, kBadge);
  manager.rouletteIcon = &roulette;
  // Starts hidden; the manager holds the reference and updates the icon each frame once the home
  // data is in.
  roulette.SetActive(false);
}

// The home screen counts down a bundle's window on each of its rows, in the offers and the shop.
void AddBundleCountdown(HomeManager& manager, PurchaseShopSaleProduct& row) {
  // The product id alone picks the list, so an offer's row and the shop's row of the same bundle
  // end up together and get the same countdown. Nothing checks for duplicates: passing a row twice
  // would list it twice.
  switch (row.GetProductId()) {
    case ProductId::Specialbundle:
      manager.shopSpecialBundles.push_back(&row);
      break;
    case ProductId::RookieBundle:
      manager.shopRookieBundles.push_back(&row);
      break;
    case ProductId::Stage3ClearBundle:
      manager.shopStage3Bundles.push_back(&row);
      break;
    default:
      break;  // the starter bundle has no window
  }
}

// The roulette, the piggy bank and the four bundles' offers, over the home screen, their icons
// opening them.
void BuildShopFeatures(GameObject& canvas, HomeManager& manager, OfferHandler& offers) {
  // Needs the icons from BuildSideBadges, and fills manager.rouletteDialog and
  // manager.piggyBankDialog, which Build reads right afterwards to connect the shop.
  RouletteDialog& roulette = RouletteDialog::Build(canvas);
  manager.rouletteDialog = &roulette;
  // Without an icon the dialog is still built and registered with the manager; it just gets no
  // flag and no button to open it. The piggy bank below is treated the same way.
  if (GameObject* icon = manager.rouletteIcon.Get()) {
    roulette.rouletteFlag = icon->FindChild("Flag");
    Bind(icon->AddComponent<engine::Button>(), roulette, &RouletteDialog::Open);
  }
  PiggyBankDialog& bank = PiggyBankDialog::Build(canvas);
  manager.piggyBankDialog = &bank;
  if (PiggyBankView* view = manager.piggyBankView.Get())
    Bind(view->GetGameObject().AddComponent<engine::Button>(), bank, &PiggyBankDialog::Open);
  // The offers enter offerDialogs in this order. The starter bundle goes through the same steps as
  // the others: its dialog is listed, and its row is then passed to AddBundleCountdown, which
  // drops it through the default case.
  for (const ProductId bundle : {ProductId::Starterbundle, ProductId::Specialbundle,
                                 ProductId::RookieBundle, ProductId::Stage3ClearBundle}) {
    Shop::OfferDialog& offer = Shop::OfferDialog::Build(canvas, bundle);
    offers.offerDialogs.push_back(&offer);
    // An offer without a product row is still kept in the handler's list; only the countdown is
    // skipped.
    if (PurchaseShopSaleProduct* row = offer.shopProduct.Get()) AddBundleCountdown(manager, *row);
  }
}

// Unlike the other dialogs here, this one gets no close button. Its control is the Next button,
// which goes to the manager, so that leaving the dialog and starting the next stage's effect stay
// one action.
void BuildStageClearDialog(GameObject& canvas, HomeManager& manager) {
  auto parts =
      SceneBuilding::MakeDialog(canvas, "StageClearDialog", DialogAnimation::A, {620, 640});
  auto& clear = parts.dialog.GetGameObject().AddComponent<StageClearDialog>();
  clear.dialog = &parts.dialog;
  MakeText("Title", parts.panel, RectLayout::Centred({0, 250}, {560, 70}), "home_stage_clear", 44,
           kInk);
  MakeText("Rewards", parts.panel, RectLayout::Centred({0, 170}, {560, 50}),
           "home_stage_clear_rewards", 28, kInk);
  // Icons and names are parallel, and the index is also the slot in the dialog's getItemNodes and
  // sprites: 0 is bingo coins, 1 items, 2 coins. A change of order has to be made in both arrays
  // and wherever the dialog fills these slots.
  const char* icons[] = {"icon_bingocoin", "icon_skill", "icon_coin"};
  const char* names[] = {"BingoCoinNode", "ItemNode", "CoinNode"};
  for (int i = 0; i < 3; ++i) {
    // The nodes are centred at -180, 0 and 180; at 160 wide they leave gaps of 20 and fit within
    // the panel's 620.
    GameObject& node = SceneBuilding::MakeElement(
        parts.panel, names[i], RectLayout::Centred({-180.0f + 180.0f * i, 40}, {160, 160}));
    SceneBuilding::AddImage(node, kPlate);
    GameObject& icon =
        SceneBuilding::MakeElement(node, "Icon", RectLayout::Centred({0, 20}, {90, 90}));
    auto& getItem = node.AddComponent<GetItemNode>();
    getItem.icon = &SceneBuilding::AddImage(icon, Color::White());
    getItem.volumeText = &SceneBuilding::MakeLabel(
        node, "Volume", RectLayout::Centred({0, -55}, {150, 40}), {.fontSize = 30, .color = kInk});
    clear.getItemNodes[static_cast<size_t>(i)] = &getItem;
    // The sprite is handed to the dialog and not set on the node's image, so the icon has no
    // picture until the dialog assigns one. The node is hidden for that time.
    clear.sprites[static_cast<size_t>(i)] = manager.GetSprite(AtlasType::UI, icons[i]);
    node.SetActive(false);
  }
  engine::Button& next = SceneBuilding::MakeButton(parts.panel, "NextButton",
                                                   RectLayout::Centred({0, -220}, {320, 96}),
                                                   {.color = kPositive, .fontSize = 36});
  Bind(next, manager, &HomeManager::TapNextStageEffect);
  // The button is made without a key or text, so its caption is the manager's to fill through this
  // reference.
  manager.nextButtonText = &SceneBuilding::CaptionOf(next);
  manager.stageClearDialog = &clear;
}

// The list of stages: a scrolled column of rows, each made on the list's first opening.
StageListDialog& BuildStageListDialog(GameObject& canvas, CollectionListDialog& collection) {
  // Only the frame and the empty column are built now. The rows come from makeRow, which builds
  // one row per call and returns it.
  auto parts =
      SceneBuilding::MakeDialog(canvas, "StageListDialog", DialogAnimation::A, {640, 1000});
  auto& list = SceneBuilding::AddWrapper<StageListDialog>(parts);
  MakeText("Title", parts.panel, RectLayout::Centred({0, 450}, {580, 70}), "home_stage_list", 40,
           kInk);
  GameObject& content =
      HomeWidgets::MakeVerticalList(parts.panel, RectLayout::Centred({0, 0}, {600, 800}));
  AddCloseButton(parts, RectLayout::Centred({0, -450}, {220, 70}));

  // The distance from one row's top to the next. A row takes 140 of it, with 5 left free above and
  // below.
  constexpr float kRowHeight = 150;
  const engine::Ref<GameObject> contentRef(content);
  const engine::Ref<CollectionListDialog> collectionRef(collection);
  // The closure outlives this function, so the content and the collection list are captured as
  // handles. The list itself can be captured by reference because the closure is stored in that
  // same list.
  list.makeRow = [contentRef, collectionRef, &list]() -> StageConfirmationButton& {
    GameObject& parent = *contentRef.Get();
    // The number of rows already in createdButtons gives the place. The first row gets 0 and the
    // third -300, so with the margin the third runs from -305 to -445. The closure reads the list
    // without adding to it, so the caller must append each returned row before asking for the
    // next, or both would land on the same spot.
    const float y = -kRowHeight * static_cast<float>(list.createdButtons.size());
    GameObject& row =
        SceneBuilding::MakeElement(parent, "StageConfirmationButton",
                                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, y - 5}, {-20, kRowHeight - 10}});
    GameObject& picture = SceneBuilding::MakeElement(row, "Bg", RectLayout::Stretch());
    auto& bg = SceneBuilding::AddImage(picture, Color::White());
    // The grey effect is on the picture's object alone, so greying a stage out leaves the plate's
    // text and meter in their own colours.
    auto& grey = picture.AddComponent<engine::UIGreyOut>();
    auto& button = row.AddComponent<engine::Button>();
    // The row object has no image of its own, so the button is told to use the stage picture as
    // its graphic.
    button.SetTargetGraphic(&bg);
    GameObject& plate = SceneBuilding::MakeElement(row, "StageInfo",
                                                   {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-20, 80}});
    SceneBuilding::AddImage(plate, kBar);
    // This view only displays. It gets neither a button nor the collection list; both belong to
    // the row component below, which handles the tap.
    auto& info = plate.AddComponent<StageInfoView>();
    info.stageText = &SceneBuilding::MakeLabel(plate, "StageText",
                                               {{0, 0}, {0.5f, 1}, {0, 0.5f}, {10, 0}, {0, 0}},
                                               {.fontSize = 32, .color = kGold});
    info.collectionRateText = &SceneBuilding::MakeLabel(
        plate, "CollectionRate", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {110, 40}},
        {.fontSize = 26, .color = Color::White()});
    info.collectionMeterFillImage = &MakeMeter(
        plate, "CollectionMeter", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {200, 18}});
    // The filter is made after the picture and the plate, so it darkens both, and the lock is made
    // after the filter, so it keeps its full colour. Creation order is what produces this, so new
    // parts of a row need to be placed with it in mind.
    GameObject& filter = SceneBuilding::MakeElement(row, "LockFilter", RectLayout::Stretch());
    SceneBuilding::AddImage(filter, {0, 0, 0, 0.5f});
    GameObject& lock =
        SceneBuilding::MakeElement(row, "LockImage", RectLayout::Centred({0, 44}, {48, 48}));
    SceneBuilding::AddImage(lock, kGold);
    auto& stageRow = row.AddComponent<StageConfirmationButton>();
    stageRow.button = &button;
    stageRow.bg = &bg;
    stageRow.uIEffect = &grey;
    stageRow.lockFilter = &filter;
    stageRow.lockImage = &lock;
    stageRow.stageInfoView = &info;
    stageRow.collectionListDialog = collectionRef;
    Bind(button, stageRow, &StageConfirmationButton::OnClick);
    if (auto* area = engine::RectTransform::Of(parent)) {
      // The column is made tall enough for the rows so far plus this one, which is not in
      // createdButtons yet: the third row sees a count of 2 and sets 150 * 3 = 450. Without the +
      // 1 the newest row would hang out of the scrolled area.
      area->SetSizeDelta({0, kRowHeight * static_cast<float>(list.createdButtons.size() + 1)});
    }
    return stageRow;
  };
  return list;
}

// Passes the controller back by reference. The component belongs to its object on the canvas, so
// this struct owns nothing and is only good for wiring during the build.
struct AdDialogs {
  AdRewardGUIController& controller;
};

// Both dialogs are children of one host object that also carries the controller, so they stack and
// move as a unit. The controller gets the dialogs here, but the ready dialog's ad button learns of
// the controller only in Build, after both exist.
AdDialogs BuildRewardAdDialogs(GameObject& canvas) {
  GameObject& host =
      SceneBuilding::MakeElement(canvas, "AdRewardGUIController", RectLayout::Stretch());
  auto& controller = host.AddComponent<AdRewardGUIController>();

  auto confirm =
      SceneBuilding::MakeDialog(host, "RewardConfirmDialog", DialogAnimation::A, {600, 460});
  MakeText("Message", confirm.panel, RectLayout::Centred({0, 120}, {540, 120}),
           "home_reward_ad_offer", 30, kInk);
  // Created empty; the controller holds the label and is the one to write the reward's amount.
  controller.getRewardNum =
      &SceneBuilding::MakeLabel(confirm.panel, "RewardNum", RectLayout::Centred({0, 20}, {300, 60}),
                                {.fontSize = 40, .color = kInk});
  Bind(MakeKeyButton("WatchButton", confirm.panel, RectLayout::Centred({0, -80}, {320, 90}),
                     kPositive, "home_reward_ad_watch", 32),
       controller, &AdRewardGUIController::StartRewardAd);
  AddCloseButton(confirm, RectLayout::Centred({0, -180}, {220, 70}));
  controller.rewardConfirmDialog = &confirm.dialog;

  // Made after the confirm dialog under the same host, so the failure notice appears above the
  // offer if both are open.
  auto fail = SceneBuilding::MakeDialog(host, "RewardFailDialog", DialogAnimation::A, {560, 340});
  MakeText("Message", fail.panel, RectLayout::Centred({0, 50}, {500, 120}), "home_reward_ad_failed",
           30, kInk);
  AddCloseButton(fail, RectLayout::Centred({0, -110}, {220, 70}));
  controller.rewardFailDialog = &fail.dialog;
  return {controller};
}

// Returns the dialog with its own parts connected. Two links are left to Build: the ad button's
// controller, whose dialogs must be created later to draw above this one, and the play button on
// the home screen that opens it.
ReadyDialog& BuildReadyDialog(GameObject& canvas, UserAssetsEffect& effects,
                              CollectionListDialog& collection) {
  auto parts = SceneBuilding::MakeDialog(canvas, "ReadyDialog", DialogAnimation::A, {660, 900});
  auto& ready = parts.dialog.GetGameObject().AddComponent<ReadyDialog>();
  ready.dialog = &parts.dialog;
  MakeText("Title", parts.panel, RectLayout::Centred({0, 390}, {600, 70}), "home_ready_title", 44,
           kInk);

  GameObject& stage = SceneBuilding::MakeElement(parts.panel, "StageInfo",
                                                 RectLayout::Centred({0, 290}, {560, 100}));
  SceneBuilding::AddImage(stage, kBar);
  auto& info = stage.AddComponent<StageInfoView>();
  info.stageText =
      &SceneBuilding::MakeLabel(stage, "StageText", RectLayout::Centred({0, 22}, {540, 48}),
                                {.fontSize = 34, .color = kGold});
  info.collectionRateText =
      &SceneBuilding::MakeLabel(stage, "CollectionRate", RectLayout::Centred({200, -26}, {120, 36}),
                                {.fontSize = 26, .color = Color::White()});
  info.collectionMeterFillImage =
      &MakeMeter(stage, "CollectionMeter", RectLayout::Centred({-60, -26}, {340, 20}));
  info.collectionListDialog = &collection;
  ready.stageInfoView = &info;

  MakeText("CardsLabel", parts.panel, RectLayout::Centred({0, 195}, {560, 50}), "home_ready_cards",
           30, kInk);
  GameObject& cards =
      SceneBuilding::MakeElement(parts.panel, "Cards", RectLayout::Centred({0, 60}, {600, 200}));
  // The four toggles share this group, which makes the cards one choice of a number instead of
  // four separate switches.
  auto& group = cards.AddComponent<engine::ToggleGroup>();
  for (int i = 0; i < 4; ++i) {
    // The index sets place, name and value together: i = 0 is "Card1" at -225 with cardNum 1, and
    // i = 3 is "Card4" at 225 with cardNum 4. The step of 150 leaves 14 between cards that are 136
    // wide.
    GameObject& card =
        SceneBuilding::MakeElement(cards, "Card" + std::to_string(i + 1),
                                   RectLayout::Centred({-225.0f + 150.0f * i, 0}, {136, 190}));
    auto& image = SceneBuilding::AddImage(card, kPlate);
    // The check mark is a full-size gold sheet, not a small tick. It is created before the count
    // and the price, so a chosen card turns gold while both stay readable on top.
    GameObject& check = SceneBuilding::MakeElement(card, "Check", RectLayout::Stretch());
    SceneBuilding::AddImage(check, {0.98f, 0.80f, 0.30f, 1.0f});
    SceneBuilding::MakeLabel(card, "Count", RectLayout::Centred({0, 40}, {130, 70}),
                             {.text = std::to_string(i + 1), .fontSize = 56, .color = kInk});
    auto& toggle = card.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&image);
    toggle.SetCheckMark(&check);
    toggle.SetGroup(&group);
    auto& cardToggle = card.AddComponent<CardToggle>();
    cardToggle.toggle = &toggle;
    cardToggle.cardNum = i + 1;
    cardToggle.priceText = &SceneBuilding::MakeLabel(
        card, "Price", RectLayout::Centred({0, -50}, {130, 44}), {.fontSize = 30, .color = kInk});
    // Appended in ascending order, so position k in toggles holds the card with cardNum k + 1.
    ready.toggles.push_back(&cardToggle);
  }

  GameObject& adObject = SceneBuilding::MakeElement(parts.panel, "BingoCoinAdButton",
                                                    RectLayout::Centred({0, -120}, {420, 90}));
  SceneBuilding::AddImage(adObject, {0.30f, 0.62f, 0.90f, 1.0f});
  MakeText("Text", adObject, RectLayout::Stretch(), "home_bingo_coin_ad", 28, Color::White());
  auto& adButton = adObject.AddComponent<BingoCoinAdButton>();
  adButton.userAssets = &effects;
  // Anchored to the button's right edge with its own left edge as pivot, so it stands 6 units
  // outside the button and does not cover the text. It starts hidden, and the ad button holds the
  // reference that can show it.
  GameObject& finger = SceneBuilding::MakeElement(
      adObject, "Finger", {{1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {6, 0}, {60, 60}});
  SceneBuilding::AddImage(finger, kGold);
  finger.SetActive(false);
  adButton.finger = &finger;
  Bind(adObject.AddComponent<engine::Button>(), adButton, &BingoCoinAdButton::OnClick);
  ready.bingoCoinAdButton = &adButton;

  Bind(MakeKeyButton("PlayButton", parts.panel, RectLayout::Centred({0, -260}, {400, 110}), kPlay,
                     "home_ready_play", 44),
       ready, &ReadyDialog::OnClickPlayButton);
  AddCloseButton(parts, RectLayout::Centred({0, -380}, {220, 70}));

  // A child of the canvas and not of the ready dialog, created after it, so it opens as a separate
  // dialog on top.
  auto shortage =
      SceneBuilding::MakeDialog(canvas, "ShortagePopUp", DialogAnimation::A, {540, 320});
  // The backdrop closes this notice as well, so a tap beside the panel works as the close button
  // does.
  shortage.backdrop.AddComponent<TapToClose>().dialog = &shortage.dialog;
  MakeText("Message", shortage.panel, RectLayout::Centred({0, 50}, {500, 120}),
           "home_bingo_coin_shortage", 30, kInk);
  AddCloseButton(shortage, RectLayout::Centred({0, -100}, {220, 70}));
  ready.shortagePopUp = &shortage.dialog;
  return ready;
}

// The shop opened at `focus` from a home button: the shop's own buy buttons sell from here.
std::function<void()> OpenShop(Shop::ShopController& shop, Shop::ShopDialog::ShopFocusType focus,
                               bool isFromInduction) {
  // The handle is copied when the handler is made, so the shop must already be built by then; a
  // dialog assigned to the controller later would not reach handlers that already exist.
  const engine::Ref<Shop::ShopDialog> dialog = shop.shopDialog;
  return [dialog, focus, isFromInduction] {
    Shop::ShopDialog* live = dialog.Get();
    // If the dialog has been destroyed by the time of the tap, the handle gives null and the tap
    // does nothing.
    if (!live) return;
    // Set on each opening and before ShopOpen, so the dialog already knows where it was opened
    // from. The home buttons pass false, which also clears a true left over from an earlier
    // opening through the prompt.
    live->ChangeIsFromInduction(isFromInduction);
    live->ShopOpen(static_cast<int>(focus));
  };
}

// The shop button in the bottom-right corner, and a "+" on each holding of the top bar.
void BuildShopButtons(GameObject& safeArea, Shop::ShopController& shop) {
  using Focus = Shop::ShopDialog::ShopFocusType;
  MakeKeyButton("ShopButton", safeArea, {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {220, 96}}, kGold,
                "home_shop", 34)
      .OnClick()
      .AddListener(OpenShop(shop, Focus::Ticket, false));
  // Works from the names given in BuildTopBar. If the bar is not found, the corner button above
  // still exists and only the "+" buttons are left out.
  GameObject* bar = safeArea.FindChild("TopBar");
  if (!bar) return;
  // The first column must match the counters' object names, and the second is where the shop
  // opens. Bingo coins lead to the Ticket section, the same one the corner button uses.
  const std::pair<const char*, Focus> holdings[] = {
      {"BingoCoin", Focus::Ticket}, {"Item", Focus::Item}, {"Coin", Focus::Coin}};
  for (const auto& [name, focus] : holdings) {
    GameObject* counter = bar->FindChild(name);
    // One counter that cannot be found loses only its own "+"; the loop carries on with the rest.
    if (!counter) continue;
    SceneBuilding::MakeButton(*counter, std::string(name) + "PlusButton",
                              {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-4, 0}, {52, 52}},
                              {.caption = "+", .color = kPositive, .fontSize = 34})
        .OnClick()
        .AddListener(OpenShop(shop, focus, false));
  }
}

// The gains of a purchase fly into the shop's holdings while it is open, else into the home
// screen's counters.
void BuildShopGainEffects(Shop::ShopController& shop, UserAssetsEffect& homeEffects,
                          HomeManager& manager) {
  // Set before the checks below, so that even if the shop's own effect cannot be built, the
  // controller still has the home screen's effect.
  shop.homeUserAssetsEffect = &homeEffects;
  Shop::ShopDialog* dialog = shop.shopDialog.Get();
  // The path depends on the object tree that the shop dialog builds for itself; renaming a level
  // there makes this lookup fail and leaves the shop without its own effect.
  GameObject* panel = dialog ? dialog->GetGameObject().FindChild("Root/Panel") : nullptr;
  // A null dialog gives a null panel, so the first test also protects the reads through dialog
  // that follow. The empty checks protect the [0] accesses below, where the first label of each
  // kind becomes the place the gains fly to.
  if (!panel || dialog->totalTicketVolumeTexts.empty() || dialog->totalItemVolumeTexts.empty() ||
      dialog->totalCoinVolumeTexts.empty())
    return;
  auto& effects = dialog->GetGameObject().AddComponent<UserAssetsEffect>();
  GainEffectObjects::Build(*panel, effects, *dialog->totalTicketVolumeTexts[0],
                           *dialog->totalItemVolumeTexts[0], *dialog->totalCoinVolumeTexts[0],
                           manager);
  // Assigned last, so the controller gets a shop effect only when it has been fully built; on the
  // early return the field stays as it was.
  shop.shopUserAssetsEffect = &effects;
}

// Takes the finished shop because its button captures the shop's dialog handle. The row in the
// middle is spaced by 100 from -200 to 200: price icon, price, arrow, item icon, amount.
CoinUseInductionDialog& BuildCoinUseInductionDialog(GameObject& canvas, HomeManager& manager,
                                                    Shop::ShopController& shop) {
  auto parts =
      SceneBuilding::MakeDialog(canvas, "CoinUseInductionDialog", DialogAnimation::A, {600, 440});
  auto& prompt = parts.dialog.GetGameObject().AddComponent<CoinUseInductionDialog>();
  prompt.dialog = &parts.dialog;
  MakeText("Message", parts.panel, RectLayout::Centred({0, 130}, {540, 110}),
           "home_coin_use_induction", 28, kInk);
  // The first exchange: its price in coins, an arrow, and the items it brings.
  SceneBuilding::AddImage(SceneBuilding::MakeElement(parts.panel, "PriceIcon",
                                                     RectLayout::Centred({-200, 20}, {64, 64})),
                          Color::White())
      .SetSprite(manager.GetSprite(AtlasType::UI, "icon_coin"));
  // Price and amount are created empty and filled through the component, so the exchange shown is
  // not fixed here.
  prompt.priceText =
      &SceneBuilding::MakeLabel(parts.panel, "Price", RectLayout::Centred({-100, 20}, {130, 60}),
                                {.fontSize = 34, .color = kInk});
  SceneBuilding::MakeLabel(parts.panel, "Arrow", RectLayout::Centred({0, 20}, {60, 60}),
                           {.text = "→", .fontSize = 34, .color = kInk});
  SceneBuilding::AddImage(SceneBuilding::MakeElement(parts.panel, "VolumeIcon",
                                                     RectLayout::Centred({100, 20}, {64, 64})),
                          Color::White())
      .SetSprite(manager.GetSprite(AtlasType::UI, "icon_skill"));
  prompt.volumeText =
      &SceneBuilding::MakeLabel(parts.panel, "Volume", RectLayout::Centred({200, 20}, {130, 60}),
                                {.fontSize = 34, .color = kInk});
  // To the shop's exchange, opened from the prompt (its buy buttons then sell as "Induction").
  const engine::Ref<Dialog> promptDialog = parts.dialog;
  // The true marks this opening as coming from the prompt; it is the one call in this file that
  // passes it.
  const std::function<void()> openShop =
      OpenShop(shop, Shop::ShopDialog::ShopFocusType::Coin, true);
  MakeKeyButton("ToShopButton", parts.panel, RectLayout::Centred({0, -80}, {320, 80}), kPositive,
                "home_coin_use_to_shop", 30)
      .OnClick()
      .AddListener([promptDialog, openShop] {
        // The prompt closes before the shop opens, so it is not left open behind the shop. The
        // shop opens even when the prompt's handle is no longer live.
        if (Dialog* live = promptDialog.Get()) live->Close();
        openShop();
      });
  AddCloseButton(parts, RectLayout::Centred({0, -170}, {220, 60}));
  return prompt;
}

// Has a body only when ORVESSA_HOME_DEBUG_PANEL is defined. Otherwise both parameters go unused,
// hence the attributes, and the manager's four debug references stay empty, so code that uses them
// has to allow for that.
void BuildDebugPanel([[maybe_unused]] GameObject& safeArea, [[maybe_unused]] HomeManager& manager) {
#ifdef ORVESSA_HOME_DEBUG_PANEL
  GameObject& panel = SceneBuilding::MakeElement(safeArea, "DebugPanel",
                                                 {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 60}});
  Bind(SceneBuilding::MakeButton(panel, "SwitchButton", RectLayout::Stretch(),
                                 {.caption = "DEBUG", .color = kNegative, .fontSize = 24}),
       manager, &HomeManager::SwitchDebug);
  // Anchored to the top of the switch with its own bottom-left corner as pivot, so the box opens
  // upwards, 10 units above the switch.
  GameObject& buttons = SceneBuilding::MakeElement(panel, "DebugButtons",
                                                   {{0, 1}, {0, 1}, {0, 0}, {0, 10}, {420, 260}});
  SceneBuilding::AddImage(buttons, kBar);
  engine::Button& tutorialButton = SceneBuilding::MakeButton(
      buttons, "TutorialButton", {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {190, 100}},
      {.caption = "チュート\nFalse", .color = kNegative, .fontSize = 24});
  manager.tutorial = &SceneBuilding::CaptionOf(tutorialButton);
  Bind(tutorialButton, manager, &HomeManager::Tutorial);
  engine::Label& stage = SceneBuilding::MakeLabel(
      buttons, "StageCaption", {{0, 1}, {0, 1}, {0, 1}, {210, -10}, {80, 100}},
      {.text = "1", .fontSize = 34, .color = Color::White()});
  manager.debugStageText = &stage;
  // The click handlers run long after this function has returned, so they hold the label by handle
  // and not by reference.
  const engine::Ref<engine::Label> stageRef(stage);
  for (int step : {-1, 1}) {
    engine::Button& change = SceneBuilding::MakeButton(
        buttons, step < 0 ? "StageDown" : "StageUp",
        {{0, 1}, {0, 1}, {0, 1}, {step < 0 ? 300.0f : 360.0f, -30}, {54, 60}},
        {.caption = step < 0 ? "-" : "+", .color = kNegative, .fontSize = 30});
    change.OnClick().AddListener([stageRef, step] {
      engine::Label* label = stageRef.Get();
      if (!label) return;
      // The label's text is the stored value; there is no separate number. From "4", the plus
      // gives 5 and the minus 3; from "1", the minus gives max(1, 0) = 1. Text that is not a
      // number reads as 0, so a plus then gives 1. There is no upper limit.
      const int value = std::max(1, std::atoi(label->Text().c_str()) + step);
      label->SetText(std::to_string(value));
    });
  }
  Bind(SceneBuilding::MakeButton(buttons, "StageClearButton",
                                 {{0, 1}, {0, 1}, {0, 1}, {10, -130}, {190, 100}},
                                 {.caption = "Stage Clear", .color = kPositive, .fontSize = 24}),
       manager, &HomeManager::DebugStageClear);
  Bind(SceneBuilding::MakeButton(buttons, "LoginBonusButton",
                                 {{0, 1}, {0, 1}, {0, 1}, {210, -130}, {200, 100}},
                                 {.caption = "Login Bonus", .color = kPositive, .fontSize = 24}),
       manager, &HomeManager::DebugLoginBonus);
  // Switched off separately from the panel, so when the panel is shown only the DEBUG switch
  // appears, and the buttons wait for SwitchDebug.
  buttons.SetActive(false);
  manager.debugParentObj = &panel;
  manager.debugButtons = &buttons;
  panel.SetActive(false);
#endif
}

}  // namespace

// Builds the whole scene in the given world and returns its manager, which is owned by the canvas
// object. The sequence below is deliberate; before moving a call, check both what it reads from
// the manager and what it should draw over.
HomeManager& Build(engine::World& world) {
  GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
  auto& manager = canvas.AddComponent<HomeManager>();
  // The atlases go in before the first builder runs, because the builders fetch their icons
  // through manager.GetSprite while they create the objects.
  manager.gameAtlas = HomeAtlases::Game();
  manager.collectionAtlas = HomeAtlases::Collection();
  manager.bgAtlas = HomeAtlases::BG();
  manager.uiAtlas = HomeAtlases::UI();
  manager.dialog = HomeAtlases::Dialog();
  // Without a presenter the pointer keeps its null default, which the manager's field allows for.
  if (AdPresenter* ads = AdPresenter::Current()) manager.adManager = &ads->Manager();

  // The parts with no object of their own on the canvas stand on one object.
  GameObject& features = world.CreateObject("HomeFeatures");
  auto& offers = features.AddComponent<OfferHandler>();
  manager.offerHandler = &offers;
  // Created this early because the stage plate, the stage list and the ready dialog each take a
  // reference to it. Its place in the drawing order is therefore wrong for now and is corrected
  // once the ready dialog exists.
  CollectionListDialog& collection = CollectionObjects::Build(canvas, manager);
  // Only the empty component is made here. GainEffectObjects::Build fills it after the top bar,
  // because the gains fly to the counters that the bar creates.
  auto& effects = features.AddComponent<UserAssetsEffect>();
  manager.userAssetsEffect = &effects;

  BuildBackground(canvas, manager);
  // The home screen's controls hang from this object, which carries the padding, while the
  // background and the dialogs hang directly from the canvas and are not affected by it.
  GameObject& safeArea = SceneBuilding::MakeElement(canvas, "SafeArea", RectLayout::Stretch());
  safeArea.AddComponent<SafeAreaPadding>();
  BuildTopBar(safeArea, manager);
  BuildStageInfo(safeArea, manager, collection);
  BuildSideBadges(safeArea, manager);
  // Dereferences the three counters without a check, which holds because BuildTopBar has just set
  // them.
  GainEffectObjects::Build(canvas, effects, *manager.bingoCoinVolumeText,
                           *manager.totalItemVolumeText, *manager.coinVolumeText, manager);

  engine::Button& play =
      MakeKeyButton("PlayButton", safeArea, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {460, 150}},
                    kPlay, "home_play", 60);
  // Added now so the play button can be bound, but its ready dialog, coin prompt and offer handler
  // do not exist yet or are set further down; all three are assigned before Build returns.
  auto& readyButton = play.GetGameObject().AddComponent<BingoReadyButton>();
  Bind(play, readyButton, &BingoReadyButton::Click);
  BuildDebugPanel(safeArea, manager);
  StageListDialog& stageList = BuildStageListDialog(canvas, collection);
  Bind(MakeKeyButton("StageListButton", safeArea,
                     {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, -120}, {150, 80}}, kPositive,
                     "home_stage_list", 26),
       stageList, &StageListDialog::Open);

  // Later dialogs draw over earlier ones.
  ReadyDialog& ready = BuildReadyDialog(canvas, effects, collection);
  // The grid opens from the stage list and the ready dialog's stage, over both.
  collection.GetGameObject().SetSiblingIndex(canvas.ChildCount());
  readyButton.readyDialog = &ready;
  // The reward-ad dialogs open over the ready dialog, whose ad button offers them.
  AdDialogs adDialogs = BuildRewardAdDialogs(canvas);
  // Closes the loop between the two: the ad button belongs to the ready dialog, while the dialogs
  // it offers had to be created after it to lie on top.
  if (BingoCoinAdButton* adButton = ready.bingoCoinAdButton.Get())
    adButton->adRewardGUIController = &adDialogs.controller;
  // The shop, its result list and notices, over the ready flow's dialogs that open it.
  Shop::ShopController& shop = Shop::ShopController::Build(canvas);
  manager.shopController = &shop;
  BuildShopGainEffects(shop, effects, manager);
  // Needs both the top bar's counters and the finished shop, so it cannot move up to where the
  // rest of the safe area is built.
  BuildShopButtons(safeArea, shop);
  readyButton.coinUseInductionDialog = &BuildCoinUseInductionDialog(canvas, manager, shop);
  readyButton.offerHandler = manager.offerHandler;
  BuildStageClearDialog(canvas, manager);
  // The after-game panels, one after the other at the start-up after a game.
  const Result::AfterGamePanels::Panels afterGame = Result::AfterGamePanels::Build(canvas, effects);
  // The panels are returned together and shared out to the manager's fields, from which the
  // start-up plays them.
  manager.levelUpDialog = &afterGame.levelUp;
  manager.collectionReward = &afterGame.collectionReward;
  LoginBonusObjects::Build(canvas, manager);
  NewsObjects::Build(canvas, manager);
  // Relies on the piggy-bank view and the roulette icon from BuildSideBadges, and sets the two
  // dialogs that the lines below read.
  BuildShopFeatures(canvas, manager, offers);
  // Created after the roulette so that the received reward shows above it.
  ReceiveDialog& receive = GainEffectObjects::BuildReceiveDialog(canvas, effects);
  // The unchecked dereference holds because BuildShopFeatures sets rouletteDialog unconditionally.
  RouletteDialog& roulette = *manager.rouletteDialog.Get();
  roulette.receiveDialog = &receive;
  // The shop binds and refreshes the piggy bank, the offers and the roulette it sells for.
  shop.piggyBankDialog = manager.piggyBankDialog;
  if (Shop::ShopDialog* dialog = shop.shopDialog.Get()) {
    for (const auto& button : dialog->shopProducts) {
      // The shop's list mixes kinds of buttons, and only sale rows can have a countdown. The cast
      // gives null for the other kinds and also for a handle that is no longer live, so both are
      // skipped. The offers' rows were added in BuildShopFeatures and are not visited again here.
      if (auto* row = dynamic_cast<PurchaseShopSaleProduct*>(button.Get()))
        AddBundleCountdown(manager, *row);
    }
  }
  shop.offerHandler = &offers;
  // The success dialog needs the same bank dialog and view as the home screen, so that a purchase
  // and the home icon act on one piggy bank and not on two.
  if (Shop::SuccessDialog* success = shop.purchaseSuccessDialog.Get()) {
    success->piggyBankDialog = manager.piggyBankDialog;
    success->piggyBankView = manager.piggyBankView;
  }
  // The shop reaches the roulette through two callbacks instead of a reference to it. This one
  // holds a handle, so if the dialog is gone the call does nothing; the click is received by value
  // and moved on to the dialog.
  shop.rouletteInitailizePurchase = [handle = engine::Ref<RouletteDialog>(roulette)](
                                        const Shop::ProductList& products, ProductClick click) {
    if (RouletteDialog* live = handle.Get()) live->InitailizePurchase(products, std::move(click));
  };
  shop.roulettePurchaseSuccess = SceneBuilding::Bind(roulette, &RouletteDialog::PurchaseSuccess);
  MyPageObjects::Build(canvas, safeArea, manager);
  SettingsObjects::Build(canvas, safeArea);
  // Built last, so the quit dialog lies above the dialogs created before it.
  AppQuitDialogObject::Build(canvas);
  return manager;
}

void Register(engine::SceneManager& scenes) {
  // The scene manager runs this with the world it supplies. The returned manager can be dropped
  // because the canvas in that world owns it.
  scenes.Register(kName, [](engine::World& world) { Build(world); });
}

}  // namespace Orvessa::Home::HomeScene
