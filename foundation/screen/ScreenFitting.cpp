/*
 * Reads the screen's safe area and writes the anchors, offsets or reference resolution that
 * SafeAreaFit computes from it. ReadScreen is the common gate: an empty result means no fit this
 * time. SafeAreaPadding and CanvasScalerInitializer check every frame and SafeAreaPanel on
 * enabling or Reset, each skipping an area it has already fitted, while SafeAreaScreenScaler runs
 * in Awake alone. RaycastPaddingSetter stands apart and only copies its margins into an image.
 */
#include "foundation/screen/ScreenFitting.h"

#include <optional>

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "foundation/screen/SafeAreaFit.h"

namespace {

struct ScreenReading {
  engine::Rect safeArea;
  engine::Vector2 size;
};

// The screen as the UI sees it this frame; nothing while it cannot be fitted against.
std::optional<ScreenReading> ReadScreen() {
  if (!engine::Presentation::HasCurrent()) {
    return std::nullopt;
  }
  const engine::Screen& screen = engine::Presentation::Current().GetScreen();
  const ScreenReading reading{screen.SafeArea(), screen.Size()};
  if (!SafeAreaFit::CanFit(reading.safeArea, reading.size)) {
    return std::nullopt;
  }
  return reading;
}

// The screen when its safe area differs from the one a component fitted last.
std::optional<ScreenReading> ReadChangedScreen(const engine::Rect& lastFitted) {
  auto screen = ReadScreen();
  // Only the safe area is compared, not the screen size. A zero rectangle matches no reading,
  // because CanFit lets through positive widths and heights only.
  if (screen && screen->safeArea == lastFitted) {
    return std::nullopt;
  }
  return screen;
}

void LogInert(const engine::Component& component, const char* what) {
  engine::Log::Error(component.GetGameObject().Path() + ": " + what + "; screen fitting is off");
}

}  // namespace

void SafeAreaPadding::Awake() {
  panel = engine::RectTransform::Of(GetGameObject());
  if (!panel) {
    LogInert(*this, "no layout rectangle");
    return;
  }
  FitIfChanged();
}

void SafeAreaPadding::Update() {
  // Stays unset when Awake found no rectangle, which keeps the error to a single log entry.
  if (panel) {
    FitIfChanged();
  }
}

void SafeAreaPadding::FitIfChanged() {
  const auto screen = ReadChangedScreen(lastSafeArea);
  if (!screen) {
    return;
  }
  // Works on a copy, so fields that ApplySafeAreaAnchors leaves alone are written back unchanged.
  engine::RectLayout layout = panel->Layout();
  SafeAreaFit::ApplySafeAreaAnchors(layout, screen->safeArea, screen->size);
  panel->SetLayout(layout);
  panel->SetLocalScale(engine::Vector3::One());
  lastSafeArea = screen->safeArea;
}

void CanvasScalerInitializer::Awake() {
  canvasScaler = GetComponent<engine::CanvasScaler>();
  if (!canvasScaler) {
    LogInert(*this, "no canvas scaler");
    return;
  }
  // Captured before the first fit, replacing the field's initial value. Later fits grow this base
  // and not the scaler's already grown resolution, which would otherwise increase with each
  // change.
  resolution = canvasScaler->ReferenceResolution();
  FitIfChanged();
}

void CanvasScalerInitializer::Update() {
  if (canvasScaler) {
    FitIfChanged();
  }
}

void CanvasScalerInitializer::FitIfChanged() {
  const auto screen = ReadChangedScreen(lastSafeArea);
  if (!screen) {
    return;
  }
  engine::CanvasScaling scaling = canvasScaler->Scaling();
  if (!SafeAreaFit::FitReferenceResolution(scaling, resolution, screen->safeArea, screen->size)) {
    // The area is not remembered here, so the next Update tries again and picks up a scaler whose
    // mode has changed since.
    return;
  }
  canvasScaler->SetReferenceResolution(scaling.referenceResolution);
  canvasScaler->SetMatchWidthOrHeight(scaling.matchWidthOrHeight);
  lastSafeArea = screen->safeArea;
}

void SafeAreaPanel::Reset() {
  m_RectTransform = engine::RectTransform::Of(GetGameObject());
  // Forgets the last fitted area, so the fit below runs even if the safe area is unchanged.
  m_CurrentArea = {};
  FitIfChanged();
}

void SafeAreaPanel::OnEnable() { FitIfChanged(); }

void SafeAreaPanel::FitIfChanged() {
  engine::RectTransform* rect = m_RectTransform.Get();
  const auto screen = ReadChangedScreen(m_CurrentArea);
  if (!rect || !screen) {
    return;
  }
  engine::RectLayout layout = rect->Layout();
  SafeAreaFit::ApplySafeAreaAnchors(layout, screen->safeArea, screen->size);
  rect->SetLayout(layout);
  m_CurrentArea = screen->safeArea;
}

void SafeAreaScreenScaler::Awake() {
  engine::RectTransform* rect = engine::RectTransform::Of(GetGameObject());
  const auto screen = ReadScreen();
  if (!rect || !screen) {
    return;
  }
  const auto offsets = SafeAreaFit::ScreenScalerOffsets(screen->safeArea, screen->size);
  rect->SetOffsetMin(offsets.offsetMin);
  rect->SetOffsetMax(offsets.offsetMax);
}

namespace Orvessa {

void RaycastPaddingSetter::OnValidate() {
  // Falls back to the image on its own object when the reference is unset or its target is gone.
  engine::Image* image = buttonImage ? buttonImage.Get() : GetComponent<engine::Image>();
  if (!image) {
    return;
  }
  image->SetRaycastPadding({static_cast<float>(left), static_cast<float>(bottom),
                            static_cast<float>(right), static_cast<float>(top)});
}

}  // namespace Orvessa
