/*
 * Builds the my page, its icon chooser, the name editor and the home-screen button in code, under
 * the parents the caller passes in. Each helper creates the objects, adds the component and stores
 * references to the child widgets in the component's fields, which the dialogs later read to fill
 * in names, counts and sprites. Build must make the page before the home button, because the
 * button opens the page and its badge follows the page's present tab. The manager's
 * collectionAtlas and userIcon are copied while building, so both have to be set beforehand.
 */
#include "home/mypage/MyPageObjects.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "foundation/scenes/Palette.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/widgets/UserLevelView.h"
#include "home/HomeManager.h"
#include "home/HomeWidgets.h"
#include "home/mypage/MyPageDialog.h"
#include "home/mypage/NameEditDialog.h"
#include "home/mypage/ProfileTabs.h"
#include "home/mypage/UserIconSelectDialog.h"
#include "home/mypage/UserIconToggle.h"
#include "home/presents/PresentObjects.h"
#include "home/presents/PresentTab.h"

namespace Orvessa::Home::MyPageObjects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;

// Backing for the item cells, the statistic rows and the level panel; slightly see-through at
// alpha 0.85.
constexpr Color kPlate{0.10f, 0.14f, 0.30f, 0.85f};
constexpr Color kTabOff{0.80f, 0.78f, 0.72f, 1.0f};
// Besides the frame of the chosen icon, this colours the level number and the statistic values.
constexpr Color kFrame{1.0f, 0.84f, 0.25f, 1.0f};
// The name field takes as many characters as the server keeps.
constexpr int kNameLength = 12;
// Also sets how far the edit button stands from the field, so changing the width moves the button
// too.
constexpr float kNameFieldWidth = 360;
constexpr int kIconColumns = 5;
// The step from one icon to the next, gap included: five columns take 560, which with the left
// margin of 10 fits the 600-wide list.
constexpr float kIconCell = 112;

// Takes a text key rather than literal text; labels whose text is written at run time call
// MakeLabel directly, without a key.
engine::Label& MakeText(GameObject& parent, std::string name, const RectLayout& layout,
                        std::string key, float fontSize = Palette::Type::Body,
                        Color color = Palette::Ink) {
  return SceneBuilding::MakeLabel(parent, std::move(name), layout,
                                  {.key = std::move(key), .fontSize = fontSize, .color = color});
}

// The name field, read-only until its edit button, with that button beside it.
engine::InputField& MakeNameField(GameObject& panel, ProfileDialog& owner, engine::Vector2 at) {
  engine::InputField& field = SceneBuilding::MakeField(
      panel, "UserNameInputField", at,
      {.hintKey = "name_edit_hint", .width = kNameFieldWidth});  // the edit button beside it
  field.SetCharacterLimit(kNameLength);
  field.SetReadOnly(true);
  // The listener keeps a handle and looks the dialog up when the entry ends, so an entry that ends
  // after the dialog is gone does nothing.
  field.OnEndEdit().AddListener([handle = engine::Ref(owner)](const std::string& text) {
    if (ProfileDialog* live = handle.Get()) live->OnEndEditNameInputField(text);
  });
  // BeginNameEntry, the edit button and NameText all reach the field through this reference; while
  // it is unset, NameText gives the empty text.
  owner.userNameInputField = &field;
  // The centre lies half the field's width plus 60 to the right of `at`. On the my page `at.x` is
  // 40, so the button is centred at 280 and ends at 330, just inside the edge of the 680-wide
  // panel at 340.
  SceneBuilding::MakeButton(
      panel, "NameEditButton",
      RectLayout::Centred({at.x + kNameFieldWidth / 2 + 60, at.y}, {100, 70}),
      {.key = "mypage_edit_name",
       .color = Palette::Link,
       .fontSize = Palette::Type::Small,
       .onClick = SceneBuilding::Bind(owner, &ProfileDialog::OnClickNameEditButton)});
  return field;
}

// Makes one tab button in the shared group, so that switching one tab on switches the others off.
// The caller adds the listener and records the toggle.
engine::Toggle& MakeTabToggle(GameObject& bar, engine::ToggleGroup& group, std::string name,
                              std::string key, float x) {
  GameObject& object =
      SceneBuilding::MakeElement(bar, std::move(name), RectLayout::Centred({x, 0}, {190, 64}));
  engine::Toggle& toggle = HomeWidgets::MakeToggle(object, kTabOff, Palette::Positive, &group);
  MakeText(object, "Text", RectLayout::Stretch(), std::move(key), Palette::Type::Small);
  return toggle;
}

// Lays out nine item cells in a 3 by 3 grid. Sprites and names are set once here; the counts stay
// blank until ItemTab::Initialize runs.
ItemTab& MakeItemTab(GameObject& area, HomeManager& manager) {
  GameObject& object = SceneBuilding::MakeElement(area, "ItemTab", RectLayout::Stretch());
  auto& tab = object.AddComponent<ItemTab>();
  for (int id = 1; id <= 9; ++id) {
    // Ids start at 1, so one is taken off before splitting into column and row: id 6 gives column
    // 2 and row 1, which puts the cell at x 190, y -5.
    const int column = (id - 1) % 3;
    const int row = (id - 1) / 3;
    GameObject& cell = SceneBuilding::MakeElement(
        object, "Item" + std::to_string(id),
        RectLayout::Centred({-190.0f + 190.0f * column, 120.0f - 125.0f * row}, {180, 115}));
    SceneBuilding::AddImage(cell, kPlate);
    GameObject& icon =
        SceneBuilding::MakeElement(cell, "Icon", RectLayout::Centred({-50, 10}, {64, 64}));
    SceneBuilding::AddImage(icon, Color::White()).SetSprite(manager.GetIconRareSprite(id));
    MakeText(cell, "Name", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-6, 34}},
             "item_" + std::to_string(id), Palette::Type::Fine, Color::White());
    auto& detail = cell.AddComponent<ItemDetail>();
    // Must be set before the tab is initialized, since ItemDetail looks up its stock by this id.
    detail.id = id;
    detail.numText =
        &SceneBuilding::MakeLabel(cell, "NumText", RectLayout::Centred({35, 10}, {100, 50}),
                                  {.fontSize = Palette::Type::Message, .color = Color::White()});
    // ItemTab::Initialize refreshes just the cells in this list; a cell left out would never get
    // its number.
    tab.items.push_back(&detail);
  }
  return tab;
}

// Makes three rows, each with a caption on the left 65 percent and a number on the right.
// DataTab::Initialize writes the numbers.
DataTab& MakeDataTab(GameObject& area) {
  GameObject& object = SceneBuilding::MakeElement(area, "DataTab", RectLayout::Stretch());
  auto& tab = object.AddComponent<DataTab>();
  const char* keys[] = {"mypage_cleared_stages", "mypage_total_cards", "mypage_total_bingos"};
  const char* names[] = {"ClearedStageNumText", "TotalCardNumText", "TotalBingoNumText"};
  // Points at the tab's own fields so that the loop can fill them. The three arrays run in
  // parallel: a changed order in one must be repeated in the others, or a number appears under the
  // wrong caption.
  engine::Ref<engine::Label>* fields[] = {&tab.clearedStageNumText, &tab.totalCardNumText,
                                          &tab.totalBingoNumText};
  // Rows sit at y 110, 0 and -110; with a height of 90 that leaves a gap of 20 between them.
  for (int i = 0; i < 3; ++i) {
    GameObject& row =
        SceneBuilding::MakeElement(object, std::string("Row") + std::to_string(i + 1),
                                   RectLayout::Centred({0, 110.0f - 110.0f * i}, {560, 90}));
    SceneBuilding::AddImage(row, kPlate);
    MakeText(row, "Caption", {{0, 0}, {0.65f, 1}, {0, 0.5f}, {16, 0}, {0, 0}}, keys[i],
             Palette::Type::Body, Color::White());
    *fields[i] =
        &SceneBuilding::MakeLabel(row, names[i], {{0.65f, 0}, {1, 1}, {1, 0.5f}, {-16, 0}, {0, 0}},
                                  {.fontSize = Palette::Type::Prominent, .color = kFrame});
  }
  return tab;
}

// Builds the chooser with an empty list. It makes no toggles itself but hands the chooser a
// factory, which UserIconSelectDialog::Open calls when it has more icons than toggles.
UserIconSelectDialog& BuildIconChooser(GameObject& canvas, HomeManager& manager) {
  auto parts =
      SceneBuilding::MakeDialog(canvas, "UserIconSelectDialog", DialogAnimation::A, {660, 960});
  auto& chooser = SceneBuilding::AddWrapper<UserIconSelectDialog>(parts);
  SceneBuilding::AddTitle(parts, "icon_select_title");
  GameObject& content =
      HomeWidgets::MakeVerticalList(parts.panel, RectLayout::Centred({0, 10}, {600, 700}));
  auto& group = content.AddComponent<engine::ToggleGroup>();
  const engine::Ref<GameObject> contentRef(content);
  const engine::Ref<engine::ToggleGroup> groupRef(group);
  const auto atlas = manager.collectionAtlas;
  // Runs long after this function has returned, so it captures handles and a shared atlas instead
  // of references to locals. The chooser may be captured by reference because the function is
  // stored in the chooser itself. The content list must still exist when it is called.
  chooser.originalUserIconToggle = [contentRef, groupRef, atlas, &chooser]() -> UserIconToggle& {
    GameObject& parent = *contentRef.Get();
    // The number of toggles so far is the new one's position, so the caller has to append each
    // result before asking for the next, or two would share a cell. Index 7 gives column 2 and row
    // 1, at x 234, y -122.
    const auto index = static_cast<int>(chooser.iconToggles.size());
    const float x = 10.0f + kIconCell * static_cast<float>(index % kIconColumns);
    const float y = -10.0f - kIconCell * static_cast<float>(index / kIconColumns);
    GameObject& object = SceneBuilding::MakeElement(
        parent, "UserIconToggle", {{0, 1}, {0, 1}, {0, 1}, {x, y}, {kIconCell - 8, kIconCell - 8}});
    GameObject& frame = SceneBuilding::MakeElement(object, "UserFrame", RectLayout::Stretch());
    SceneBuilding::AddImage(frame, kFrame);
    GameObject& picture =
        SceneBuilding::MakeElement(object, "Icon", RectLayout::Centred({0, 0}, {88, 88}));
    engine::Image& image = SceneBuilding::AddImage(picture, Color::White());
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&image);
    toggle.SetCheckMark(&frame);  // the frame marks the chosen icon
    // All toggles share the list's group, which keeps one of them on at a time.
    toggle.SetGroup(groupRef.Get());
    auto& icon = object.AddComponent<UserIconToggle>();
    icon.toggle = &toggle;
    icon.userFrame = &frame;
    icon.iconImage = &image;
    icon.collectionAtlas = atlas;
    // Grows the scrolled content to hold the new toggle's row: index 7 needs two rows, so the
    // height becomes 20 + 2 * 112 = 244. Nothing here shrinks it again when the chooser later
    // hides toggles.
    if (auto* area = engine::RectTransform::Of(parent)) {
      const int rows = index / kIconColumns + 1;
      area->SetSizeDelta({0, 20 + kIconCell * static_cast<float>(rows)});
    }
    return icon;
  };
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -410}, {220, 70}));
  return chooser;
}

// Builds the page with everything but its link to the icon chooser, which does not exist yet;
// Build sets userIconSelectDialog afterwards.
MyPageDialog& BuildMyPage(GameObject& canvas, HomeManager& manager) {
  auto parts = SceneBuilding::MakeDialog(canvas, "MyPageDialog", DialogAnimation::A, {680, 1040});
  auto& page = SceneBuilding::AddWrapper<MyPageDialog>(parts);
  SceneBuilding::AddTitle(parts, "mypage_title");

  GameObject& icon = SceneBuilding::MakeElement(parts.panel, "UserIcon",
                                                RectLayout::Centred({-230, 320}, {150, 150}));
  page.userIconImage = &SceneBuilding::AddImage(icon, Color::White());
  SceneBuilding::MakeButton(parts.panel, "ChangeIconButton",
                            RectLayout::Centred({-230, 210}, {190, 60}),
                            {.key = "mypage_change_icon",
                             .color = Palette::Link,
                             .fontSize = Palette::Type::Small,
                             .onClick = SceneBuilding::Bind(page, [](MyPageDialog& live) {
                               // Looked up at the click, not while building, because the chooser
                               // is made after the page.
                               if (UserIconSelectDialog* chooser = live.userIconSelectDialog.Get())
                                 chooser->Open();
                             })});
  MakeNameField(parts.panel, page, {40, 360});

  GameObject& level = SceneBuilding::MakeElement(parts.panel, "UserLevel",
                                                 RectLayout::Centred({90, 250}, {460, 90}));
  SceneBuilding::AddImage(level, kPlate);
  auto& levelView = level.AddComponent<UserLevelView>();
  // Starts with the literal text "1" until the level view is given real values.
  levelView.levelNumText = &SceneBuilding::MakeLabel(
      level, "Level", {{0, 1}, {0, 1}, {0, 1}, {10, -4}, {120, 44}},
      {.text = "1", .fontSize = Palette::Type::Prominent, .color = kFrame});
  levelView.expNumText =
      &SceneBuilding::MakeLabel(level, "Exp", {{0, 1}, {0, 1}, {0, 1}, {140, -4}, {300, 44}},
                                {.fontSize = Palette::Type::Fine, .color = Color::White()});
  levelView.meterFillImage =
      &HomeWidgets::MakeMeter(level, "ExpMeter", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {440, 18}});
  page.userLevelView = &levelView;

  GameObject& bar =
      SceneBuilding::MakeElement(parts.panel, "Tabs", RectLayout::Centred({0, 150}, {600, 64}));
  auto& group = bar.AddComponent<engine::ToggleGroup>();
  const char* toggleNames[] = {"ItemTabToggle", "DataTabToggle", "PresentTabToggle"};
  const char* toggleKeys[] = {"mypage_tab_item", "mypage_tab_data", "mypage_tab_present"};
  // The order must follow MyPageDialog::Tab, since a toggle's index in `page.toggles` stands for
  // its tab: 0 items, 1 data, 2 presents.
  for (int i = 0; i < 3; ++i) {
    engine::Toggle& toggle =
        MakeTabToggle(bar, group, toggleNames[i], toggleKeys[i], -200.0f + 200.0f * i);
    // The new value is dropped: ToggleTab takes no argument and has to work out the tab from the
    // toggles.
    toggle.OnValueChanged().AddListener([handle = engine::Ref(page)](bool) {
      if (MyPageDialog* live = handle.Get()) live->ToggleTab();
    });
    page.toggles.push_back(&toggle);
  }

  GameObject& area = SceneBuilding::MakeElement(parts.panel, "TabArea",
                                                RectLayout::Centred({0, -160}, {620, 520}));
  // All three tabs stretch over the same area, so they overlap unless the page shows just one at a
  // time.
  page.itemTab = &MakeItemTab(area, manager);
  page.dataTab = &MakeDataTab(area);
  // The present box's tab; its toggle shows the box's badge while a present waits.
  GameObject& presents = SceneBuilding::MakeElement(area, "PresentTab", RectLayout::Stretch());
  PresentTab& presentTab = PresentObjects::BuildTab(presents, manager);
  page.presentTab = &presentTab;
  // Relies on the loop above having added the present toggle last, so `back()` must come after it
  // and before any further toggle is added.
  PresentObjects::AddBadge(page.toggles.back()->GetGameObject(), presentTab);

  SceneBuilding::MakeButton(parts.panel, "CloseButton", RectLayout::Centred({0, -460}, {220, 70}),
                            {.key = "close",
                             .color = Palette::Negative,
                             .onClick = SceneBuilding::Bind(page, &MyPageDialog::Close)});

  // The icon tutorial's overlay points at the change-icon button.
  GameObject& tutorial = SceneBuilding::MakeElement(parts.panel, "Tutorial",
                                                    RectLayout::Centred({40, 120}, {560, 120}));
  SceneBuilding::AddImage(tutorial, {0.10f, 0.14f, 0.30f, 0.92f});
  SceneBuilding::MakeLabel(tutorial, "Text", RectLayout::Stretch(),
                           {.key = "mypage_tutorial_icon",
                            .fontSize = Palette::Type::Body,
                            .color = Color::White(),
                            .wrap = true});
  // Hidden from the start, so a normal opening does not show the overlay; the tutorial opening has
  // to switch it on.
  tutorial.SetActive(false);
  page.tutorial = &tutorial;
  // Gives the page the home header's icon image as well as its own.
  page.headerUserIcon = manager.userIcon;
  return page;
}

// Builds the name tutorial's editor around the same name field as the my page. It adds an OK
// button but no close button, so the dialog closes through the update that OK sends.
NameEditDialog& BuildNameEditDialog(GameObject& canvas) {
  auto parts = SceneBuilding::MakeDialog(canvas, "NameEditDialog", DialogAnimation::A,
                                         SceneBuilding::kFormSize);
  auto& editor = SceneBuilding::AddWrapper<NameEditDialog>(parts);
  SceneBuilding::AddTitle(parts, "name_edit_title");
  SceneBuilding::MakeLabel(parts.panel, "Message", RectLayout::Centred({0, 160}, {560, 140}),
                           {.key = "name_edit_text", .wrap = true});
  // The field sits 50 left of centre to make room for its edit button, whose centre falls at -50 +
  // 180 + 60 = 190.
  MakeNameField(parts.panel, editor, {-50, 20});
  SceneBuilding::MakeButton(
      parts.panel, "OkButton", RectLayout::Centred({0, -250}, SceneBuilding::kButtonSize),
      {.key = "ok", .onClick = SceneBuilding::Bind(editor, &NameEditDialog::Ok)});
  return editor;
}

}  // namespace

// The chooser is made after the page on the same canvas, so that it lies over the page that opens
// it.
void Build(GameObject& canvas, GameObject& safeArea, HomeManager& manager) {
  MyPageDialog& page = BuildMyPage(canvas, manager);
  UserIconSelectDialog& chooser = BuildIconChooser(canvas, manager);
  // Until this is set, the page's change-icon button does nothing.
  page.userIconSelectDialog = &chooser;
  manager.myPageDialog = &page;
  manager.nameEditDialog = &BuildNameEditDialog(canvas);
  engine::Button& open = SceneBuilding::MakeButton(
      safeArea, "MyPageButton", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, -240}, {150, 80}},
      {.key = "mypage_button",
       .color = Palette::Link,
       .fontSize = Palette::Type::Small,
       .onClick = SceneBuilding::Bind(page, &MyPageDialog::Open)});
  // The home screen's badge: a present waits in the my page's box.
  if (PresentTab* presents = page.presentTab.Get())
    PresentObjects::AddBadge(open.GetGameObject(), *presents);
}

}  // namespace Orvessa::Home::MyPageObjects
