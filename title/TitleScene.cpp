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
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/screen/ScreenFitting.h"
#include "title/TitleManager.h"
#include "title/account/AccountMenu.h"

namespace Orvessa::Title::TitleScene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
using engine::Vector2;

constexpr Color kBackground{0.11f, 0.23f, 0.47f, 1.0f};
constexpr Color kBand{0.16f, 0.33f, 0.62f, 1.0f};
constexpr Color kLogo{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color kLogoPlate{0.93f, 0.42f, 0.18f, 1.0f};
constexpr Color kStart{0.22f, 0.70f, 0.36f, 1.0f};
constexpr Color kLink{0.30f, 0.40f, 0.58f, 1.0f};
constexpr Color kPositive{0.93f, 0.55f, 0.20f, 1.0f};
constexpr Color kNegative{0.55f, 0.57f, 0.62f, 1.0f};
constexpr Color kInk{0.20f, 0.16f, 0.12f, 1.0f};
// The five column colours of a bingo card, for the balls behind the logo.
constexpr Color kBallColors[] = {{0.20f, 0.52f, 0.92f, 1}, {0.90f, 0.30f, 0.32f, 1}, {0.98f, 0.78f, 0.22f, 1},
                                 {0.28f, 0.74f, 0.40f, 1}, {0.62f, 0.38f, 0.86f, 1}};

// Keeps the scrolled content of the terms as tall as the text it holds (at least its viewport),
// so that long terms scroll and short ones do not.
class FitContentToText final : public engine::Component {
public:
  engine::Ref<engine::Label> label;
  engine::Ref<engine::RectTransform> viewport;

protected:
  void LateUpdate() override {
    engine::Label* text = label.Get();
    auto* content = engine::RectTransform::Of(GetGameObject());
    if (!text || !content || text->Text() == m_FittedText) return;
    m_FittedText = text->Text();
    text->ForceMeshUpdate();
    float top = 0.0f;
    float bottom = 0.0f;
    for (const engine::CharacterInfo& character : text->TextInfo().characters) {
      top = std::max(top, character.origin.y);
      bottom = std::min(bottom, character.origin.y);
    }
    const float textHeight = (top - bottom) + 2.0f * text->FontSize();
    const float viewportHeight = viewport ? viewport->GetRect().height : 0.0f;
    content->SetSizeDelta({content->SizeDelta().x, std::max(textHeight, viewportHeight)});
  }

private:
  std::string m_FittedText;
};

// A button that runs an operation of the title manager while the manager lives.
engine::Button& AddManagerButton(engine::World& world, GameObject& parent, std::string name, const RectLayout& layout,
                                 const Color& color, std::string caption, float fontSize, TitleManager& manager,
                                 void (TitleManager::*operation)()) {
  engine::Button& button =
      SceneBuilding::MakeButton(world, std::move(name), parent, layout, color, std::move(caption), fontSize);
  const engine::Ref<TitleManager> managerRef(manager);
  button.OnClick().AddListener([managerRef, operation] {
    if (TitleManager* live = managerRef.Get()) (live->*operation)();
  });
  return button;
}

// A close button: closes its dialog with the negative click sound.
GameObject& AddCloseButton(engine::World& world, GameObject& panel, Dialog& dialog, const RectLayout& layout) {
  engine::Button& button =
      SceneBuilding::MakeButton(world, "CloseButton", panel, layout, kNegative, "閉じる", 32);
  button.GetGameObject().AddComponent<TapToClose>().dialog = &dialog;
  return button.GetGameObject();
}

void BuildBackground(engine::World& world, GameObject& parent) {
  GameObject& background = SceneBuilding::MakeElement(world, "Background", &parent, RectLayout::Stretch());
  SceneBuilding::AddImage(background, kBackground);
  GameObject& band = SceneBuilding::MakeElement(world, "Band", &background, RectLayout::Centred({0, 260}, {720, 420}));
  SceneBuilding::AddImage(band, kBand);
  for (int i = 0; i < 5; ++i) {
    GameObject& ball = SceneBuilding::MakeElement(world, "Ball" + std::to_string(i + 1), &background,
                                                  RectLayout::Centred({-240.0f + 120.0f * i, 470}, {84, 84}));
    SceneBuilding::AddImage(ball, kBallColors[i]);
    SceneBuilding::MakeLabel(world, "Letter", ball, RectLayout::Stretch(), std::string(1, "BINGO"[i]), 48,
                             Color::White());
  }
}

void BuildLogo(engine::World& world, GameObject& parent) {
  GameObject& logo = SceneBuilding::MakeElement(world, "Logo", &parent, RectLayout::Centred({0, 250}, {640, 300}));
  SceneBuilding::MakeLabel(world, "AppName", logo, RectLayout::Centred({0, 50}, {640, 150}),
                           std::string(AppData::AppName[0]), 120, kLogo);
  GameObject& plate = SceneBuilding::MakeElement(world, "Plate", &logo, RectLayout::Centred({0, -85}, {360, 90}));
  SceneBuilding::AddImage(plate, kLogoPlate);
  SceneBuilding::MakeLabel(world, "Text", plate, RectLayout::Stretch(), "75 BALL BINGO", 44, Color::White());
}

// The title's menu: a button in the top corner opens a panel with the account entries (data
// transfer settings, taking over an account, deleting it). Their dialogs join the canvas after
// everything else, so they open over the menu and the title's own dialogs.
void BuildMenu(engine::World& world, GameObject& safeArea, GameObject& canvas) {
  auto parts = SceneBuilding::MakeDialog(world, canvas, "TitleMenuDialog", DialogAnimation::A, {560, 600});
  parts.backdrop.AddComponent<TapToClose>().dialog = &parts.dialog;
  SceneBuilding::MakeLabel(world, "Title", parts.panel, RectLayout::Centred({0, 240}, {500, 70}), "メニュー", 38, kInk);
  GameObject& menuArea =
      SceneBuilding::MakeElement(world, "MenuArea", &parts.panel, RectLayout::Centred({0, 20}, {460, 330}));
  AddCloseButton(world, parts.panel, parts.dialog, RectLayout::Centred({0, -230}, {240, 84}));

  engine::Button& open = SceneBuilding::MakeButton(world, "MenuButton", safeArea,
                                                   {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {180, 76}}, kLink, "メニュー", 30);
  const engine::Ref<Dialog> menu(parts.dialog);
  open.OnClick().AddListener([menu] {
    if (Dialog* dialog = menu.Get()) dialog->Open(true);
  });

  BuildAccountMenu(world, menuArea);
}

void BuildTransferdDialog(engine::World& world, GameObject& canvas, TitleManager& manager) {
  auto parts = SceneBuilding::MakeDialog(world, canvas, "TransferdDialog", DialogAnimation::A, {600, 420});
  SceneBuilding::MakeLabel(world, "Title", parts.panel, RectLayout::Centred({0, 140}, {540, 70}), "データ引き継ぎ済み",
                           38, kInk);
  SceneBuilding::MakeLabel(world, "Message", parts.panel, RectLayout::Centred({0, 20}, {540, 150}),
                           "この端末のデータは別の端末に\n引き継がれました。\nはじめからプレイできます。", 30, kInk);
  AddCloseButton(world, parts.panel, parts.dialog, RectLayout::Centred({0, -140}, {240, 84}));
  manager.transferdDialog = &parts.dialog;
}

void BuildTermsConfirmationDialog(engine::World& world, GameObject& canvas, TitleManager& manager) {
  auto parts =
      SceneBuilding::MakeDialog(world, canvas, "TermsConfirmationDialog", DialogAnimation::A, {620, 560});
  SceneBuilding::MakeLabel(world, "Title", parts.panel, RectLayout::Centred({0, 210}, {560, 70}), "利用規約", 40, kInk);
  SceneBuilding::MakeLabel(world, "Message", parts.panel, RectLayout::Centred({0, 95}, {560, 150}),
                           "ゲームを始める前に、利用規約と\nプライバシーポリシーをご確認のうえ、\n同意してください。",
                           30, kInk);
  AddManagerButton(world, parts.panel, "TermsOfUseButton", RectLayout::Centred({-145, -40}, {270, 80}), kLink,
                   "利用規約", 30, manager, &TitleManager::OnClickTermsOfUseButton);
  AddManagerButton(world, parts.panel, "PrivacyPolicyButton", RectLayout::Centred({145, -40}, {270, 80}), kLink,
                   "プライバシーポリシー", 26, manager, &TitleManager::OnClickPrivacyPolicyButton);
  AddManagerButton(world, parts.panel, "AcceptButton", RectLayout::Centred({0, -180}, {360, 96}), kPositive, "同意する",
                   36, manager, &TitleManager::OnClickAcceptButton);
  manager.termsConfirmationDialog = &parts.dialog;
}

void BuildTermsOfUseDialog(engine::World& world, GameObject& canvas, TitleManager& manager) {
  auto parts = SceneBuilding::MakeDialog(world, canvas, "TermsOfUseDialog", DialogAnimation::A, {660, 1040});
  SceneBuilding::MakeLabel(world, "Title", parts.panel, RectLayout::Centred({0, 470}, {600, 70}), "利用規約", 40, kInk);

  GameObject& view =
      SceneBuilding::MakeElement(world, "ScrollView", &parts.panel, RectLayout::Centred({0, 10}, {600, 800}));
  SceneBuilding::AddImage(view, Color::White());
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetHorizontal(false);
  GameObject& content =
      SceneBuilding::MakeElement(world, "Content", &view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 800}});
  scroll.SetContent(engine::RectTransform::Of(content));
  engine::Label& text = SceneBuilding::MakeLabel(world, "TermsOfUseText", content,
                                                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, "", 24, kInk);
  text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
  text.SetWrap(true);
  auto& fit = content.AddComponent<FitContentToText>();
  fit.label = &text;
  fit.viewport = engine::RectTransform::Of(view);

  AddCloseButton(world, parts.panel, parts.dialog, RectLayout::Centred({0, -450}, {260, 84}));
  manager.termsOfUseDialog = &parts.dialog;
  manager.termsOfUseText = &text;
}

void BuildUpdateInductionDialog(engine::World& world, GameObject& canvas, TitleManager& manager) {
  auto parts = SceneBuilding::MakeDialog(world, canvas, "UpdateInductionDialog", DialogAnimation::A, {600, 460});
  SceneBuilding::MakeLabel(world, "Title", parts.panel, RectLayout::Centred({0, 160}, {540, 70}), "アップデート", 38,
                           kInk);
  engine::Label& message =
      SceneBuilding::MakeLabel(world, "Message", parts.panel, RectLayout::Centred({0, 40}, {540, 150}), "", 28, kInk);
  AddManagerButton(world, parts.panel, "UpdateButton", RectLayout::Centred({0, -95}, {320, 90}), kPositive,
                   "アップデート", 34, manager, &TitleManager::OnClickUpdateButton);
  GameObject& close = AddCloseButton(world, parts.panel, parts.dialog, RectLayout::Centred({0, -190}, {220, 70}));
  manager.updateInductionDialog = &parts.dialog;
  manager.updateInductionText = &message;
  manager.updateInductionCloseButton = &close;
}

}  // namespace

void Build(engine::World& world) {
  GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
  auto& manager = canvas.AddComponent<TitleManager>();

  GameObject& safeArea = SceneBuilding::MakeElement(world, "SafeArea", &canvas, RectLayout::Stretch());
  safeArea.AddComponent<SafeAreaPadding>();
  BuildBackground(world, safeArea);
  BuildLogo(world, safeArea);

  engine::Button& start = AddManagerButton(world, safeArea, "StartButton", RectLayout::Centred({0, -220}, {460, 130}),
                                           kStart, "スタート", 56, manager, &TitleManager::OnClickStartButton);
  manager.startButton = &start;
  AddManagerButton(world, safeArea, "TermsOfUseButton", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-165, 70}, {300, 70}},
                   kLink, "利用規約", 28, manager, &TitleManager::OnClickTermsOfUseButton);
  AddManagerButton(world, safeArea, "PrivacyPolicyButton", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {165, 70}, {300, 70}},
                   kLink, "プライバシーポリシー", 26, manager, &TitleManager::OnClickPrivacyPolicyButton);

  // Later dialogs draw over earlier ones: the terms text opens over the terms confirmation.
  BuildTransferdDialog(world, canvas, manager);
  BuildTermsConfirmationDialog(world, canvas, manager);
  BuildTermsOfUseDialog(world, canvas, manager);
  BuildUpdateInductionDialog(world, canvas, manager);
  BuildMenu(world, safeArea, canvas);
}

void Register(engine::SceneManager& scenes) { scenes.Register(kName, Build); }

}  // namespace Orvessa::Title::TitleScene
