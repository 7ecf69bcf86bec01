/*
 * Builds the panels around the cards and connects each widget to the component that runs it. The
 * rival strip and the skill gauge each leave one handle in the GameManager, enemyCardDisplay and
 * skillDriver, through which their parts are reached. SkillDriver is the centre of the skill part:
 * taps go into it, and it holds the gauge, the icon pool and the explanation. BuildPause and
 * BuildItemGauge add components to the manager's own object, so a second call for the same manager
 * would add them twice.
 */
#include "game/GameScenePanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "game/DebugGameSpeed.h"
#include "game/EnemyCardDisplay.h"
#include "game/EnemyCardNode.h"
#include "game/GameManager.h"
#include "game/GamePalette.h"
#include "game/ItemAnimationPool.h"
#include "game/ItemDescription.h"
#include "game/ItemGaugeGUI.h"
#include "game/PauseDialog.h"
#include "game/SkillDriver.h"
#include "game/UserAwayChecker.h"

namespace Orvessa::GameScene {
namespace {

using engine::GameObject;
using engine::RectLayout;
namespace Kit = SceneBuilding::Palette;

// Three nodes of 228 with 8 between them take 700. The height is also that of the strip in
// BuildRivalCards.
constexpr engine::Vector2 kNodeSize{228, 78};
constexpr engine::Vector2 kIconSize{44, 44};

// Returns the mark switched on, so callers hide it themselves where needed. Neither its image nor
// its label takes taps, which lets a mark lie over a button without blocking it.
GameObject& MakeMark(GameObject& parent, std::string name, const RectLayout& layout,
                     const engine::Color& colour, std::string_view key, float fontSize) {
  GameObject& mark = SceneBuilding::MakeElement(parent, std::move(name), layout);
  SceneBuilding::AddImage(mark, colour).SetRaycastTarget(false);
  SceneBuilding::MakeLabel(
      mark, "Text", RectLayout::Stretch(),
      {.text = Localization::GetText(key), .fontSize = fontSize, .color = Kit::OnColour})
      .SetRaycastTarget(false);
  return mark;
}

void BuildNode(GameObject& strip, EnemyCardDisplay& display, int slot) {
  // Slots 0, 1 and 2 give x of -236, 0 and 236.
  const engine::Vector2 at{(kNodeSize.x + 8) * static_cast<float>(slot - 1), 0};
  GameObject& object = SceneBuilding::MakeElement(strip, "EnemyCardNode" + std::to_string(slot + 1),
                                                  RectLayout::Centred(at, kNodeSize));
  SceneBuilding::AddImage(object, GamePalette::kRivalCard).SetRaycastTarget(false);
  EnemyCardNode& node = object.AddComponent<EnemyCardNode>();
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  animator.SetController("EnemyCardNode");
  node.inOutAnimator = engine::Ref<engine::Animator>(animator);
  // The slot number is cast straight to the enum, so the order of EnemyCardType's values decides
  // each type's place on the strip. Reordering the enum would move the cards.
  node.EnemyCardShowType = static_cast<Game::EnemyCardType>(slot);

  GameObject& grid =
      SceneBuilding::MakeElement(object, "Grid", RectLayout::Centred({-76, 0}, {62, 62}));
  SceneBuilding::AddImage(grid, GamePalette::kCard).SetRaycastTarget(false);
  GameObject& square =
      SceneBuilding::MakeElement(grid, "Square", RectLayout::Centred({0, 0}, {11, 11}));
  node.enemyCardBlock = engine::Ref<GameObject>(square);

  GameObject& icon =
      SceneBuilding::MakeElement(object, "Icon", RectLayout::Centred({-20, 14}, {30, 30}));
  node.userIcon =
      engine::Ref<engine::Image>(SceneBuilding::AddImage(icon, GamePalette::kRivalIcon));
  node.userName = engine::Ref<engine::Label>(
      SceneBuilding::MakeLabel(object, "Name", RectLayout::Centred({50, 14}, {120, 30}),
                               {.fontSize = Kit::Type::Fine, .color = GamePalette::kRivalName}));
  GameObject& reach =
      SceneBuilding::MakeElement(object, "Reach", RectLayout::Centred({40, -20}, {140, 28}));
  SceneBuilding::AddImage(reach, GamePalette::kReach).SetRaycastTarget(false);
  SceneBuilding::MakeLabel(reach, "Text", RectLayout::Stretch(),
                           {.text = Localization::GetText("game_rival_reach"),
                            .fontSize = Kit::Type::Fine,
                            .color = GamePalette::kRivalName})
      .SetRaycastTarget(false);
  reach.SetActive(false);
  node.reachObj = engine::Ref<GameObject>(reach);
  object.SetActive(false);  // shown by its first card
  display.enemyCardNodes[static_cast<std::size_t>(slot)] = engine::Ref<EnemyCardNode>(node);
}

// A switch with its caption on the left and its on-mark on the right.
engine::Toggle& MakeSwitch(GameObject& panel, std::string name, float y, std::string_view key,
                           std::function<void()> onChange) {
  // The whole row is the tap area: its image takes taps, while the caption and the on-mark let
  // them through.
  GameObject& row =
      SceneBuilding::MakeElement(panel, std::move(name), RectLayout::Centred({0, y}, {440, 80}));
  SceneBuilding::AddImage(row, Kit::Link);
  SceneBuilding::MakeLabel(row, "Text", RectLayout::Centred({-60, 0}, {300, 70}),
                           {.text = Localization::GetText(key), .color = Kit::OnColour})
      .SetRaycastTarget(false);
  GameObject& mark = SceneBuilding::MakeElement(row, "On", RectLayout::Centred({170, 0}, {60, 60}));
  SceneBuilding::AddImage(mark, GamePalette::kAutoOn).SetRaycastTarget(false);
  engine::Toggle& toggle = row.AddComponent<engine::Toggle>();
  toggle.SetCheckMark(&mark);
  // The new value is dropped, so the callback has to read the state itself. The handle in
  // PauseDialog is set only after MakeSwitch returns, so a change raised before then would find it
  // unset.
  toggle.OnValueChanged().AddListener([change = std::move(onChange)](bool) { change(); });
  return toggle;
}

void BuildSpeedControl(GameObject& panel) {
  GameObject& row = SceneBuilding::MakeElement(panel, "DebugGameSpeed",
                                               RectLayout::Centred({0, -260}, {480, 70}));
  DebugGameSpeed& speed = row.AddComponent<DebugGameSpeed>();
  speed.speedText = engine::Ref<engine::Label>(SceneBuilding::MakeLabel(
      row, "Speed", RectLayout::Centred({-190, 0}, {100, 60}), {.color = Kit::Ink}));
  // Pairs each caption with the method it calls. The loop picks object names by the same order, so
  // a fifth entry would also be named SpeedStop unless the names are extended.
  const std::array<std::pair<const char*, void (DebugGameSpeed::*)()>, 4> buttons{
      {{"-", &DebugGameSpeed::Down},
       {"+", &DebugGameSpeed::Plus0_5},
       {"1", &DebugGameSpeed::Normal},
       {"0", &DebugGameSpeed::Stop}}};
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    // Centres run -90, 0, 90, 180, with 10 between buttons. The first starts at -130, clear of the
    // speed label, which ends at -140.
    SceneBuilding::MakeButton(row,
                              std::string("Speed") + (k == 0   ? "Down"
                                                      : k == 1 ? "Up"
                                                      : k == 2 ? "Normal"
                                                               : "Stop"),
                              RectLayout::Centred({-90 + 90 * static_cast<float>(k), 0}, {80, 60}),
                              {.caption = buttons[k].first,
                               .color = Kit::Link,
                               .onClick = SceneBuilding::Bind(speed, buttons[k].second)});
  }
}

}  // namespace

// The dialog hangs from the canvas and the pause button from the safe area, so hiding the safe
// area hides only the button. The dialog is built first because the button's listener is bound to
// its PauseDialog.
void BuildPause(GameObject& canvas, GameObject& safeArea, GameManager& manager) {
  manager.GetGameObject().AddComponent<UserAwayChecker>();
  SceneBuilding::DialogParts parts =
      SceneBuilding::MakeDialog(canvas, "PauseDialog", DialogAnimation::PopUp, {560, 700});
  SceneBuilding::AddTitle(parts, "game_pause");
  PauseDialog& pause = parts.dialog.GetGameObject().AddComponent<PauseDialog>();
  pause.dialog = engine::Ref<::Dialog>(parts.dialog);
  // The switches are 80 high and 100 apart, which leaves 20 between them. The leave button at -160
  // and the speed row at -260 continue downwards inside the 700 high panel.
  pause.bgm = engine::Ref<engine::Toggle>(
      MakeSwitch(parts.panel, "BgmToggle", 150, "game_pause_bgm",
                 SceneBuilding::Bind(pause, &PauseDialog::OnValueChangedBgmToggle)));
  pause.se = engine::Ref<engine::Toggle>(
      MakeSwitch(parts.panel, "SeToggle", 50, "game_pause_se",
                 SceneBuilding::Bind(pause, &PauseDialog::OnValueChangedSEToggle)));
  pause.voice = engine::Ref<engine::Toggle>(
      MakeSwitch(parts.panel, "VoiceToggle", -50, "game_pause_voice",
                 SceneBuilding::Bind(pause, &PauseDialog::OnValueChangedVoiceToggle)));
  // Leaving from here ends in TapRetire, like the top bar's retire button, but closes the dialog
  // first. The lambda holds Ref handles by value, since parts is local to this function, and tests
  // each one because its object may be gone by the time of the click.
  engine::Button& leave = SceneBuilding::MakeButton(
      parts.panel, "BackToMapButton", RectLayout::Centred({0, -160}, {400, 80}),
      {.caption = Localization::GetText("game_pause_back_to_map"),
       .color = Kit::Negative,
       .onClick = [dialog = engine::Ref<::Dialog>(parts.dialog),
                   game = engine::Ref<GameManager>(manager)] {
         if (::Dialog* shown = dialog.Get()) shown->Close();
         if (GameManager* live = game.Get()) live->TapRetire();
       }});
  pause.backToMap = engine::Ref<GameObject>(leave.GetGameObject());
  // In the panel's top corner, wide enough for "close" on one line in every language.
  SceneBuilding::MakeCloseButton(parts, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {130, 64}});
  // The user record may be empty, so it is tested before its field is read. Without a record the
  // speed control is left out, as it is when debug is 0.
  if (const auto& user = GameData::UserDto(); user && user->debug != 0)
    BuildSpeedControl(parts.panel);

  SceneBuilding::MakeButton(safeArea, "PauseButton", {{1, 0}, {1, 0}, {1, 0}, {-12, 16}, {150, 84}},
                            {.caption = Localization::GetText("game_pause"),
                             .color = Kit::Link,
                             .onClick = SceneBuilding::Bind(pause, &PauseDialog::Open)});
}

// The strip runs from 102 to 180 above the bottom edge, over the gauge and the pause button, which
// both end at 100. It stretches with the screen, but the nodes are placed from its centre.
void BuildRivalCards(GameObject& safeArea, GameManager& manager) {
  GameObject& strip = SceneBuilding::MakeElement(
      safeArea, "EnemyCardDisplay", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 102}, {0, kNodeSize.y}});
  EnemyCardDisplay& display = strip.AddComponent<EnemyCardDisplay>();
  for (int slot = 0; slot < Game::kEnemyCardSlots; ++slot) BuildNode(strip, display, slot);
  strip.SetActive(false);  // a game without rivals never shows it
  manager.enemyCardDisplay = engine::Ref<EnemyCardDisplay>(display);
}

void BuildItemGauge(GameObject& safeArea, GameManager& manager) {
  GameObject& object = SceneBuilding::MakeElement(safeArea, "ItemGauge",
                                                  {{0, 0}, {0, 0}, {0, 0}, {12, 16}, {170, 84}});
  SceneBuilding::AddImage(object, GamePalette::kGaugeBack);
  SkillDriver& driver = manager.GetGameObject().AddComponent<SkillDriver>();
  // The whole gauge is the use button. The auto switch inside it has its own button and listener.
  object.AddComponent<engine::Button>().OnClick().AddListener(
      SceneBuilding::Bind(driver, &SkillDriver::UseSkill));
  ItemGaugeGUI& gauge = object.AddComponent<ItemGaugeGUI>();

  // Stretched along the bottom less 12, so the 170 wide gauge gives a meter of 158 with 6 free on
  // each side.
  GameObject& meter =
      SceneBuilding::MakeElement(object, "Meter", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-12, 16}});
  engine::Image& fill = SceneBuilding::AddImage(meter, GamePalette::kGaugeCharge);
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill.SetFillAmount(0.0f);
  fill.SetRaycastTarget(false);
  gauge.skillGaugeMeter = engine::Ref<engine::Image>(fill);

  // All three icons share this place. The width is 170 - 70 = 100 and the centre lies 30 left of
  // the middle, so an icon spans 5 to 105 and leaves room for the auto switch at 108 to 166.
  const RectLayout iconPlace{{0, 1}, {1, 1}, {0.5f, 1}, {-30, -6}, {-70, 52}};
  gauge.defaultIcon = engine::Ref<GameObject>(
      MakeMark(object, "DefaultIcon", iconPlace, Kit::Link, "game_skill", Kit::Type::Fine));
  gauge.unlimitedIcon =
      engine::Ref<GameObject>(MakeMark(object, "UnlimitedIcon", iconPlace, GamePalette::kGold,
                                       "game_skill_unlimited", Kit::Type::Fine));
  GameObject& icon =
      MakeMark(object, "SkillIcon", iconPlace, GamePalette::kSkillIcon, "game_skill", 18);
  // The dereference relies on MakeMark putting a label under the icon; without one the pointer
  // would be null.
  gauge.skillIconText = engine::Ref<engine::Label>(*icon.GetComponentInChildren<engine::Label>());
  icon.SetActive(false);
  gauge.skillIcon = engine::Ref<GameObject>(icon);

  engine::Button& autoButton = SceneBuilding::MakeButton(
      object, "SkillAutoButton", {{1, 1}, {1, 1}, {1, 1}, {-4, -6}, {58, 52}},
      {.caption = Localization::GetText("game_skill_auto"),
       .color = GamePalette::kAutoOff,
       .fontSize = 18,
       .onClick = SceneBuilding::Bind(driver, &SkillDriver::ToggleAutoUse)});
  // The On and Off strips take the same place at the button's lower edge and both are left active
  // here, so the one added later covers the other until one is hidden.
  GameObject& autoOn = SceneBuilding::MakeElement(autoButton.GetGameObject(), "On",
                                                  {{0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {-8, 6}});
  SceneBuilding::AddImage(autoOn, GamePalette::kAutoOn).SetRaycastTarget(false);
  GameObject& autoOff = SceneBuilding::MakeElement(autoButton.GetGameObject(), "Off",
                                                   {{0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {-8, 6}});
  SceneBuilding::AddImage(autoOff, GamePalette::kNoItem).SetRaycastTarget(false);
  gauge.autoOn = engine::Ref<GameObject>(autoOn);
  gauge.autoOff = engine::Ref<GameObject>(autoOff);
  driver.autoSwitch = engine::Ref<GameObject>(autoButton.GetGameObject());

  // The auto-use help: a bubble over the switch until the player has used the switch or tapped
  // the bubble.
  engine::Button& help = SceneBuilding::MakeButton(
      safeArea, "SkillAutoHelp", {{0, 0}, {0, 0}, {0, 0}, {12, 104}, {300, 64}},
      {.caption = Localization::GetText("game_skill_auto_help"),
       .color = GamePalette::kBanner,
       .fontSize = Kit::Type::Fine,
       .onClick = SceneBuilding::Bind(driver, &SkillDriver::SkillAutoUseTutorialEnd)});
  // The bubble starts at 104, just above the gauge's top at 16 + 84 = 100. It overlaps the rivals'
  // strip, which Build makes earlier, so the bubble lies on top.
  help.GetGameObject().SetActive(false);
  driver.skillAutoHelp = engine::Ref<GameObject>(help.GetGameObject());

  // This cover and the next stretch over the whole gauge and are added after the icons and the
  // switch, so they lie above them when shown. They let taps through, so a tap can still reach
  // UseSkill.
  GameObject& lost = MakeMark(object, "ItemLost", RectLayout::Stretch(), GamePalette::kNoItem,
                              "game_skill_no_item", Kit::Type::Fine);
  lost.SetActive(false);
  gauge.itemLost = engine::Ref<GameObject>(lost);
  GameObject& unusable = MakeMark(object, "Unusable", RectLayout::Stretch(), GamePalette::kNoItem,
                                  "game_skill_unusable", Kit::Type::Fine);
  unusable.SetActive(false);
  gauge.unUsable = engine::Ref<GameObject>(unusable);

  // The icons start from the gauge's skill icon and fly above everything else on the screen.
  GameObject& pool = SceneBuilding::MakeElement(
      safeArea, "ItemAnimations", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {67, 71}, kIconSize});
  // The x of 67 is the gauge's left edge, 12, plus the icon's centre, 55.
  ItemAnimationPool& icons = pool.AddComponent<ItemAnimationPool>();
  // PlayItemAnimation calls this when no icon is free, then switches the new icon on. It captures
  // nothing, so it stays valid after this function returns. The icon sits at the parent's centre,
  // the local zero to which EndItemAnimation returns it.
  icons.makeIcon = [](GameObject& parent) -> GameObject& {
    GameObject& flying =
        SceneBuilding::MakeElement(parent, "ItemAnimation", RectLayout::Centred({0, 0}, kIconSize));
    SceneBuilding::AddImage(flying, GamePalette::kSkillIcon).SetRaycastTarget(false);
    flying.SetActive(false);
    return flying;
  };
  // The explanation's holder stays active (its routine runs there); the panel shows and hides.
  GameObject& holder = SceneBuilding::MakeElement(safeArea, "ItemDescription",
                                                  RectLayout::Centred({0, 300}, {560, 110}));
  ItemDescription& description = holder.AddComponent<ItemDescription>();
  GameObject& panel = SceneBuilding::MakeElement(holder, "Panel", RectLayout::Stretch());
  SceneBuilding::AddImage(panel, GamePalette::kBanner).SetRaycastTarget(false);
  panel.AddComponent<engine::CanvasGroup>();  // the show animation fades the panel
  engine::Animator& animator = panel.AddComponent<engine::Animator>();
  animator.SetController("ItemDescription");
  engine::Label& text =
      SceneBuilding::MakeLabel(panel, "Text", RectLayout::Stretch(),
                               {.fontSize = Kit::Type::Body, .color = Kit::OnColour, .wrap = true});
  text.SetRaycastTarget(false);
  panel.SetActive(false);
  description.panel = engine::Ref<GameObject>(panel);
  description.textDetail = engine::Ref<engine::Label>(text);
  description.animator = engine::Ref<engine::Animator>(animator);

  // The driver gets its three helpers before the manager gets the driver, so whoever reaches it
  // through manager.skillDriver finds them set.
  driver.itemGauge = engine::Ref<ItemGaugeGUI>(gauge);
  driver.itemAnimations = engine::Ref<ItemAnimationPool>(icons);
  driver.itemDescription = engine::Ref<ItemDescription>(description);
  manager.skillDriver = engine::Ref<SkillDriver>(driver);
}

}  // namespace Orvessa::GameScene
