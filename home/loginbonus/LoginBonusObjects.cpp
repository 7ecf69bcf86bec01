/*
 * Builds the login bonus from scene elements and wires its buttons, cells and pop-up together.
 * Reward lines are not made here: LinesUnder gives each GetItemNodeList a function that calls
 * MakeLine when a filling first needs another line. That happens after Build has returned, so the
 * functions stored here keep engine::Ref handles to the scene objects.
 */
#include "home/loginbonus/LoginBonusObjects.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "foundation/scenes/Palette.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/widgets/RewardWidgets.h"
#include "home/HomeManager.h"
#include "home/loginbonus/LoginBonusContent.h"
#include "home/loginbonus/LoginBonusDialog.h"

namespace Orvessa::Home::LoginBonusObjects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;

constexpr Color kToday{1.0f, 0.84f, 0.25f, 1.0f};
// The alpha of 0.65 lets a received day's rewards show through the cover.
constexpr Color kReceived{0.10f, 0.14f, 0.30f, 0.65f};

// A reward line under `parent`: its icon and "x{0}", stacked downwards from the top.
GetItemNode& MakeLine(GameObject& parent, float height, float fontSize) {
  // The children already present give the slot: the third line of height 44 finds two and sits at
  // y = -88.
  const float y = -height * static_cast<float>(parent.ChildCount());
  GameObject& line = SceneBuilding::MakeElement(parent, "ItemNode",
                                                {{0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, height}});
  GameObject& icon = SceneBuilding::MakeElement(
      line, "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {4, 0}, {height - 4, height - 4}});
  auto& node = line.AddComponent<GetItemNode>();
  node.icon = &SceneBuilding::AddImage(icon, Color::White());
  // Narrowed by one height and moved right by half of it, the label begins `height` units from the
  // left, where the icon ends, and runs to the line's right edge.
  node.volumeText = &SceneBuilding::MakeLabel(
      line, "Volume", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {height * 0.5f, 0}, {-height, 0}},
      {.fontSize = fontSize, .color = Palette::Ink});
  return node;
}

// Makes the makeNode function of a list. The handle is dereferenced without a test because the
// function must return a reference, so the parent has to exist whenever a line is added.
std::function<GetItemNode&()> LinesUnder(GameObject& parent, float height, float fontSize) {
  const engine::Ref<GameObject> handle(parent);
  return [handle, height, fontSize]() -> GetItemNode& {
    return MakeLine(*handle.Get(), height, fontSize);
  };
}

LoginBonusContent& MakeCell(GameObject& panel, int day) {
  // Four days on the first row and three on the second: day 5 gives row 1, column 0.
  const int row = (day - 1) / 4;
  const int column = (day - 1) % 4;
  const float rowWidth = row == 0 ? 4.0f : 3.0f;
  // Centres each row on x = 0 in steps of 150: -225, -75, 75, 225 for the first row and -150, 0,
  // 150 for the second.
  const float x = (static_cast<float>(column) - (rowWidth - 1.0f) * 0.5f) * 150.0f;
  const float y = 210.0f - 250.0f * static_cast<float>(row);
  GameObject& object = SceneBuilding::MakeElement(panel, "Day" + std::to_string(day),
                                                  RectLayout::Centred({x, y}, {140, 230}));
  // 12 units larger than the cell both ways, which leaves a rim of 6 around the plate.
  GameObject& today =
      SceneBuilding::MakeElement(object, "TodayEffect", RectLayout::Centred({0, 0}, {152, 242}));
  SceneBuilding::AddImage(today, kToday);
  GameObject& plate = SceneBuilding::MakeElement(object, "Plate", RectLayout::Stretch());
  SceneBuilding::AddImage(plate, Palette::Panel);
  auto& dayLabel = SceneBuilding::MakeLabel(
      object, "DayText", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {0, 40}},
      {.key = "login_bonus_day_" + std::to_string(day), .fontSize = 24, .color = Palette::Ink});
  (void)dayLabel;
  // In the 230-high cell this leaves 178 units, starting 48 below the top, just under the day
  // label that ends at 44. Four lines of 44 take 176 of them.
  GameObject& items = SceneBuilding::MakeElement(
      object, "Items", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -22}, {-8, -52}});
  GameObject& received =
      SceneBuilding::MakeElement(object, "ReceivedObject", RectLayout::Stretch());
  SceneBuilding::AddImage(received, kReceived);
  SceneBuilding::MakeLabel(
      received, "Mark", RectLayout::Stretch(),
      {.key = "login_bonus_received_mark", .fontSize = 30, .color = Color::White()});
  auto& cell = object.AddComponent<LoginBonusContent>();
  cell.day = day;
  cell.receivedObject = &received;
  cell.todayEffect = &today;
  cell.itemNodes.makeNode = LinesUnder(items, 44, 24);
  // Both marks stay hidden until LoginBonusContent::Initialize compares the days.
  today.SetActive(false);
  received.SetActive(false);
  return cell;
}

}  // namespace

LoginBonusDialog& Build(GameObject& canvas, HomeManager& manager) {
  auto parts = SceneBuilding::MakeDialog(canvas, "LoginBonusDialog",
                                         DialogAnimation::LoginBonusDialog, {680, 940});
  auto& bonus = SceneBuilding::AddWrapper<LoginBonusDialog>(parts);
  SceneBuilding::AddTitle(parts, "login_bonus_title");
  // Pushed in day order because LoginBonusDialog::Open pairs cell i with table row i, so day 1
  // must be at index 0.
  for (int day = 1; day <= 7; ++day)
    bonus.loginBonusContents.push_back(&MakeCell(parts.panel, day));
  SceneBuilding::MakeButton(
      parts.panel, "ReceiveButton", RectLayout::Centred({-150, -300}, SceneBuilding::kButtonSize),
      {.key = "login_bonus_receive",
       .onClick = SceneBuilding::Bind(bonus, &LoginBonusDialog::OnClickReceiveButton)});
  SceneBuilding::MakeButton(
      parts.panel, "AdButton", RectLayout::Centred({150, -300}, SceneBuilding::kButtonSize),
      {.key = "login_bonus_receive_ad",
       .color = {0.30f, 0.62f, 0.90f, 1.0f},
       .fontSize = 26,
       .onClick = SceneBuilding::Bind(bonus, &LoginBonusDialog::OnClickAdButton)});
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -400}, {200, 70}));

  // The received pop-up; closing it closes the bonus too.
  auto received = SceneBuilding::MakeDialog(canvas, "LoginBonusReceivedDialog", DialogAnimation::A,
                                            SceneBuilding::kNoticeSize);
  SceneBuilding::AddTitle(received, "login_bonus_received");
  GameObject& lines =
      SceneBuilding::MakeElement(received.panel, "Items", RectLayout::Centred({0, 10}, {300, 220}));
  bonus.receiveNodes.makeNode = LinesUnder(lines, 64, 30);
  bonus.receivedDialog = &received.dialog;
  // The click handler outlives this function, so it captures handles and not the local `received`.
  const engine::Ref<Dialog> receivedRef(received.dialog);
  SceneBuilding::MakeButton(
      received.panel, "CloseButton", RectLayout::Centred({0, -150}, SceneBuilding::kButtonSize),
      {.key = "close", .onClick = [receivedRef, bonusRef = engine::Ref<LoginBonusDialog>(bonus)] {
         // Each dialog is tested on its own, so one still closes when the other has gone.
         if (Dialog* popUp = receivedRef.Get()) popUp->Close();
         if (LoginBonusDialog* live = bonusRef.Get()) live->Close();
       }});
  manager.loginBonusDialog = &bonus;
  // The same pop-up as bonus.receivedDialog, so the manager sees the opening that
  // LoginBonusDialog::Receive causes.
  manager.receiveDialog = &received.dialog;
  return bonus;
}

}  // namespace Orvessa::Home::LoginBonusObjects
