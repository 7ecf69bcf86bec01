/*
 * Builds the present box inside a given parent: a history toggle above a scrolled list, two
 * notices for an empty view, and badges for the buttons that lead to the box. The tab component
 * holds handles to all of these and decides what is visible, so rows, notices and badges are made
 * hidden. Rows come from a factory that the tab calls when a filling needs more than it has.
 * BuildTab must run before AddBadge, which needs the tab it returns.
 */
#include "home/presents/PresentObjects.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Toggle.h"
#include "foundation/scenes/Palette.h"
#include "foundation/scenes/SceneBuilding.h"
#include "home/HomeManager.h"
#include "home/lists/ScrollList.h"
#include "home/presents/PresentContent.h"
#include "home/presents/PresentTab.h"

namespace Orvessa::Home::PresentObjects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;

constexpr Color kRow = Palette::ListRow;
constexpr Color kBadge = Palette::Badge;
constexpr Color kToggleOff{0.80f, 0.78f, 0.74f, 1.0f};

// Columns from the left: icon 10 to 94, amount 98 to 194, then description and date from 196.
// Those two are 364 narrower than the row and so end 168 before its right edge, just short of the
// button, which begins 162 before it.
PresentContent& MakeRow(GameObject& content, HomeManager& manager) {
  GameObject& row = SceneBuilding::MakeElement(content, "PresentContent", RectLayout::Stretch());
  SceneBuilding::AddImage(row, kRow);
  auto& present = row.AddComponent<PresentContent>();
  GameObject& icon =
      SceneBuilding::MakeElement(row, "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {84, 84}});
  present.presentImage = &SceneBuilding::AddImage(icon, Color::White());
  present.numText =
      &SceneBuilding::MakeLabel(row, "Num", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {98, 0}, {96, 50}},
                                {.fontSize = Palette::Type::Message, .color = Palette::Ink});
  present.descriptionText = &SceneBuilding::MakeLabel(
      row, "Description", {{0, 1}, {1, 1}, {0, 1}, {196, -14}, {-364, 50}},
      {.fontSize = Palette::Type::Caption, .color = Palette::Ink});
  present.dateText =
      &SceneBuilding::MakeLabel(row, "Date", {{0, 0}, {1, 0}, {0, 0}, {196, 16}, {-364, 36}},
                                {.fontSize = 20, .color = Palette::HintInk});
  present.receiveObj =
      &SceneBuilding::MakeButton(
           row, "ReceiveButton", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {150, 80}},
           {.key = "present_receive",
            .fontSize = Palette::Type::Small,
            .onClick = SceneBuilding::Bind(present, &PresentContent::OnClickReceiveButton)})
           .GetGameObject();
  // Copied once, when the row is made, so the manager must have its effect set before the tab is
  // first filled; a later change would not reach existing rows.
  present.userAssetsEffect = manager.userAssetsEffect;
  row.SetActive(false);
  return present;
}

// Returns the label's object and not the label, because the tab switches the whole notice on and
// off. Both notices take the same place, which works because PresentTab::Set shows at most one of
// them.
engine::GameObject& MakeNotice(GameObject& parent, std::string name, std::string key) {
  GameObject& notice =
      SceneBuilding::MakeLabel(parent, std::move(name), RectLayout::Centred({0, -40}, {560, 80}),
                               {.key = std::move(key), .color = Palette::Ink})
          .GetGameObject();
  notice.SetActive(false);
  return notice;
}

}  // namespace

PresentTab& BuildTab(GameObject& parent, HomeManager& manager) {
  auto& tab = parent.AddComponent<PresentTab>();
  GameObject& history = SceneBuilding::MakeElement(parent, "HistoryToggle",
                                                   {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {220, 64}});
  auto& back = SceneBuilding::AddImage(history, kToggleOff);
  GameObject& check = SceneBuilding::MakeElement(history, "Check", RectLayout::Stretch());
  SceneBuilding::AddImage(check, Palette::Link);
  SceneBuilding::MakeLabel(
      history, "Text", RectLayout::Stretch(),
      {.key = "present_history", .fontSize = Palette::Type::Small, .color = Palette::OnColour});
  auto& toggle = history.AddComponent<engine::Toggle>();
  toggle.SetTargetGraphic(&back);
  toggle.SetCheckMark(&check);
  // Starts on the waiting presents. It is set silently and before the listener is added, so no
  // filling runs while the tab still lacks its row factory.
  toggle.SetIsOnWithoutNotify(false);
  // The new value is ignored because ToggleHistory reads the toggle itself. The handle covers a
  // tab that is gone by the time of the tap.
  toggle.OnValueChanged().AddListener([handle = engine::Ref<PresentTab>(tab)](bool) {
    if (PresentTab* live = handle.Get()) live->ToggleHistory();
  });
  tab.historyToggle = &toggle;

  // Fills the parent except for the top 84, which holds the toggle: a margin of 10, its height of
  // 64 and a gap of 10.
  ScrollList::Parts list = ScrollList::Make(parent, {{0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -84}},
                                            {.cellSize = {0, 130}, .spacing = {0, 8}});
  const engine::Ref<GameObject> content(list.content);
  const engine::Ref<HomeManager> home(manager);
  // Called during later fillings, so it captures handles and not references to locals. The list
  // content and the manager must both still exist then.
  tab.makePresentContent = [content, home]() -> PresentContent& {
    return MakeRow(*content.Get(), *home.Get());
  };
  tab.noPresentObj = &MakeNotice(parent, "NoPresent", "present_none");
  tab.noHistoryObj = &MakeNotice(parent, "NoHistory", "present_no_history");
  manager.presentTab = &tab;
  return tab;
}

// Can be called for several buttons with the same tab: each badge is added to the tab's list and
// all are switched together. A new one stays hidden until the next SetPresentFlag. Its centre lies
// on the corner, so a badge of 28 reaches 14 beyond the owner's edges.
GameObject& AddBadge(GameObject& owner, PresentTab& tab) {
  GameObject& badge = SceneBuilding::MakeElement(owner, "PresentFlag",
                                                 {{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {28, 28}});
  SceneBuilding::AddImage(badge, kBadge);
  badge.SetActive(false);
  tab.presentFlags.push_back(&badge);
  return badge;
}

}  // namespace Orvessa::Home::PresentObjects
