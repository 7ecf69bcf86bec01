/*
 * Builds a headless engine with a game screen and the ad placeholder on top, so that tests can
 * tell which of the two a tap reached. Show loads an ad, hooks up its callbacks and opens it;
 * RunSeconds then moves time on, and the small helpers read the placeholder's labels and close
 * button. The callbacks write to one list, which keeps their order across opening, reward and
 * closing.
 */
#pragma once
// The stand-in ad network with its placeholder screen over a game canvas that counts its taps,
// and one loaded ad shown by hand, its callbacks written down in order.

#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/PlaceholderAdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platformtest {

// Any format other than Rewarded gets the interstitial unit.
inline const char* UnitOf(platform::AdFormat format) {
  return format == platform::AdFormat::Rewarded ? "local/rewarded-1" : "local/interstitial-1";
}

class PlaceholderAdTest : public ::testing::Test {
protected:
  explicit PlaceholderAdTest(engine::PresentationParts parts = engine::Presentation::Headless())
      : ui(h.GetEngine(), std::move(parts)) {
    // The constructor body runs once all members exist, so the network can be installed here
    // although it is declared after `ui`.
    platform::LocalAdNetwork::Install(h.GetEngine(), network);
    platform::PlaceholderAdScreen::Install(ui, network);
    MakeGame();
  }

  // The game's screen: a full-screen play button on a canvas at the loading overlay's order.
  void MakeGame() {
    engine::GameObject& canvas = h.GetWorld().CreateObject("Game");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(1000);
    engine::GameObject& play = h.GetWorld().CreateObject("Play", &canvas);
    // Stretched over the whole canvas, so a tap that slips past the ad lands on this button and
    // shows up in `gameTaps`.
    play.AddComponent<engine::RectTransform>().SetLayout(engine::RectLayout::Stretch());
    play.AddComponent<engine::Image>().SetColor({0.9f, 0.1f, 0.1f, 1.0f});
    play.AddComponent<engine::Button>().OnClick().AddListener([this] { ++gameTaps; });
  }

  void Show(platform::AdFormat format) {
    network.Load(
        format, UnitOf(format), {},
        [this](std::shared_ptr<platform::FullScreenAd> loaded, auto) { ad = std::move(loaded); });
    // The loaded ad is handed over through the callback, which gets one frame to arrive before
    // `ad` is checked.
    h.RunFrames(1);
    // A failure here returns from Show only; the calling test goes on, with no ad shown.
    ASSERT_TRUE(ad);
    // Set before Show, so that an ad opening at once is still heard.
    ad->SetEvents({.onOpened = [this] { heard.emplace_back("opened"); },
                   .onClosed = [this] { heard.emplace_back("closed"); },
                   .onFailedToOpen = [this](const std::string&) { heard.emplace_back("failed"); },
                   .onPaid = {}});
    ad->Show([this] { heard.emplace_back("reward"); });
  }

  // Counts 60 frames to a second, so 5 seconds run 300. The added half rounds to the nearest
  // frame, where a plain cast would drop one if the product came out just below a whole number.
  void RunSeconds(double seconds) { h.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  engine::GameObject* Placeholder() {
    return h.GetWorld().Find(platform::PlaceholderAdScreen::kCanvasName);
  }
  std::string TextOf(const std::string& child) {
    engine::GameObject* object =
        h.GetWorld().Find(std::string(platform::PlaceholderAdScreen::kCanvasName) + "/" + child);
    const engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    // Returns a marker with the child's name instead of failing on a missing label, so a failed
    // comparison says which one was absent.
    return label ? label->Text() : "<no label " + child + ">";
  }
  bool IsCloseActive() {
    engine::GameObject* close =
        h.GetWorld().Find(std::string(platform::PlaceholderAdScreen::kCanvasName) + "/CloseButton");
    // Also false when there is no close button, so false alone does not prove that the ad is on
    // screen.
    return close && close->GetComponent<engine::Button>()->IsInteractable();
  }
  bool TapClose() {
    return ui.Tap(std::string(platform::PlaceholderAdScreen::kCanvasName) + "/CloseButton");
  }

  // Must stay first: `ui` is built from its engine, and as the first member it is destroyed last,
  // after everything that uses it.
  engine::testing::Headless h;
  engine::Presentation ui;
  platform::LocalAdNetwork network;
  std::shared_ptr<platform::FullScreenAd> ad;
  std::vector<std::string> heard;
  int gameTaps = 0;
};

}  // namespace platformtest
