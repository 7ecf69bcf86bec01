#pragma once
// The stand-in store's purchase sheet in the window: a confirmation panel over everything the
// game draws (the loading overlay included), naming the product and its price, with a buy and
// a cancel button; the back key cancels. The person's choice answers the store's sheet, so the
// game hears exactly what a scripted answer would tell it. Headless runs have no sheet: their
// store answers as scripted.
//
// Installed once per engine, after the presentation, so that it takes the back key after the
// UI has read it and before any Update sees it. The engine owns the screen; the store must
// outlive the engine's frames.

#include "platform/store/LocalStore.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine {
class GameObject;
class Presentation;
}  // namespace engine

namespace platform {

class StoreSheetScreen final : public engine::FrameSystem, public StoreSheetViewer {
public:
  static constexpr const char* kCanvasName = "StoreSheet";
  // Far above the game's own overlays (the loading overlay sits at 1000).
  static constexpr int kSortingOrder = 30000;

  static StoreSheetScreen& Install(engine::Presentation& ui, LocalStore& store);

  explicit StoreSheetScreen(engine::Presentation& ui) : m_Ui(ui) {}

  void OnSheetOpened(const StoreProduct& product,
                     AsyncOperation<PurchaseSheetAnswer> answer) override;
  void RunFrame(engine::Engine& engine) override;

  bool IsUp() const { return m_Canvas.IsAlive(); }

private:
  void Answer(const PurchaseSheetAnswer& answer);

  engine::Presentation& m_Ui;
  engine::Ref<engine::GameObject> m_Canvas;
  std::optional<AsyncOperation<PurchaseSheetAnswer>> m_Answer;
};

}  // namespace platform
