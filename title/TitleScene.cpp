/*
 * Builds the title screen as a tree of objects in code and registers that builder under the
 * scene's name. Build makes one canvas and adds the TitleManager to it before anything else,
 * because the helpers bind their buttons to the manager's methods and write the dialogs and labels
 * they make back into its fields. The start button, logo and links hang under the safe area, while
 * dialogs are attached to the canvas. Later siblings draw over earlier ones, so the order of the
 * calls is part of the layout. The terms text alone needs work at run time: a component resizes
 * its scroll content.
 */
#include "title/TitleScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/data/AppData.h"
#include "foundation/dialog/TapToClose.h"
#include "foundation/scenes/AppQuitDialogObject.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/screen/ScreenFitting.h"
#include "title/TitleManager.h"
#include "title/account/AccountMenu.h"

namespace Orvessa::Title::TitleScene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;
namespace Type = SceneBuilding::Palette::Type;

// The title's own picture: the night-blue background with its band, the logo and its plate.
constexpr Color kBackground{0.11f, 0.23f, 0.47f, 1.0f};
constexpr Color kBand{0.16f, 0.33f, 0.62f, 1.0f};
constexpr Color kLogo{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color kLogoPlate{0.93f, 0.42f, 0.18f, 1.0f};
// The five column colours of a bingo card, for the balls behind the logo.
constexpr Color kBallColors[] = {{0.20f, 0.52f, 0.92f, 1},
                                 {0.90f, 0.30f, 0.32f, 1},
                                 {0.98f, 0.78f, 0.22f, 1},
                                 {0.28f, 0.74f, 0.40f, 1},
                                 {0.62f, 0.38f, 0.86f, 1}};

// Keeps the scrolled content of the terms as tall as the text it holds (at least its viewport),
// so that long terms scroll and short ones do not.
class FitContentToText final : public engine::Component {
public:
  // Both references are set after the component has been added, so LateUpdate copes without them:
  // no label means no work, and no viewport means a minimum height of 0.
  engine::Ref<engine::Label> label;
  engine::Ref<engine::RectTransform> viewport;

protected:
  // Called again and again, but it measures only when the label's string differs from the one
  // fitted last. A change of font size or width alone does not trigger a new measurement.
  void LateUpdate() override {
    engine::Label* text = label.Get();
    auto* content = engine::RectTransform::Of(GetGameObject());
    if (!text || !content || text->Text() == m_FittedText) return;
    m_FittedText = text->Text();
    // Lays the new string out now; the character origins read below would otherwise belong to the
    // previous text.
    text->ForceMeshUpdate();
    // Both bounds start at 0, so the measured span includes the label's own origin even if all the
    // characters lie on one side of it.
    float top = 0.0f;
    float bottom = 0.0f;
    for (const engine::CharacterInfo& character : text->TextInfo().characters) {
      top = std::max(top, character.origin.y);
      bottom = std::min(bottom, character.origin.y);
    }
    // The origins span the distance between the lines but not the glyphs above the first and below
    // the last, so two font sizes are added. With size 24 and origins from 380 down to -400 this
    // gives 780 + 48 = 828, which scrolls in a view 800 high; a span of 500 gives 548 and is
    // raised to 800.
    const float textHeight = (top - bottom) + 2.0f * text->FontSize();
    const float viewportHeight = viewport ? viewport->GetRect().height : 0.0f;
    // The content is anchored to the top edge of its view, so the y of its size delta is the
    // height itself. The x is passed through unchanged, which keeps the width tied to the view.
    content->SetSizeDelta({content->SizeDelta().x, std::max(textHeight, viewportHeight)});
  }

private:
  // The string measured last. It starts empty, so an empty label counts as fitted and the content
  // keeps the height it was built with until text arrives.
  std::string m_FittedText;
};

// A button that runs an operation of the title manager while the manager lives.
engine::Button& AddManagerButton(GameObject& parent, std::string name, const RectLayout& layout,
                                 SceneBuilding::ButtonOptions options, TitleManager& manager,
                                 void (TitleManager::*operation)()) {
  // Replaces any onClick already in `options`, so callers describe the look there and name the
  // operation separately.
  options.onClick = SceneBuilding::Bind(manager, operation);
  return SceneBuilding::MakeButton(parent, std::move(name), layout, std::move(options));
}

// The band and the balls are siblings under the background, so the balls draw over the band and
// their positions count from the centre of the background, not of the band.
void BuildBackground(GameObject& parent) {
  GameObject& background = SceneBuilding::MakeElement(parent, "Background", RectLayout::Stretch());
  SceneBuilding::AddImage(background, kBackground);
  GameObject& band =
      SceneBuilding::MakeElement(background, "Band", RectLayout::Centred({0, 260}, {720, 420}));
  SceneBuilding::AddImage(band, kBand);
  // The centres run from x = -240 to 240 in steps of 120, leaving 36 units between balls 84 wide.
  // The band reaches from y = 50 to 470, so the balls sit across its upper edge. The bound of five
  // must match both kBallColors and the letters of the word below.
  for (int i = 0; i < 5; ++i) {
    GameObject& ball =
        SceneBuilding::MakeElement(background, "Ball" + std::to_string(i + 1),
                                   RectLayout::Centred({-240.0f + 120.0f * i, 470}, {84, 84}));
    SceneBuilding::AddImage(ball, kBallColors[i]);
    // Takes one character of the word as a string of length 1: ball 1 gets B, ball 5 gets O.
    SceneBuilding::MakeLabel(
        ball, "Letter", RectLayout::Stretch(),
        {.text = std::string(1, "BINGO"[i]), .fontSize = 48, .color = Palette::OnColour});
  }
}

// Children are placed from the centre of the logo, so moving the logo moves both. The name covers
// y = -25 to 125 and the plate -130 to -40, which leaves 15 units between them inside the logo's
// height of 300.
void BuildLogo(GameObject& parent) {
  GameObject& logo =
      SceneBuilding::MakeElement(parent, "Logo", RectLayout::Centred({0, 250}, {640, 300}));
  SceneBuilding::MakeLabel(
      logo, "AppName", RectLayout::Centred({0, 50}, {640, 150}),
      {.text = std::string(AppData::AppName[0]), .fontSize = 120, .color = kLogo});
  GameObject& plate =
      SceneBuilding::MakeElement(logo, "Plate", RectLayout::Centred({0, -85}, {360, 90}));
  SceneBuilding::AddImage(plate, kLogoPlate);
  SceneBuilding::MakeLabel(plate, "Text", RectLayout::Stretch(),
                           {.text = "75 BALL BINGO", .fontSize = 44, .color = Palette::OnColour});
}

// The title's menu: a button in the top corner opens a panel with the account entries (data
// transfer settings, taking over an account, deleting it). Their dialogs join the canvas after
// everything else, so they open over the menu and the title's own dialogs.
void BuildMenu(GameObject& safeArea, GameObject& canvas) {
  auto parts = SceneBuilding::MakeDialog(canvas, "TitleMenuDialog", DialogAnimation::A, {560, 600});
  // A tap on the backdrop closes the menu as well as the close button does. The other dialogs in
  // this scene are not given this component here.
  parts.backdrop.AddComponent<TapToClose>().dialog = &parts.dialog;
  SceneBuilding::AddTitle(parts, "title_menu");
  // Sized for the three account buttons: 3 * 96 + 2 * 20 = 328 of the 330 units. Another entry
  // needs 116 more, and the close button below begins at y = -188, 43 units under this area.
  GameObject& menuArea =
      SceneBuilding::MakeElement(parts.panel, "MenuArea", RectLayout::Centred({0, 20}, {460, 330}));
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -230}, {240, 84}));

  // Anchors and pivot all lie in the top right corner, so the button stays 20 units from both
  // edges whatever the size of the safe area.
  SceneBuilding::MakeButton(
      safeArea, "MenuButton", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {180, 76}},
      {.key = "title_menu",
       .color = Palette::Link,
       .fontSize = Type::Body,
       .onClick = SceneBuilding::Bind(parts.dialog, [](Dialog& menu) { menu.Open(true); })});

  // Finds the canvas by walking up from `menuArea`, so the panel must already be in the tree when
  // this runs.
  BuildAccountMenu(menuArea);
}

// Title and message are fixed keys, so the manager is given the dialog alone and no label to fill.
void BuildTransferdDialog(GameObject& canvas, TitleManager& manager) {
  auto parts = SceneBuilding::MakeDialog(canvas, "TransferdDialog", DialogAnimation::A, {600, 420});
  SceneBuilding::AddTitle(parts, "transferd_title");
  SceneBuilding::MakeLabel(parts.panel, "Message", RectLayout::Centred({0, 20}, {540, 150}),
                           {.key = "transferd_text"});
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -140}, {240, 84}));
  manager.transferdDialog = &parts.dialog;
}

// No close button is made for this dialog: its panel offers the two documents and the accept
// button. The document buttons are 270 wide at x = -145 and 145, which leaves 20 units between
// them.
void BuildTermsConfirmationDialog(GameObject& canvas, TitleManager& manager) {
  auto parts =
      SceneBuilding::MakeDialog(canvas, "TermsConfirmationDialog", DialogAnimation::A, {620, 560});
  SceneBuilding::AddTitle(parts, "terms_of_use");
  SceneBuilding::MakeLabel(parts.panel, "Message", RectLayout::Centred({0, 95}, {560, 150}),
                           {.key = "terms_confirmation_text"});
  AddManagerButton(parts.panel, "TermsOfUseButton", RectLayout::Centred({-145, -40}, {270, 80}),
                   {.key = "terms_of_use", .color = Palette::Link, .fontSize = Type::Body}, manager,
                   &TitleManager::OnClickTermsOfUseButton);
  AddManagerButton(parts.panel, "PrivacyPolicyButton", RectLayout::Centred({145, -40}, {270, 80}),
                   {.key = "privacy_policy", .color = Palette::Link, .fontSize = Type::Small},
                   manager, &TitleManager::OnClickPrivacyPolicyButton);
  AddManagerButton(parts.panel, "AcceptButton", RectLayout::Centred({0, -180}, {360, 96}),
                   {.key = "terms_accept", .fontSize = Type::Prominent}, manager,
                   &TitleManager::OnClickAcceptButton);
  manager.termsConfirmationDialog = &parts.dialog;
}

// The view clips, the content inside it moves, and the label fills the content. FitContentToText
// sits on the content because that is the element whose height decides whether there is anything
// to scroll.
void BuildTermsOfUseDialog(GameObject& canvas, TitleManager& manager) {
  auto parts =
      SceneBuilding::MakeDialog(canvas, "TermsOfUseDialog", DialogAnimation::A, {660, 1040});
  SceneBuilding::AddTitle(parts, "terms_of_use");

  GameObject& view = SceneBuilding::MakeElement(parts.panel, "ScrollView",
                                                RectLayout::Centred({0, 10}, {600, 800}));
  SceneBuilding::AddImage(view, Color::White());
  // Clips the content to the view; long terms would otherwise draw over the title and the close
  // button.
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetHorizontal(false);
  // Stretched across the view and hung from its top edge with the pivot there too, so added height
  // grows downwards and the first line stays in place. The starting height of 800 equals that of
  // the view.
  GameObject& content =
      SceneBuilding::MakeElement(view, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 800}});
  scroll.SetContent(engine::RectTransform::Of(content));
  // The label stretches with the content, and the size of -40 leaves a margin of 20 units on each
  // side.
  engine::Label& text = SceneBuilding::MakeLabel(content, "TermsOfUseText",
                                                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
                                                 {.fontSize = Type::Fine, .wrap = true});
  text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
  auto& fit = content.AddComponent<FitContentToText>();
  fit.label = &text;
  fit.viewport = engine::RectTransform::Of(view);

  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -450}, {260, 84}));
  manager.termsOfUseDialog = &parts.dialog;
  // The label is built without text or key, so its string has to be set through this reference.
  // FitContentToText notices the change by itself, and no call is needed to resize the content.
  manager.termsOfUseText = &text;
}

// The message label also starts without text, so the manager receives it together with the dialog.
// The title and both buttons have fixed meanings and are not filled in later.
void BuildUpdateInductionDialog(GameObject& canvas, TitleManager& manager) {
  auto parts =
      SceneBuilding::MakeDialog(canvas, "UpdateInductionDialog", DialogAnimation::A, {600, 520});
  SceneBuilding::AddTitle(parts, "update");
  engine::Label& message =
      SceneBuilding::MakeLabel(parts.panel, "Message", RectLayout::Centred({0, 55}, {540, 150}),
                               {.fontSize = Type::Caption});
  AddManagerButton(parts.panel, "UpdateButton", RectLayout::Centred({0, -85}, {320, 90}),
                   {.key = "update", .fontSize = Type::Prominent}, manager,
                   &TitleManager::OnClickUpdateButton);
  engine::Button& close =
      SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -190}, {220, 70}));
  manager.updateInductionDialog = &parts.dialog;
  manager.updateInductionText = &message;
  // Kept as a game object and not as a Button, so the manager refers to the whole element, picture
  // and label included.
  manager.updateInductionCloseButton = &close.GetGameObject();
}

}  // namespace

void Build(engine::World& world) {
  GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
  auto& manager = canvas.AddComponent<TitleManager>();

  GameObject& safeArea = SceneBuilding::MakeElement(canvas, "SafeArea", RectLayout::Stretch());
  safeArea.AddComponent<SafeAreaPadding>();
  BuildBackground(safeArea);
  BuildLogo(safeArea);

  // The start button is the one button of the main screen that the manager keeps a reference to;
  // the two links below are bound and then left alone.
  manager.startButton =
      &AddManagerButton(safeArea, "StartButton", RectLayout::Centred({0, -220}, {460, 130}),
                        {.key = "title_start", .color = Palette::Start, .fontSize = 56}, manager,
                        &TitleManager::OnClickStartButton);
  // Both links are anchored to the middle of the bottom edge and stand 70 units above it. At x =
  // -165 and 165 with a width of 300 they leave a gap of 30. They run the same operations as the
  // document buttons in the terms confirmation.
  AddManagerButton(safeArea, "TermsOfUseButton",
                   {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-165, 70}, {300, 70}},
                   {.key = "terms_of_use", .color = Palette::Link, .fontSize = Type::Caption},
                   manager, &TitleManager::OnClickTermsOfUseButton);
  AddManagerButton(safeArea, "PrivacyPolicyButton",
                   {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {165, 70}, {300, 70}},
                   {.key = "privacy_policy", .color = Palette::Link, .fontSize = Type::Small},
                   manager, &TitleManager::OnClickPrivacyPolicyButton);

  // Later dialogs draw over earlier ones: the terms text opens over the terms confirmation.
  BuildTransferdDialog(canvas, manager);
  BuildTermsConfirmationDialog(canvas, manager);
  BuildTermsOfUseDialog(canvas, manager);
  BuildUpdateInductionDialog(canvas, manager);
  // The menu button joins the safe area, which was added to the canvas before the dialogs, so it
  // stays beneath them although it is built this late.
  BuildMenu(safeArea, canvas);
  // The back key's question lies over everything the title shows.
  AppQuitDialogObject::Build(canvas);
}

// Passes on the function itself without calling it, so registering creates no objects.
void Register(engine::SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace Orvessa::Title::TitleScene
