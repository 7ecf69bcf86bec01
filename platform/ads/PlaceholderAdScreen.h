#pragma once
// The stand-in network's own ad screen for local play: the shows that no test script closes
// come up as a full-screen placeholder drawn with the engine UI, over everything the game draws
// and taking all its input (taps and the back key). It names the ad (kind and ad unit) and
// counts the ad's length down on the engine's real time; when the countdown ends its close
// button becomes active, as on a skippable video ad. Closing it then is watching to the end: a
// rewarded video earns its reward, reported before the close. Before that the close button and
// the back key are refused, for both kinds (a real interstitial video is skippable only after
// its first seconds); a show left early through LocalAdNetwork::SkipShowingAd earns nothing.
//
// Every ending goes through the network's own close, so the game hears exactly the callbacks
// of a scripted ending. Installed once per engine, after the presentation, so that it takes the
// back key after the UI has read it and before any Update sees it.

#include "platform/ads/AdViewer.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Label;
class Presentation;
}  // namespace engine

namespace platform {

class LocalAdNetwork;

class PlaceholderAdScreen final : public engine::FrameSystem, public AdViewer {
public:
  static constexpr const char* kCanvasName = "PlaceholderAd";
  // Far above the game's own overlays (the loading overlay sits at 1000).
  static constexpr int kSortingOrder = 30000;
  static constexpr double kInterstitialSeconds = 5.0;
  static constexpr double kRewardedSeconds = 15.0;

  // From now on every show of the network that no script closes is watched on this screen; the
  // ending scripts of both formats are cleared, so unscripted play ends when the player closes
  // the ad. The engine owns the screen; the network must outlive the engine's frames.
  static PlaceholderAdScreen& Install(engine::Presentation& ui, LocalAdNetwork& network);

  PlaceholderAdScreen(engine::Presentation& ui, LocalAdNetwork& network)
      : m_Ui(ui), m_Network(network) {}

  static double LengthOf(AdFormat format);
  void OnAdShown(const AdOnScreen& ad) override;
  void OnAdGone() override;
  void RunFrame(engine::Engine& engine) override;

private:
  bool IsUp() const { return m_Canvas.IsAlive(); }
  void ShowSecondsLeft();
  void Close();

  engine::Presentation& m_Ui;
  LocalAdNetwork& m_Network;
  engine::Ref<engine::GameObject> m_Canvas;
  engine::Ref<engine::Label> m_Countdown;
  engine::Ref<engine::Button> m_CloseButton;
  double m_SecondsLeft = 0.0;
};

}  // namespace platform
