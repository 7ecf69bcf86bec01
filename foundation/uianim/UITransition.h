#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/uianim/Relatable.h"
#include "foundation/uianim/UIAnimationData.h"
#include "foundation/uianim/UIAnimationHelper.h"

namespace engine {
class Selectable;
}  // namespace engine

namespace Sorvane::Coffee::Transition {

struct UITransitionPreset;

// The animation sets of one element, one per state; a preset, when set, supplies them instead.
struct UITransitionData {
  std::shared_ptr<const UITransitionPreset> m_Preset;
  std::vector<UIAnimationData> m_AnimationDatas;

  const std::vector<UIAnimationData>& AnimationDatas() const;
};

// A configuration asset holding one element's animation sets, shared by many elements.
struct UITransitionPreset {
  UITransitionData m_TransitionData;
};

inline const std::vector<UIAnimationData>& UITransitionData::AnimationDatas() const {
  return m_Preset ? m_Preset->m_TransitionData.m_AnimationDatas : m_AnimationDatas;
}

// Gives a UI element five animated states (Show, Idle, Hide, Press, Click), each played from
// the animation set that names it. Transitions nest along the hierarchy: showing or hiding an
// element shows or hides the transitions below it, at once or one after another with a fixed
// step, ordered by sibling index or screen position. On an element with a selectable widget, a
// press and a click play the Press and Click sets; a top-level element can show or hide itself
// each time it is enabled (in that frame's late phase). Show sets describe where the element
// comes from: they are played backwards and read mirrored, so the element travels from the
// set's target to its resting pose. The scenes configure it; no game code calls it.
class UITransition : public Relatable<UITransition>,
                     public engine::PointerClickHandler,
                     public engine::SubmitHandler,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::EndDragHandler,
                     public engine::DragHandler,
                     public engine::BeginDragHandler,
                     public engine::InitializePotentialDragHandler {
public:
  using Callback = UIAnimationHelper::Callback;

  struct StateOption {
    enum class SortChildrenBy : std::int32_t {
      None = 0,  // registration order, all children at once
      Hierarchy = 1,
      HierarchyDesc = 2,
      PositionX = 3,
      PositionXDesc = 4,
      PositionY = 5,
      PositionYDesc = 6,
    };
    float m_AdditionalDelay = 0.0f;
    // Read from the child's own option: it starts at once, outside its parent's sequence.
    bool m_IgnoreParent = false;
    SortChildrenBy m_SortChildrenBy = SortChildrenBy::None;
    float m_ChildDelaySequencial = 0.0f;
  };

  enum class StateOnEnable : std::int32_t {
    None = 0,
    Hide = 1,
    HideAlways = 2,
    HideSkipped = 3,
    Show = 4,
    ShowAlways = 5,
    ShowSkipped = 6,
  };

  // The parameterless forms, for scene events: Play mode, no delay, no callback.
  void Show() { Show(PlayMode::Play, 0.0f, nullptr); }
  void Hide() { Hide(PlayMode::Play, 0.0f, nullptr); }
  // Play acts only when the element is hidden (Show) or not hidden (Hide).
  virtual void Show(PlayMode mode, float delay, Callback callback);
  virtual void Hide(PlayMode mode, float delay, Callback callback);
  virtual void Idle();
  void Press(PlayDirection dir);
  void Click(Callback callback);
  // The common step of every state change.
  void PlayPrepare(State nextState, Callback callback);
  std::vector<UITransition*> GetSortedChildren(StateOption::SortChildrenBy sortBy) const;

  bool IsShow() const { return state != State::Hide; }

  void OnPointerClick(engine::PointerEventData& event) override;
  void OnSubmit() override;
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnInitializePotentialDrag(engine::PointerEventData& event) override;

  State state{};
  bool isPlaying = false;
  UITransitionData m_TransitionData;
  UIAnimationHelper helper;
  StateOnEnable m_StateOnEnable = StateOnEnable::None;
  StateOption m_ShowStateOption;
  StateOption m_HideStateOption;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

private:
  // Transitions whose state-on-enable action waits for the next late phase, shared by all.
  static std::vector<engine::Ref<UITransition>>& DoOnNextUpdate();
  static void RunDoOnNextUpdate();
  void RunStateOnEnable();
  void Step();
  void Cascade(PlayMode mode, const StateOption& option, bool isShow);

  engine::Ref<engine::Selectable> m_Selectable;
};

}  // namespace Sorvane::Coffee::Transition
