/*
 * Ties the UI to the engine's frame: the constructor adds an input, an animation and a render
 * step, which reach the presentation through a static holder. Canvases, animators and particle
 * systems register themselves in lists that these steps walk. Layout places the root canvases and
 * walks their trees, filling the draw list when asked and a list of tap targets in the same order;
 * Raycast reads that list from its end, so what is drawn last is hit first. The search, tap and
 * drag helpers at the end produce ordinary input events in screen pixels.
 */
#include "engine/ui/Presentation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

Presentation* g_Current = nullptr;  // the static holder: the running engine's presentation

// The engine's frame steps; each reaches the presentation through the holder, so a step that
// outlives its presentation (the engine keeps its systems) does nothing.
template <void (Presentation::*Step)()>
class PresentationStep final : public FrameSystem {
public:
  void RunFrame(Engine& engine) override {
    // The engine is compared as well, so the steps of another engine do not drive this
    // presentation.
    if (Presentation::HasCurrent() && &Presentation::Current().GetEngine() == &engine)
      (Presentation::Current().*Step)();
  }
};

// A disabled clip means no limit, so the other one wins. Boxes that do not overlap give a size of
// 0 with the clip still enabled, which hides everything instead of lifting the limit.
ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  if (!a.isEnabled) return b;
  if (!b.isEnabled) return a;
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
}

// The screen-pixel box (y down) around an element's rectangle.
ClipRect ScreenBox(const Affine2D& world, const Rect& rect, float screenHeight) {
  // All four corners are needed, because under a rotation any of them may be the outermost.
  const Vector2 corners[4] = {world.Apply(rect.Min()), world.Apply({rect.XMin(), rect.YMax()}),
                              world.Apply(rect.Max()), world.Apply({rect.XMax(), rect.YMin()})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // Rounded outwards so that partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21, a
  // width of 11.
  const int left = static_cast<int>(std::floor(x0));
  // The highest y becomes the top edge: on a screen 100 high, a box from y 10 to 30 has its top at
  // 70 and a height of 20.
  const int top = static_cast<int>(std::floor(screenHeight - y1));
  return {left, top, static_cast<int>(std::ceil(x1)) - left,
          static_cast<int>(std::ceil(screenHeight - y0)) - top, true};
}

bool ClipContains(const ClipRect& clip, Vector2 uiPoint, float screenHeight) {
  if (!clip.isEnabled) return true;
  const float y = screenHeight - uiPoint.y;
  return uiPoint.x >= static_cast<float>(clip.x) &&
         uiPoint.x <= static_cast<float>(clip.x + clip.width) && y >= static_cast<float>(clip.y) &&
         y <= static_cast<float>(clip.y + clip.height);
}

}  // namespace

// Parts left null are replaced by a default asset store, a headless device and a recording audio
// backend, so the rest of the class can use them without null checks. The event system gets its
// hit test as a callback to Raycast.
Presentation::Presentation(Engine& engine, PresentationParts parts)
    : m_Engine(engine),
      m_Assets(parts.assets ? std::move(parts.assets) : std::make_unique<Assets>()),
      m_Device(parts.device ? std::move(parts.device) : std::make_unique<HeadlessRenderDevice>()),
      m_AudioBackend(parts.audio ? std::move(parts.audio)
                                 : std::make_unique<RecordingAudioBackend>()),
      m_Audio(*m_AudioBackend, *m_Assets),
      m_Events([this](Vector2 point) { return Raycast(point); }) {
  assert(!g_Current && "one presentation at a time");
  g_Current = this;
  m_Screen.SetSize(m_Device->ScreenSize());
  engine.AddSystem<PresentationStep<&Presentation::RunInput>>(FramePhase::Input);
  engine.AddSystem<PresentationStep<&Presentation::RunAnimation>>(FramePhase::Animation);
  engine.AddSystem<PresentationStep<&Presentation::RunRender>>(FramePhase::Render);
}

Presentation::~Presentation() {
  // Clears the holder just when it points here; the engine's steps then find no presentation and
  // do nothing.
  if (g_Current == this) g_Current = nullptr;
}

Presentation& Presentation::Current() {
  assert(g_Current && "no presentation is running");
  return *g_Current;
}

bool Presentation::HasCurrent() { return g_Current != nullptr; }

PresentationParts Presentation::Headless(std::unique_ptr<Assets> assets, Vector2 screenSize) {
  return {std::move(assets), std::make_unique<HeadlessRenderDevice>(screenSize),
          std::make_unique<RecordingAudioBackend>()};
}

// Controllers are parsed once per name and shared. A failed lookup is not remembered, so the next
// call for that name tries again.
std::shared_ptr<const AnimatorController> Presentation::FindController(std::string_view name) {
  if (const auto it = m_Controllers.find(name); it != m_Controllers.end()) return it->second;
  const auto json = m_Assets->Json(name);
  if (!json) return nullptr;
  auto controller = AnimatorController::FromJson(name, *json);
  if (!controller) return nullptr;
  auto shared = std::make_shared<const AnimatorController>(std::move(*controller));
  m_Controllers.emplace(std::string(name), shared);
  return shared;
}

template <class T>
void Presentation::AddLive(std::vector<Ref<T>>& list, T& item) {
  const Ref<T> ref(&item);
  // An item registered twice keeps one entry; a second would advance an animator or particle
  // system twice in a frame.
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

template <class T>
void Presentation::RemoveLive(std::vector<Ref<T>>& list, T& item) {
  // Cleared in place: the list may be being walked; dead entries are dropped after the walk.
  const Ref<T> ref(&item);
  for (Ref<T>& entry : list) {
    if (entry == ref) entry = nullptr;
  }
}

void Presentation::Register(Canvas& canvas) { AddLive(m_Canvases, canvas); }
void Presentation::Unregister(Canvas& canvas) { RemoveLive(m_Canvases, canvas); }
void Presentation::Register(Animator& animator) { AddLive(m_Animators, animator); }
void Presentation::Unregister(Animator& animator) { RemoveLive(m_Animators, animator); }
void Presentation::Register(ParticleSystem& particles) { AddLive(m_Particles, particles); }
void Presentation::Unregister(ParticleSystem& particles) { RemoveLive(m_Particles, particles); }

void Presentation::RunInput() {
  // The frame's events move to a list of their own, so the pending list can take new input while
  // these are being handled. The swap also reuses the storage of both.
  m_FrameInput.swap(m_PendingInput);
  m_PendingInput.clear();
  if (m_FrameInput.empty()) {
    m_Events.Process({}, m_Screen.Height());  // clears the back key of the last frame
    return;
  }
  // The events are tested against the tree as it is now, not as it was when last drawn.
  RebuildLayout();
  m_Events.Process(m_FrameInput, m_Screen.Height());
  m_FrameInput.clear();
}

void Presentation::RunAnimation() {
  const Time& time = m_Engine.GetTime();
  const float dt = time.DeltaTime();
  const float unscaled = time.UnscaledDeltaTime();
  m_Tweens.Tick(dt, unscaled);
  // Index loops: an animation event may enable another animator, which joins the list.
  for (std::size_t i = 0; i < m_Animators.size(); ++i) {
    if (Animator* animator = m_Animators[i].Get()) animator->Advance(dt, unscaled);
  }
  for (std::size_t i = 0; i < m_Particles.size(); ++i) {
    if (ParticleSystem* particles = m_Particles[i].Get()) particles->Simulate(dt);
  }
  // Unregistering empties an entry without removing it, so the lists are compacted here, once no
  // loop is using an index into them.
  std::erase_if(m_Animators, [](const Ref<Animator>& a) { return !a.IsAlive(); });
  std::erase_if(m_Particles, [](const Ref<ParticleSystem>& p) { return !p.IsAlive(); });
  m_Audio.Tick(unscaled);
}

void Presentation::RunRender() {
  // Compared with at least, so a request for a frame that has already passed is met by the next
  // render.
  const bool isScreenshotDue =
      !m_ScreenshotFile.empty() && m_Engine.GetTime().FrameCount() >= m_ScreenshotFrame;
  const bool isDrawn = isScreenshotDue || m_IsKeepingDrawList || m_Device->DrawsFrames();
  if (isDrawn) {
    Layout(true);
  } else {
    // A frame nobody draws places the canvases (screen positions) but neither fills a draw
    // list nor walks the trees: the hit list is built when a tap next needs it.
    m_DrawList.Clear();
    PlaceCanvases();
    m_AreHitsStale = true;
  }
  if (isScreenshotDue) {
    if (m_Device->SaveScreenshot(m_DrawList, clearColor, m_ScreenshotFile))
      Log::Info("Screenshot written: " + m_ScreenshotFile);
    // Cleared whether or not the file could be written, so a failing path is tried once and not on
    // each frame.
    m_ScreenshotFile.clear();
  }
  // Called for undrawn frames too, then with an empty draw list.
  m_Device->Present(m_DrawList, clearColor);
}

void Presentation::RequestScreenshot(std::string file, std::int64_t frame) {
  m_ScreenshotFile = std::move(file);
  m_ScreenshotFrame = frame;
}

void Presentation::RebuildLayout() { Layout(false); }

// Sizes and positions the root canvases for the current screen and returns them in drawing order.
// It does not descend into their trees, which makes it enough for a frame nobody draws.
std::vector<Canvas*> Presentation::PlaceCanvases() {
  m_Screen.SetSize(m_Device->ScreenSize());
  std::erase_if(m_Canvases, [](const Ref<Canvas>& c) { return !c.IsAlive(); });
  std::vector<Canvas*> canvases;
  for (const Ref<Canvas>& ref : m_Canvases) {
    Canvas* canvas = ref.Get();
    // A canvas nested in another canvas's tree is drawn by that tree's walk.
    if (canvas && canvas->IsActiveAndEnabled() && !canvas->GetGameObject().Parent() &&
        RectTransform::Of(canvas->GetGameObject()))
      canvases.push_back(canvas);
  }
  // Higher sorting orders come later and so on top. The stable sort keeps canvases of equal order
  // in the order they registered.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortingOrder() < b->SortingOrder();
  });
  const Vector2 screen = m_Screen.Size();
  for (Canvas* canvas : canvases) {
    GameObject& root = canvas->GetGameObject();
    RectTransform* rect = RectTransform::Of(root);
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    const float scale = scaler ? scaler->Scaling().ScaleFactorFor(screen) : 1.0f;
    canvas->m_ScaleFactor = scale;
    // The root rectangle is in canvas units and the scale brings it back to pixels: at scale 2, a
    // screen of 1920 by 1080 gets a rectangle of 960 by 540.
    rect->SetRootRect(screen / scale);
    rect->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    rect->SetLocalScale({scale, scale, 1.0f});
    rect->SetLocalEulerAngles({});
  }
  return canvases;
}

// Rebuilds the tap targets in either mode; without drawing, the draw list keeps its contents and
// no graphic is populated.
void Presentation::Layout(bool draw) {
  if (draw) m_DrawList.Clear();
  m_Hits.clear();
  m_AreHitsStale = false;
  for (Canvas* canvas : PlaceCanvases()) {
    RectTransform* rect = RectTransform::Of(canvas->GetGameObject());
    WalkState state;
    state.world = rect->LocalMatrix();
    state.rect = rect->GetRect();
    Walk(canvas->GetGameObject(), state, true, draw);
  }
}

// Visits an object and then its children, handing down the transform, rectangle, alpha, raycast
// blocking and clip. The state is a copy, so what an object changes reaches its descendants but
// not its siblings. For a root, the caller has already set the transform and rectangle.
void Presentation::Walk(GameObject& object, const WalkState& parent, bool isRoot, bool draw) {
  WalkState state = parent;
  RectTransform* rect = RectTransform::Of(object);
  if (!rect) return;  // not a UI element: nothing of it or below it takes part
  if (!isRoot) {
    const RectLayout& layout = rect->Layout();
    state.rect = layout.LocalRect(parent.rect.Size());
    const Vector2 at = layout.PivotInParent(parent.rect);
    state.world =
        parent.world * Affine2D::FromTRS(at, rect->LocalEulerAngles().z, rect->LocalScale().XY());
  }
  if (CanvasGroup* group = rect->AttachedGroup(); group && group->IsActiveAndEnabled()) {
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25. Raycast
    // blocking, once switched off, cannot be switched on again by a group further down.
    state.alpha *= group->Alpha();
    state.blocksRaycasts = state.blocksRaycasts && group->IsBlockingRaycasts();
  }
  const float screenHeight = m_Screen.Height();
  if (Graphic* graphic = rect->AttachedGraphic(); graphic && graphic->IsActiveAndEnabled()) {
    if (draw) {
      // The clip has to be set before Populate adds its quads; it comes from the ancestors' masks,
      // not from this object's own.
      m_DrawList.SetClip(state.clip);
      graphic->Populate(
          {m_DrawList, *m_Device, screenHeight, state.world, state.rect, state.alpha});
    }
    // A transform with determinant 0, such as a scale of 0 on one axis, has no inverse to bring a
    // tap into local space, so it gets no target.
    if (graphic->IsRaycastTarget() && state.blocksRaycasts && state.world.Determinant() != 0.0f) {
      m_Hits.push_back({graphic, state.world.Inverse(), state.rect, state.clip});
    }
  }
  if (const RectMask* mask = rect->AttachedMask();
      mask && !mask->IsDestroying() && mask->IsActiveAndEnabled()) {
    // Applied after the object's own graphic, so a mask limits its children and not itself. Nested
    // masks narrow the clip further.
    state.clip = Intersect(state.clip, ScreenBox(state.world, state.rect, screenHeight));
  }
  // Children come after their parent and later siblings after earlier ones, which puts them on top
  // in drawing and in hit testing. An inactive child takes its whole subtree out.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (child.IsActiveSelf()) Walk(child, state, false, draw);
  }
}

GameObject* Presentation::Raycast(Vector2 uiPoint) {
  // The last frame was not drawn, so the targets are brought up to date before they are searched.
  if (m_AreHitsStale) RebuildLayout();
  const float screenHeight = m_Screen.Height();
  for (auto it = m_Hits.rbegin(); it != m_Hits.rend(); ++it) {
    Graphic* graphic = it->graphic.Get();
    // The graphic may have been destroyed or disabled since the layout that recorded it.
    if (!graphic || !graphic->IsActiveAndEnabled()) continue;
    if (!ClipContains(it->clip, uiPoint, screenHeight)) continue;
    // The point is taken into the element's own space, so rotated and scaled elements are tested
    // against their plain rectangle.
    if (graphic->IsHit(it->inverse.Apply(uiPoint), it->rect)) return &graphic->GetGameObject();
  }
  return nullptr;
}

GameObject* Presentation::FindUiObject(std::string_view pathOrName) const {
  World& world = m_Engine.GetWorld();
  if (GameObject* found = world.Find(pathOrName)) return found;
  // Depth first from each root, active objects only.
  std::vector<GameObject*> stack;
  const auto roots = world.Roots();
  // Pushed in reverse, so the first root is popped and searched first; the children below are
  // pushed the same way.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    // Skipping an inactive object leaves out its descendants too, as they are not pushed.
    if (!object->IsActiveSelf()) continue;
    if (object->Name() == pathOrName) return object;
    for (std::size_t i = object->ChildCount(); i > 0; --i) stack.push_back(&object->Child(i - 1));
  }
  return nullptr;
}

std::optional<Vector2> Presentation::ScreenCentreOf(const GameObject& object) {
  // Places the canvases first, so the centre is right even before a frame has been rendered.
  RebuildLayout();
  const RectTransform* rect = RectTransform::Of(object);
  if (!rect || !object.IsActiveInHierarchy()) return std::nullopt;
  const Vector2 centre = rect->WorldMatrix().Apply(rect->GetRect().Center());
  // Flipped from y up to y down, the direction input events use: a centre at y 200 on a screen
  // 1080 high becomes 880.
  return Vector2{centre.x, m_Screen.Height() - centre.y};
}

// Queues a press and a release at the same pixel. Nothing reacts during this call; the input step
// handles the events later.
void Presentation::TapAt(Vector2 pixel) {
  QueueInput({InputKind::PointerDown, pixel, 0, {}});
  QueueInput({InputKind::PointerUp, pixel, 0, {}});
}

// True means the tap was queued, not that the object received it: the hit test still decides, and
// an element lying over the centre takes the tap instead.
bool Presentation::Tap(std::string_view pathOrName) {
  const GameObject* object = FindUiObject(pathOrName);
  const auto centre = object ? ScreenCentreOf(*object) : std::nullopt;
  if (!centre) {
    Log::Warning("Tap: no active UI object \"" + std::string(pathOrName) + "\"");
    return false;
  }
  TapAt(*centre);
  return true;
}

bool Presentation::Drag(std::string_view pathOrName, Vector2 delta, int steps) {
  const GameObject* object = FindUiObject(pathOrName);
  const auto centre = object ? ScreenCentreOf(*object) : std::nullopt;
  if (!centre) {
    Log::Warning("Drag: no active UI object \"" + std::string(pathOrName) + "\"");
    return false;
  }
  // At least one move is queued, and the division below cannot be by zero.
  steps = std::max(steps, 1);
  QueueInput({InputKind::PointerDown, *centre, 0, {}});
  for (int i = 1; i <= steps; ++i) {
    // Each position is measured from the start, so rounding does not add up: a delta of 100 in 4
    // steps moves to 25, 50, 75 and 100, and the release follows at 100.
    QueueInput({InputKind::PointerMove,
                *centre + delta * (static_cast<float>(i) / static_cast<float>(steps)),
                0,
                {}});
  }
  QueueInput({InputKind::PointerUp, *centre + delta, 0, {}});
  return true;
}

}  // namespace engine
