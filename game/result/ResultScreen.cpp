/*
 * Creates the result screen's objects in code and stores references to them in the components that
 * will fill them later. Build makes the dialog first, then passes it to one builder per panel and
 * to the speed switch, and each of these fills in its own fields of the dialog. Build has to
 * finish before ResultDialog::Open, whose sequence passes over any panel reference that is empty.
 * The panels start hidden and are switched on by their own Show.
 */
#include "game/result/ResultScreen.h"

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "game/GamePalette.h"
#include "game/result/AnimationSound.h"
#include "game/result/PlayResult.h"
#include "game/result/RankReward.h"
#include "game/result/ResultDialog.h"
#include "game/result/TotalReward.h"

namespace Orvessa::Result::ResultScreen {
namespace {

using engine::GameObject;
using engine::RectLayout;
namespace Kit = SceneBuilding::Palette;

// Positions are measured from the panel's centre with y upwards, so the top edge is at 430 and the
// bottom at -430. The title sits at 430 - 70 = 360 and the foot button at -430 + 80 = -350.
constexpr engine::Vector2 kPanelSize{640, 860};
constexpr float kRowPitch = 96.0f;
constexpr float kFirstRowY = 220.0f;
constexpr float kBadgePitch = 110.0f;

// The title is translated once, while building; a later change of language does not reach it.
GameObject& MakePanel(GameObject& parent, std::string name, std::string_view titleKey) {
  GameObject& panel = SceneBuilding::MakeElement(parent, std::move(name), RectLayout::Stretch());
  SceneBuilding::MakeLabel(panel, "Title",
                           RectLayout::Centred({0, kPanelSize.y / 2 - 70}, {kPanelSize.x - 60, 80}),
                           {.text = Localization::GetText(titleKey), .fontSize = Kit::Type::Title});
  // Hidden until Show, so that the panels, which share one parent, do not appear together.
  panel.SetActive(false);
  return panel;
}

// One line of a panel: its caption on the left, its number on the right.
engine::Ref<engine::Label> MakeRow(GameObject& panel, std::string name, std::string_view captionKey,
                                   int row) {
  const float y = kFirstRowY - kRowPitch * static_cast<float>(row);
  GameObject& line =
      SceneBuilding::MakeElement(panel, std::move(name), RectLayout::Centred({0, y}, {560, 84}));
  SceneBuilding::AddImage(line, engine::Color{0.93f, 0.89f, 0.80f, 1.0f});
  SceneBuilding::MakeLabel(
      line, "Caption", RectLayout::Centred({-120, 0}, {300, 80}),
      {.text = Localization::GetText(captionKey), .fontSize = Kit::Type::Body});
  // The value has no text yet; the panel's Show or SetUI writes it through the reference returned
  // here.
  engine::Label& value =
      SceneBuilding::MakeLabel(line, "Value", RectLayout::Centred({160, 0}, {220, 80}),
                               {.fontSize = Kit::Type::Prominent, .color = Kit::Ink});
  value.SetRichText(true);
  return engine::Ref<engine::Label>(value);
}

engine::Button& MakeFootButton(GameObject& panel, std::string name, std::string_view captionKey,
                               std::function<void()> onClick) {
  return SceneBuilding::MakeButton(
      panel, std::move(name),
      RectLayout::Centred({0, -kPanelSize.y / 2 + 80}, SceneBuilding::kWideButtonSize),
      {.caption = Localization::GetText(captionKey), .onClick = std::move(onClick)});
}

// A place badge: the place in gold on a dark plate.
engine::Label& MakeBadge(GameObject& parent, std::string name, float x) {
  // Only x can be chosen; a caller that wants another height has to move the badge afterwards, as
  // BuildRankReward does.
  GameObject& badge =
      SceneBuilding::MakeElement(parent, std::move(name), RectLayout::Centred({x, 0}, {100, 100}));
  SceneBuilding::AddImage(badge, GamePalette::kBadge);
  engine::Label& text =
      SceneBuilding::MakeLabel(badge, "RankText", RectLayout::Stretch(),
                               {.fontSize = Kit::Type::Body, .color = GamePalette::kGold});
  // ResultText::Place wraps the number in a size tag, which would appear as plain characters
  // without rich text.
  text.SetRichText(true);
  // This is the label inside the badge. The badge itself, with its plate, is the label's parent,
  // which callers reach through GetGameObject().Parent().
  return text;
}

void BuildPlayResult(GameObject& parent, ResultDialog& dialog) {
  GameObject& object = MakePanel(parent, "PlayResult", "result_play_title");
  PlayResult& panel = object.AddComponent<PlayResult>();
  panel.bingoNumText = MakeRow(object, "Bingo", "result_bingo", 0);
  panel.markNumText = MakeRow(object, "Marks", "result_marks", 1);
  panel.itemUseNumText = MakeRow(object, "Skills", "result_skills", 2);
  // Caption and badges take the places of rows 3 and 4, below the three counts, at -68 and -164.
  SceneBuilding::MakeLabel(
      object, "PlacesCaption", RectLayout::Centred({0, kFirstRowY - kRowPitch * 3}, {560, 60}),
      {.text = Localization::GetText("result_places"), .fontSize = Kit::Type::Caption});
  // This object must hold nothing but the template and its copies, since the copier works out
  // positions from its child count.
  GameObject& badges = SceneBuilding::MakeElement(
      object, "RankBadges", RectLayout::Centred({0, kFirstRowY - kRowPitch * 4}, {560, 100}));
  engine::Label& text = MakeBadge(badges, "RankBase", 0);
  // The whole badge is the template, so the parent is stored here and the label separately as
  // rankText.
  panel.rankBase = engine::Ref<GameObject>(text.GetGameObject().Parent());
  panel.rankText = engine::Ref<engine::Label>(text);
  // Copies line up left to right; the template is the first child.
  panel.copyRankBase = [template_ =
                            engine::Ref<engine::Label>(text)](GameObject& base) -> GameObject& {
    GameObject& row = *base.Parent();
    // Taking off the template gives the number of copies so far. The first copy lands at -220, the
    // next at -110, and a fifth at 220, whose edge at 270 still fits the 560 wide row.
    const auto made = static_cast<float>(row.ChildCount() - 1);
    engine::Label& copy = MakeBadge(row, "RankBadge", -kBadgePitch * 2 + kBadgePitch * made);
    // The new badge starts empty, so the text PlayResult::Show has just written into the template
    // is carried over by hand.
    if (const engine::Label* shown = template_.Get()) copy.SetText(shown->Text());
    return *copy.GetGameObject().Parent();
  };
  MakeFootButton(object, "NextButton", "result_next", SceneBuilding::Bind(panel, &PlayResult::Tap));
  dialog.playResult = engine::Ref<PlayResult>(panel);
}

void BuildRankReward(GameObject& parent, ResultDialog& dialog) {
  GameObject& object = MakePanel(parent, "RankReward", "result_place_title");
  RankReward& panel = object.AddComponent<RankReward>();
  // Row 0 is left out on this panel: the badge takes its place at 250, reaching down to 200, and
  // the numbers begin with row 1.
  engine::Label& rank = MakeBadge(object, "Rank", 0);
  if (auto* rect = engine::RectTransform::Of(*rank.GetGameObject().Parent()))
    rect->SetAnchoredPosition({0, 250});
  panel.rank = engine::Ref<engine::Label>(rank);
  panel.totalGetCoin = MakeRow(object, "Coin", "result_coin", 1);
  panel.totalGetExp = MakeRow(object, "Exp", "result_exp", 2);
  panel.totalTicket = MakeRow(object, "Ticket", "result_ticket", 3);
  panel.getCollectionNum = MakeRow(object, "Pieces", "result_pieces", 4);
  MakeFootButton(object, "NextButton", "result_next",
                 SceneBuilding::Bind(panel, &RankReward::TapToNext));
  dialog.rankReward = engine::Ref<RankReward>(panel);
}

void BuildTotalReward(GameObject& parent, ResultDialog& dialog) {
  GameObject& object = MakePanel(parent, "TotalReward", "result_total_title");
  TotalReward& panel = object.AddComponent<TotalReward>();
  panel.totalGetExp = MakeRow(object, "Exp", "result_exp", 0);
  panel.totalGetCoin = MakeRow(object, "Coin", "result_coin", 1);
  panel.totalTicket = MakeRow(object, "Ticket", "result_ticket", 2);
  panel.totalCollectionNum = MakeRow(object, "Pieces", "result_pieces", 3);
  GameObject& bonus = SceneBuilding::MakeElement(
      object, "Bonus", RectLayout::Centred({0, kFirstRowY - kRowPitch * 4}, {300, 70}));
  SceneBuilding::AddImage(bonus, GamePalette::kGold);
  SceneBuilding::MakeLabel(bonus, "Text", RectLayout::Stretch(),
                           {.text = Localization::GetText("result_bonus")});
  // Starts hidden on its own account, so showing the panel does not bring the bonus mark with it.
  bonus.SetActive(false);
  panel.bonusObj = engine::Ref<GameObject>(bonus);
  // Bound to the dialog, not to the panel as in the other two: leaving is the dialog's task.
  MakeFootButton(object, "HomeButton", "result_home",
                 SceneBuilding::Bind(dialog, &ResultDialog::BackToHome));
  dialog.totalReward = engine::Ref<TotalReward>(panel);
}

// The two faces of the speed switch, one shown at a time; both toggle it.
void BuildSpeedSwitch(GameObject& parent, ResultDialog& dialog) {
  // Both faces share one layout, so the switch seems to change in place when one hides and the
  // other shows.
  const RectLayout place{{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 80}};
  // Both faces are left on here; the sequence calls SetSkipButton as it starts, which hides one of
  // them.
  for (const bool isFast : {false, true}) {
    engine::Button& face = SceneBuilding::MakeButton(
        parent, isFast ? "SpeedFast" : "SpeedNormal", place,
        {.caption = Localization::GetText(isFast ? "result_speed_fast" : "result_speed_normal"),
         .color = isFast ? Kit::Positive : Kit::Link,
         .fontSize = Kit::Type::Small,
         .onClick = SceneBuilding::Bind(dialog, &ResultDialog::TapSkipButton)});
    (isFast ? dialog.skipButton : dialog.normalButton) =
        engine::Ref<GameObject>(face.GetGameObject());
  }
}

}  // namespace

ResultDialog& Build(GameObject& canvas) {
  const SceneBuilding::DialogParts parts =
      SceneBuilding::MakeDialog(canvas, "ResultDialog", DialogAnimation::A, kPanelSize);
  // ResultDialog sits on the same object as the foundation's Dialog, which it opens through the
  // reference stored next.
  ResultDialog& dialog = parts.dialog.GetGameObject().AddComponent<ResultDialog>();
  dialog.dialog = engine::Ref<Dialog>(parts.dialog);
  parts.dialog.GetGameObject().AddComponent<AnimationSound>();  // for its animation events
  BuildPlayResult(parts.panel, dialog);
  BuildRankReward(parts.panel, dialog);
  BuildTotalReward(parts.panel, dialog);
  // The switch goes under the panel's parent, so its corner position is not tied to the panel's
  // area.
  BuildSpeedSwitch(*parts.panel.Parent(), dialog);
  return dialog;
}

}  // namespace Orvessa::Result::ResultScreen
