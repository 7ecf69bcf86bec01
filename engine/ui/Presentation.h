#pragma once
// The visual and audio half of a running engine: the assets, the renderer, the screen, the UI
// event system, the tween runner, the animators and particles, and the audio. It plugs three
// steps into the engine's frame (see Engine.h): input (pointer and key events to the UI),
// animation (tweens, animators, particles, audio clock; after the tasks, before LateUpdate) and
// render (layout of every canvas, the draw list when the frame is drawn, the device, a requested
// screenshot).
//
// One is current at a time, like the engine (Presentation::Current()); widgets reach their
// services through it. Tests make one on the headless engine with the headless device and the
// recording audio backend, and drive the UI with the tap helpers:
//   engine::testing::Headless h;
//   Presentation ui(h.GetEngine(), Presentation::Headless());
//   ui.Tap("Canvas/Dialog/OkButton");  h.RunFrames(1);

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/TweenRunner.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/Screen.h"

namespace engine {

class Animator;
class Canvas;
class Graphic;
class ParticleSystem;

struct PresentationParts {
  std::unique_ptr<Assets> assets;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<AudioBackend> audio;
};

class Presentation {
public:
  Presentation(Engine& engine, PresentationParts parts);
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  static Presentation& Current();
  static bool HasCurrent();

  // Headless parts: the given assets (none by default), the headless device with the given
  // screen size, the recording audio backend.
  static PresentationParts Headless(std::unique_ptr<Assets> assets = nullptr,
                                    Vector2 screenSize = {720, 1280});

  Engine& GetEngine() { return m_Engine; }
  Assets& GetAssets() { return *m_Assets; }
  RenderDevice& GetDevice() { return *m_Device; }
  AudioBackend& GetAudioBackend() { return *m_AudioBackend; }
  Screen& GetScreen() { return m_Screen; }
  EventSystem& GetEvents() { return m_Events; }
  TweenRunner& GetTweens() { return m_Tweens; }

  // A sprite by name (null and a log line when unknown).
  SpritePtr FindSprite(std::string_view name) const { return m_Assets->FindSprite(name); }
  // An animation controller asset by name, read once and shared (null when unknown).
  std::shared_ptr<const AnimatorController> FindController(std::string_view name);

  // Input for the next frame's input step, in the order it happened (backends, tests).
  void QueueInput(InputEvent event) { m_PendingInput.push_back(std::move(event)); }
  // Test helpers: a tap (press and release) at the centre of an object found by path from a
  // root ("Canvas/Dialog/OkButton") or else by name; false (and a log line) when there is no
  // such active UI object. The events go in at the next frame's input step.
  bool Tap(std::string_view pathOrName);
  // A press on the object, `steps` moves by `delta` pixels in all (y down), and a release.
  bool Drag(std::string_view pathOrName, Vector2 delta, int steps = 5);
  void TapAt(Vector2 pixel);
  void PressBack() { QueueInput({InputKind::Back, {}, 0, {}}); }
  // The centre of an object's rectangle in screen pixels (y down), after a layout.
  std::optional<Vector2> ScreenCentreOf(const GameObject& object);
  GameObject* FindUiObject(std::string_view pathOrName) const;

  // Lays out every canvas now (the render step does it in each frame that is drawn) and
  // returns the topmost object that catches a tap at a point in UI space (y up); a frame that
  // is not drawn leaves the layout to the next raycast.
  void RebuildLayout();
  GameObject* Raycast(Vector2 uiPoint);

  // Writes the frame with this frame count as a PNG (the render step of that frame).
  void RequestScreenshot(std::string file, std::int64_t frame);
  bool HasPendingScreenshot() const { return !m_ScreenshotFile.empty(); }
  // The last frame's draw list. It is built only in a frame that is drawn: on a device that
  // draws, in a frame with a screenshot due, or always once KeepBuildingDrawList is on (tests
  // and benchmarks that read it on the headless device); otherwise it is empty.
  const DrawList& LastDrawList() const { return m_DrawList; }
  void KeepBuildingDrawList(bool isOn) { m_IsKeepingDrawList = isOn; }
  Color clearColor{0.08f, 0.09f, 0.12f, 1.0f};

  // Registration by the components themselves (OnEnable / OnDisable).
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  void Register(ParticleSystem& particles);
  void Unregister(ParticleSystem& particles);

  // The frame steps (called by the systems plugged into the engine).
  void RunInput();
  void RunAnimation();
  void RunRender();

private:
  struct Hit {
    Ref<Graphic> graphic;
    Affine2D inverse;
    Rect rect;
    ClipRect clip;  // in UI space here: x, y lower-left
  };
  struct WalkState {
    Affine2D world;
    Rect rect;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    ClipRect clip;  // screen pixels, y down
  };
  // Sizes and places each top-level canvas for the screen; the canvases in drawing order.
  std::vector<Canvas*> PlaceCanvases();
  void Layout(bool draw);
  void Walk(GameObject& object, const WalkState& parent, bool isRoot, bool draw);
  template <class T>
  static void AddLive(std::vector<Ref<T>>& list, T& item);
  template <class T>
  static void RemoveLive(std::vector<Ref<T>>& list, T& item);

  Engine& m_Engine;
  std::unique_ptr<Assets> m_Assets;
  std::unique_ptr<RenderDevice> m_Device;
  std::unique_ptr<AudioBackend> m_AudioBackend;
  AudioSystem m_Audio;
  Screen m_Screen;
  EventSystem m_Events;
  TweenRunner m_Tweens;
  std::vector<Ref<Canvas>> m_Canvases;
  std::vector<Ref<Animator>> m_Animators;
  std::vector<Ref<ParticleSystem>> m_Particles;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> m_Controllers;
  std::vector<InputEvent> m_PendingInput;
  std::vector<InputEvent> m_FrameInput;
  std::vector<Hit> m_Hits;
  DrawList m_DrawList;
  std::string m_ScreenshotFile;
  std::int64_t m_ScreenshotFrame = 0;
  bool m_IsKeepingDrawList = false;
  bool m_AreHitsStale = false;  // frames have passed since the hit list was built
};

}  // namespace engine
