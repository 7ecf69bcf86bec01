// One frame of a busy UI: 2,000 widgets (200 cells of ten: panels, icons, labels, buttons,
// toggles) with 200 tweens running, headless (layout, tweens, draw list) and drawn by the SDL
// software renderer into an offscreen window. Targets: 1 ms headless, 8 ms drawn.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/sdl/SdlRenderDevice.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

namespace {

using namespace engine;

// Splits the 720 by 1280 reference layout into slots of 144 by 32 (720 / 5 and 1280 / 40).
// BuildScene derives the cell, icon and text sizes from these counts, so changing one changes the
// layout as well as the load.
constexpr int kColumns = 5;
constexpr int kRows = 40;  // 200 cells

// Adds the RectTransform together with the object, so every element built here has one by the time
// the icon's tween asks for it.
GameObject& Element(World& world, const std::string& name, GameObject& parent, Vector2 anchor,
                    Vector2 position, Vector2 size) {
  GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<RectTransform>().Place(anchor, position, size);
  return object;
}

Image& Picture(GameObject& object, const SpritePtr& sprite, Color color) {
  auto& image = object.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  return image;
}

// Ten widgets per cell; one tween per cell (a looping pulse of its icon).
void BuildScene(World& world, Presentation& ui) {
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>().SetReferenceResolution({720, 1280});
  const SpritePtr panel = ui.FindSprite("panel");
  const SpritePtr dot = ui.FindSprite("dot");
  const float cellW = 720.0f / kColumns;
  const float cellH = 1280.0f / kRows;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Cells are numbered row by row: row 1, column 2 is cell 7, placed at {288, -32}. The number
      // also goes into the title and value texts, so no two cells show the same strings.
      const std::string id = std::to_string(row * kColumns + column);
      GameObject& cell = Element(world, "Cell" + id, canvas, {0, 1}, {column * cellW, -row * cellH},
                                 {cellW - 2, cellH - 2});
      cell.AddComponent<CanvasGroup>();
      // The trailing numbers count widgets, not objects: Buy and Mark each carry an Image plus a
      // control, so ten widgets take eight objects.
      Picture(cell, panel, {0.2f, 0.25f, 0.35f, 1});  // 1
      GameObject& icon =
          Element(world, "Icon", cell, {0, 0.5f}, {4, 0}, {cellH - 8, cellH - 8});  // 2
      Picture(icon, dot, {1, 0.6f, 0.2f, 1});
      GameObject& title = Element(world, "Title", cell, {0, 1}, {cellH, 0}, {70, cellH / 2});  // 3
      auto& label = title.AddComponent<Label>();
      label.SetFontSize(12);
      label.SetText("<b>No." + id + "</b>");
      GameObject& value = Element(world, "Value", cell, {0, 0}, {cellH, 0}, {70, cellH / 2});  // 4
      value.AddComponent<Label>().SetText("x" + id);
      value.GetComponent<Label>()->SetFontSize(11);
      GameObject& buy = Element(world, "Buy", cell, {1, 0.5f}, {-4, 0}, {30, cellH - 10});  // 5, 6
      Picture(buy, panel, {0.3f, 0.5f, 1, 1});
      buy.AddComponent<Button>();
      GameObject& caption = Element(world, "Caption", buy, {0.5f, 0.5f}, {}, {30, 12});  // 7
      caption.AddComponent<Label>().SetText("買う");
      caption.GetComponent<Label>()->SetFontSize(10);
      GameObject& mark = Element(world, "Mark", cell, {1, 1}, {-36, -2}, {8, 8});  // 8, 9
      Picture(mark, dot, {0.4f, 1, 0.4f, 1});
      mark.AddComponent<Toggle>();
      GameObject& badge = Element(world, "Badge", icon, {1, 1}, {}, {6, 6});  // 10
      Picture(badge, dot, {1, 0.2f, 0.2f, 1});
      // With -1 loops the pulse never completes, so the tween load stays the same however many
      // frames the benchmark runs.
      TweenScale(*icon.GetComponent<RectTransform>(), {1.2f, 1.2f, 1},
                 TweenOptions().Duration(0.6f).WithEase(Ease::InOutSine).Loops(-1, LoopType::Yoyo));
    }
  }
}

// The sprite names must match the ones BuildScene looks up. Both sprites are white, so the colors
// on screen come from SetColor.
std::unique_ptr<Assets> BenchAssets() {
  auto assets = std::make_unique<Assets>();
  assets->AddPlaceholderSprite("panel", 32, 32, Color::White(), PlaceholderShape::RoundedRectangle);
  assets->AddPlaceholderSprite("dot", 32, 32, Color::White(), PlaceholderShape::Circle);
  return assets;
}

// Shared by both benchmarks, so they time the same scene and differ only in the Presentation
// passed in. Scene building and the two warm-up frames stay outside the timed loop.
void RunBench(benchmark::State& state, testing::Headless& h, Presentation& ui) {
  ui.KeepBuildingDrawList(true);  // the headless frame is timed with its draw list, as if drawn
  BuildScene(h.GetWorld(), ui);
  h.RunFrames(2);  // start the components, build the glyph geometry once
  for (auto _ : state) h.RunFrames(1);
  // Read after the loop, so the counters describe the last frame and add nothing to the measured
  // time.
  state.counters["quads"] = static_cast<double>(ui.LastDrawList().QuadCount());
  state.counters["tweens"] = ui.GetTweens().ActiveCount();
}

void BM_UiFrameHeadless(benchmark::State& state) {
  // Declared before the Presentation that uses its engine, so it is destroyed after it.
  testing::Headless h;
  Presentation ui(h.GetEngine(), Presentation::Headless(BenchAssets()));
  RunBench(state, h, ui);
}
BENCHMARK(BM_UiFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_UiFrameSdlOffscreen(benchmark::State& state) {
  // SDL picks its video driver when video starts, so the hint has to be set before the device is
  // created.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  testing::Headless h;
  auto assets = BenchAssets();
  auto device = std::make_unique<SdlRenderDevice>(*assets, SdlWindowOptions{});
  // Without a renderer the benchmark reports an error and returns before the timed loop, instead
  // of timing frames that draw nothing.
  if (!device->IsOpen()) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  // Moving the pointer leaves the Assets object at its address, so the device built from it above
  // still refers to a live object.
  Presentation ui(h.GetEngine(), {std::move(assets), std::move(device),
                                  std::make_unique<RecordingAudioBackend>()});
  RunBench(state, h, ui);
}
BENCHMARK(BM_UiFrameSdlOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main(), which runs the benchmarks registered by the BENCHMARK lines during static
// initialization.
BENCHMARK_MAIN();
