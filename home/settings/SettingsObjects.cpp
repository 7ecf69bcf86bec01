/*
 * Builds the home menu, the help, contact and settings dialogs it leads to, and the button that
 * opens it. Each dialog function creates the panel, adds the dialog's class, fills that class's
 * scene fields and connects the controls to its handlers, then returns the dialog so that Build
 * can bind a menu entry to its Open. State such as the visible help page or the send button's
 * availability is not set here; the dialogs' own Open methods do that. Captions are given as text
 * keys, so object names and keys must stay in step with the dialogs' code.
 */
#include "home/settings/SettingsObjects.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Toggle.h"
#include "foundation/dialog/TapToClose.h"
#include "foundation/scenes/Palette.h"
#include "foundation/scenes/SceneBuilding.h"
#include "home/settings/ContactDialog.h"
#include "home/settings/HelpDialog.h"
#include "home/settings/SettingDialog.h"
#include "title/account/AccountMenu.h"

namespace Orvessa::Home::SettingsObjects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;

// The plate colour behind anything not selected: switches that are off, help tabs and kinds of
// inquiry.
constexpr Color kOff{0.80f, 0.78f, 0.72f, 1.0f};
constexpr Color kPage{0.10f, 0.14f, 0.30f, 0.85f};

// A switch with its caption on the left and an on/off plate on the right.
engine::Toggle& MakeSwitch(GameObject& panel, std::string name, std::string key, float y) {
  // The row is 560 by 80 and centred at height y. The settings place their rows 90 apart (340,
  // 250, 160), which leaves gaps of 10.
  GameObject& row =
      SceneBuilding::MakeElement(panel, std::move(name), RectLayout::Centred({0, y}, {560, 80}));
  SceneBuilding::MakeLabel(row, "Caption", {{0, 0}, {0.6f, 1}, {0, 0.5f}, {10, 0}, {0, 0}},
                           {.key = std::move(key)});
  GameObject& plate = SceneBuilding::MakeElement(
      row, "Switch", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {160, 64}});
  engine::Image& back = SceneBuilding::AddImage(plate, kOff);
  SceneBuilding::MakeLabel(plate, "Off", RectLayout::Stretch(),
                           {.key = "setting_off", .fontSize = Palette::Type::Small});
  // Fills the whole plate and becomes the toggle's check mark below, so the "on" colour and its
  // text appear and vanish together, over the "off" text.
  GameObject& on = SceneBuilding::MakeElement(plate, "On", RectLayout::Stretch());
  SceneBuilding::AddImage(on, Palette::Start);
  SceneBuilding::MakeLabel(
      on, "Text", RectLayout::Stretch(),
      {.key = "setting_on", .fontSize = Palette::Type::Small, .color = Palette::OnColour});
  // The toggle sits on the plate and not on the row, so the caption is outside the toggle's own
  // object.
  auto& toggle = plate.AddComponent<engine::Toggle>();
  toggle.SetTargetGraphic(&back);
  toggle.SetCheckMark(&on);
  return toggle;
}

template <class Handler>
void Listen(engine::Toggle& toggle, SettingDialog& dialog, Handler handler) {
  // The listener keeps a Ref and looks the dialog up at each change, so a change that finds no
  // dialog does nothing. The handler is a member of SettingDialog taking the new value.
  toggle.OnValueChanged().AddListener([handle = engine::Ref(dialog), handler](bool value) {
    if (SettingDialog* live = handle.Get()) (live->*handler)(value);
  });
}

SettingDialog& BuildSettingDialog(GameObject& canvas) {
  auto parts = SceneBuilding::MakeDialog(canvas, "SettingDialog", DialogAnimation::A, {640, 1080});
  auto& setting = SceneBuilding::AddWrapper<SettingDialog>(parts);
  SceneBuilding::AddTitle(parts, "setting_title");
  setting.bgmToggle = &MakeSwitch(parts.panel, "BgmToggle", "setting_bgm", 340);
  setting.seToggle = &MakeSwitch(parts.panel, "SeToggle", "setting_se", 250);
  setting.notificationToggle =
      &MakeSwitch(parts.panel, "NotificationToggle", "setting_notification", 160);
  // Connected after the three fields are filled, because the fields are dereferenced here. Each
  // switch needs its own handler, as the sound-effects one also mutes the voices.
  Listen(*setting.bgmToggle, setting, &SettingDialog::OnValueChangedBgmToggle);
  Listen(*setting.seToggle, setting, &SettingDialog::OnValueChangedSEToggle);
  Listen(*setting.notificationToggle, setting, &SettingDialog::OnValueChangedNotificationToggle);
  SceneBuilding::MakeLabel(parts.panel, "LanguageCaption",
                           RectLayout::Centred({-130, 60}, {280, 70}), {.key = "setting_language"});
  SceneBuilding::MakeButton(
      parts.panel, "LanguageChangeButton",
      RectLayout::Centred({150, 60}, SceneBuilding::kButtonSize),
      {.key = "setting_language_other",
       .color = Palette::Link,
       .onClick = SceneBuilding::Bind(setting, &SettingDialog::OnClickLanguageChangeButton)});
  // The account's entries; their dialogs are built over everything built so far.
  GameObject& account = SceneBuilding::MakeElement(parts.panel, "AccountMenu",
                                                   RectLayout::Centred({0, -190}, {520, 340}));
  Title::BuildAccountMenu(account);
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -450}, {220, 70}));
  return setting;
}

HelpDialog& BuildHelpDialog(GameObject& canvas) {
  auto parts = SceneBuilding::MakeDialog(canvas, "HelpDialog", DialogAnimation::A, {660, 1040});
  auto& help = SceneBuilding::AddWrapper<HelpDialog>(parts);
  SceneBuilding::AddTitle(parts, "help_title");
  // The key is the stem of object names and text keys: "item" with 3 pages needs "help_tab_item"
  // and "help_item_1" to "help_item_3". Raising a page count therefore also needs a new text.
  struct Topic {
    HelpType type;
    const char* key;
    int pages;
  };
  // This order becomes the order of the tabs and of HelpDialog's topics, so the first entry is
  // what the first opening shows.
  const Topic topics[] = {{HelpType::Bingo, "bingo", 3},
                          {HelpType::Game, "game", 2},
                          {HelpType::Item, "item", 3},
                          {HelpType::Booster, "booster", 1}};
  GameObject& tabs =
      SceneBuilding::MakeElement(parts.panel, "Tabs", RectLayout::Centred({0, 360}, {620, 70}));
  for (size_t t = 0; t < std::size(topics); ++t) {
    const Topic& topic = topics[t];
    const std::string key = topic.key;
    HelpInfoSet info;
    info.helpType = topic.type;
    // The tab: its button, and the mark shown while its topic is.
    const float x = -232.5f + 155.0f * static_cast<float>(t);
    // Tabs 145 wide stand every 155, centred at -232.5, -77.5, 77.5 and 232.5. They span 610 of
    // the strip's 620, so a fifth topic would need new widths and a new starting value.
    engine::Button& button = SceneBuilding::MakeButton(
        tabs, "HelpTab_" + key, RectLayout::Centred({x, 0}, {145, 64}),
        {.key = "help_tab_" + key,
         .color = kOff,
         .fontSize = Palette::Type::Small,
         .onClick = SceneBuilding::Bind(help, [type = topic.type](HelpDialog& live) {
           // The type is captured by value, because the topics array is local and gone by the time
           // a tab is tapped.
           live.TapChangeTab(static_cast<int>(type));
         })});
    GameObject& mark = SceneBuilding::MakeElement(button.GetGameObject(), "Selected",
                                                  {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 8}});
    SceneBuilding::AddImage(mark, Palette::Positive);
    // The mark, not the button, goes into Tab: HelpDialog::Set deactivates the Tab of topics not
    // shown, and with the button in its place those tabs could no longer be tapped.
    info.Tab = &mark;
    // The topics' parents share one rectangle, so they rely on HelpDialog::Set to leave just the
    // current one active.
    GameObject& parent = SceneBuilding::MakeElement(parts.panel, "Help_" + key,
                                                    RectLayout::Centred({0, -20}, {600, 640}));
    info.Parent = &parent;
    // Counts from 1 because the number is stored as the page's Page, which HelpDialog::Set
    // compares with currentShowPage.
    for (int page = 1; page <= topic.pages; ++page) {
      GameObject& contents =
          SceneBuilding::MakeElement(parent, "Page" + std::to_string(page), RectLayout::Stretch());
      SceneBuilding::AddImage(contents, kPage);
      // The negative size shrinks the stretched text by 20 on each side: 560 by 600 inside the 600
      // by 640 page.
      SceneBuilding::MakeLabel(contents, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
                               {.key = "help_" + key + "_" + std::to_string(page),
                                .fontSize = Palette::Type::Body,
                                .color = Palette::OnColour,
                                .wrap = true});
      info.HelpContents.push_back({page, &contents});
    }
    // Moved in once tab, parent and pages are complete. The tab's handler refers to the dialog and
    // not to this entry, so growth of the list does not disturb it.
    help.helps.push_back(std::move(info));
  }
  // Has neither text nor key, since HelpDialog::Set writes the "1/3" style counter into it.
  help.pageText =
      &SceneBuilding::MakeLabel(parts.panel, "PageText", RectLayout::Centred({0, -380}, {200, 60}),
                                {.fontSize = Palette::Type::Message});
  // The field takes the button's game object, because HelpDialog::Set hides the whole button at
  // the first page instead of greying it out.
  help.prevButton = &SceneBuilding::MakeButton(
                         parts.panel, "PrevButton", RectLayout::Centred({-200, -380}, {140, 70}),
                         {.key = "help_prev",
                          .color = Palette::Link,
                          .onClick = SceneBuilding::Bind(help, &HelpDialog::TapPrev)})
                         .GetGameObject();
  // Hidden in the same way, at the topic's last page.
  help.nextButton = &SceneBuilding::MakeButton(
                         parts.panel, "NextButton", RectLayout::Centred({200, -380}, {140, 70}),
                         {.key = "help_next",
                          .color = Palette::Link,
                          .onClick = SceneBuilding::Bind(help, &HelpDialog::TapNext)})
                         .GetGameObject();
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -460}, {220, 70}));
  return help;
}

ContactDialog& BuildContactDialog(GameObject& canvas) {
  auto parts = SceneBuilding::MakeDialog(canvas, "ContactDialog", DialogAnimation::A, {660, 1080});
  auto& contact = SceneBuilding::AddWrapper<ContactDialog>(parts);
  SceneBuilding::AddTitle(parts, "contact_title");
  SceneBuilding::MakeLabel(parts.panel, "TypeCaption", RectLayout::Centred({0, 370}, {600, 50}),
                           {.key = "contact_mail_type", .fontSize = Palette::Type::Caption});
  GameObject& types = SceneBuilding::MakeElement(parts.panel, "ContactTypes",
                                                 RectLayout::Centred({0, 220}, {600, 240}));
  // The group joins the kinds into a single choice. Switching off is allowed, so the player may
  // also leave every kind unchosen.
  auto& group = types.AddComponent<engine::ToggleGroup>();
  group.SetAllowSwitchOff(true);
  for (int i = 1; i <= 5; ++i) {
    // Two columns, filled row by row: kind 1 lands at (-150, 85), kind 2 at (150, 85), and kind 5
    // at (-150, -75), alone in the third row.
    const int column = (i - 1) % 2;
    const int row = (i - 1) / 2;
    GameObject& object = SceneBuilding::MakeElement(
        types, "ContactType" + std::to_string(i),
        RectLayout::Centred({-150.0f + 300.0f * column, 85.0f - 80.0f * row}, {290, 70}));
    engine::Image& back = SceneBuilding::AddImage(object, kOff);
    GameObject& on = SceneBuilding::MakeElement(object, "On", RectLayout::Stretch());
    SceneBuilding::AddImage(on, Palette::Positive);
    SceneBuilding::MakeLabel(
        object, "Text", RectLayout::Stretch(),
        {.key = "contact_type_" + std::to_string(i), .fontSize = Palette::Type::Small});
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&back);
    toggle.SetCheckMark(&on);
    toggle.SetGroup(&group);
    // The position in this list decides the text key: GetContentTypeString adds 1 to the index, so
    // kind i has to be stored at i - 1, as this loop does.
    contact.contactTypes.push_back(&toggle);
  }
  SceneBuilding::MakeLabel(parts.panel, "DetailCaption", RectLayout::Centred({0, 70}, {600, 50}),
                           {.key = "contact_mail_content", .fontSize = Palette::Type::Caption});
  engine::InputField& detail = SceneBuilding::MakeField(parts.panel, "DetailInputField", {0, 0},
                                                        {.hintKey = "contact_detail_hint"});
  contact.detail = &detail;
  GameObject& gmail = SceneBuilding::MakeElement(parts.panel, "GmailSection",
                                                 RectLayout::Centred({0, -150}, {600, 200}));
  SceneBuilding::MakeLabel(gmail, "Caption", RectLayout::Centred({0, 70}, {600, 50}),
                           {.key = "contact_gmail_caption", .fontSize = Palette::Type::Caption});
  // Centred at -85 and 430 wide, the field runs from -300 to 130. The domain label, 170 wide at
  // 215, continues from 130 to 300, so together they fill the section's 600. Changing one width
  // means moving both.
  engine::InputField& address =
      SceneBuilding::MakeField(gmail, "GmailInputField", {-85, 0},
                               {.hintKey = "contact_gmail_hint",
                                .contentType = engine::InputField::ContentType::EmailAddress,
                                .width = 430});  // the domain beside it, inside the panel
  // Uses the same constant that Body passes to ContactMail::MailAccount, so the domain shown
  // beside the field is the one written in the mail.
  SceneBuilding::MakeLabel(gmail, "Domain", RectLayout::Centred({215, 0}, {170, 60}),
                           {.text = "@" + std::string(ContactDialog::WebmailDomain),
                            .fontSize = Palette::Type::Caption});
  contact.gmailSection = &gmail;
  contact.gmailAddress = &address;
  // Both fields share one listener, which ignores the new text it is given: CanSend reads the two
  // fields again, since the button depends on both.
  for (engine::InputField* field : {&detail, &address}) {
    field->OnValueChanged().AddListener([handle = engine::Ref(contact)](const std::string&) {
      if (ContactDialog* live = handle.Get()) live->OnValueChangedInputField();
    });
  }
  // Not disabled here; ContactDialog::Open sets its state before the dialog is shown.
  contact.checkButton = &SceneBuilding::MakeButton(
      parts.panel, "ConfirmButton", RectLayout::Centred({130, -400}, SceneBuilding::kButtonSize),
      {.key = "contact_send",
       .onClick = SceneBuilding::Bind(contact, &ContactDialog::OnClickConfirmButton)});
  SceneBuilding::MakeCloseButton(parts,
                                 RectLayout::Centred({-130, -400}, SceneBuilding::kButtonSize));
  return contact;
}

}  // namespace

void Build(GameObject& canvas, GameObject& safeArea) {
  auto menu = SceneBuilding::MakeDialog(canvas, "HomeMenuDialog", DialogAnimation::A, {560, 620});
  // The menu is the one dialog built here whose backdrop gets TapToClose; it has a close button as
  // well.
  menu.backdrop.AddComponent<TapToClose>().dialog = &menu.dialog;
  SceneBuilding::AddTitle(menu, "home_menu");
  // The menu comes first and the settings last, because building the settings also builds the
  // account's dialogs, which are meant to lie over what exists by then. The returned references
  // are needed for the entries below.
  HelpDialog& help = BuildHelpDialog(canvas);
  ContactDialog& contact = BuildContactDialog(canvas);
  SettingDialog& setting = BuildSettingDialog(canvas);
  // A std::function lets one table hold handlers bound to three different dialog classes.
  struct Entry {
    const char* name;
    const char* key;
    std::function<void()> onClick;
  };
  const Entry entries[] = {
      {"HelpButton", "menu_help", SceneBuilding::Bind(help, &HelpDialog::Open)},
      {"SettingButton", "menu_setting", SceneBuilding::Bind(setting, &SettingDialog::Open)},
      {"ContactButton", "menu_contact", SceneBuilding::Bind(contact, &ContactDialog::Open)},
  };
  // The entries land at 130, 10 and -110, and the close button at -230 continues the same step of
  // 120. A fourth entry would fall on the close button.
  float y = 130;
  for (const Entry& entry : entries) {
    SceneBuilding::MakeButton(menu.panel, entry.name,
                              RectLayout::Centred({0, y}, SceneBuilding::kWideButtonSize),
                              {.key = entry.key, .color = Palette::Link, .onClick = entry.onClick});
    y -= 120;
  }
  SceneBuilding::MakeCloseButton(menu, RectLayout::Centred({0, -230}, {220, 70}));
  // The handler below captures this Ref by value, since the menu variable itself ends with this
  // function while the button lives on.
  const engine::Ref<Dialog> menuRef(menu.dialog);
  // Attached to safeArea and not to the canvas, with its right edge 10 inside that area's right
  // edge.
  SceneBuilding::MakeButton(safeArea, "MenuButton",
                            {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, -220}, {150, 80}},
                            {.key = "home_menu",
                             .color = Palette::Link,
                             .fontSize = Palette::Type::Small,
                             .onClick = [menuRef] {
                               if (Dialog* live = menuRef.Get()) live->Open(true);
                             }});
}

}  // namespace Orvessa::Home::SettingsObjects
