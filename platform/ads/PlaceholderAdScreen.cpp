#include "platform/ads/PlaceholderAdScreen.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/system/PlatformLog.h"
#include "platform/ui/PlatformScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace platform {
namespace {

using PlatformScreen::AddLabel;
using PlatformScreen::Box;
using PlatformScreen::MakeElement;

constexpr std::string_view kService = "Ads";

const engine::Color kBackdrop{0.07f, 0.07f, 0.09f, 1.0f};
const engine::Color kCreative{0.96f, 0.78f, 0.26f, 1.0f};
const engine::Color kInk{0.12f, 0.10f, 0.08f, 1.0f};
const engine::Color kLight{0.95f, 0.95f, 0.95f, 1.0f};

std::string KindText(AdFormat format) {
  return format == AdFormat::Rewarded ? "リワード動画広告" : "インタースティシャル広告";
}

}  // namespace

PlaceholderAdScreen& PlaceholderAdScreen::Install(engine::Presentation& ui,
                                                  LocalAdNetwork& network) {
  auto& screen =
      ui.GetEngine().AddSystem<PlaceholderAdScreen>(engine::FramePhase::Input, ui, network);
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    // ShowScript hands out a reference to the format's stored script, so the cleared time holds
    // for later shows too, while the reward and paid value stay as scripted.
    network.ShowScript(format).closeAfterSeconds.reset();
  }
  network.SetViewer(&screen);
  return screen;
}

// Anything other than Rewarded gets the interstitial length: 15 s for a rewarded ad, 5 s
// otherwise.
double PlaceholderAdScreen::LengthOf(AdFormat format) {
  return format == AdFormat::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
}

void PlaceholderAdScreen::OnAdShown(const AdOnScreen& ad) {
  OnAdGone();  // the network shows one ad at a time; a stale screen never stays under a new one
  engine::World& world = m_Ui.GetEngine().GetWorld();
  engine::GameObject& canvas = PlatformScreen::MakeCanvas(world, kCanvasName, kSortingOrder);

  MakeElement(world, "Backdrop", canvas, engine::RectLayout::Stretch())
      .AddComponent<engine::ModalBlocker>()
      .SetColor(kBackdrop);

  engine::GameObject& creative =
      MakeElement(world, "Creative", canvas, Box({0.5f, 0.5f}, {0, 40}, {600, 600}));
  creative.AddComponent<engine::Image>().SetColor(kCreative);
  AddLabel(MakeElement(world, "Title", creative, Box({0.5f, 1.0f}, {0, -80}, {560, 90})),
           "広告 (テスト)", 64, kInk);
  AddLabel(MakeElement(world, "Kind", creative, Box({0.5f, 0.5f}, {0, 0}, {560, 60})),
           KindText(ad.format), 36, kInk);
  AddLabel(MakeElement(world, "Unit", creative, Box({0.5f, 0.0f}, {0, 80}, {560, 50})), ad.adUnitId,
           20, kInk);

  engine::GameObject& countdown =
      MakeElement(world, "Countdown", canvas, Box({0.0f, 1.0f}, {40, -40}, {240, 64}));
  m_Countdown = &AddLabel(countdown, "", 32, kLight);

  engine::Button& button = PlatformScreen::MakeButton(world, "CloseButton", canvas,
                                                      Box({1.0f, 1.0f}, {-40, -40}, {180, 72}),
                                                      kLight, "閉じる", kInk, [this] { Close(); });
  // Inactive from the start, so a tap cannot reach Close before the countdown has run out.
  button.SetInteractable(false);
  m_CloseButton = &button;

  m_Ui.GetEvents().SetFocus(nullptr);  // typing must not reach a text field under the ad
  m_Canvas = &canvas;
  // The references and the remaining time must be set before ShowSecondsLeft, which reads them to
  // fill the empty label: a rewarded ad starts at 15.
  m_SecondsLeft = LengthOf(ad.format);
  ShowSecondsLeft();
  LogInfo(kService,
          "placeholder " + std::string(ToString(ad.format)) + " on screen for " + ad.adUnitId);
}

// Does nothing harmful when no ad is up: the canvas is destroyed only if its reference is still
// alive, and clearing the references again changes nothing.
void PlaceholderAdScreen::OnAdGone() {
  if (engine::GameObject* canvas = m_Canvas.Get()) m_Ui.GetEngine().GetWorld().Destroy(*canvas);
  m_Canvas = nullptr;
  m_Countdown = nullptr;
  m_CloseButton = nullptr;
}

void PlaceholderAdScreen::RunFrame(engine::Engine& engine) {
  if (!IsUp()) return;
  // The ad has the whole screen: the game under it never sees the back key.
  const bool isBackPressed = m_Ui.GetEvents().TakeBackPress();
  // The back press is already taken by now, so one made during the countdown is swallowed, not
  // saved up. With 0.010 s left and a 0.016 s frame the time falls to -0.006: this frame activates
  // the button, and the back key closes the ad from the next frame on.
  if (m_SecondsLeft > 0.0) {
    m_SecondsLeft -= engine.GetTime().UnscaledDeltaTime();
    ShowSecondsLeft();
  } else if (isBackPressed) {
    Close();
  }
}

// Rounds up, so 4.2 s left reads 5 and 0.3 s reads 1; a zero is never shown, as the text empties
// at the moment the button becomes active.
void PlaceholderAdScreen::ShowSecondsLeft() {
  const bool isOver = m_SecondsLeft <= 0.0;
  if (engine::Label* countdown = m_Countdown.Get()) {
    countdown->SetText(
        isOver ? "" : "あと " + std::to_string(static_cast<int>(std::ceil(m_SecondsLeft))) + " 秒");
  }
  if (engine::Button* button = m_CloseButton.Get()) button->SetInteractable(isOver);
}

void PlaceholderAdScreen::Close() {
  // The button and the back key share this guard, so a call with no ad up or with time left is
  // ignored.
  if (!IsUp() || m_SecondsLeft > 0.0) return;
  m_Network.CloseShowingAd();  // tells this screen the ad is gone
}

}  // namespace platform
