/*
 * Drives an element through its states by choosing the animation set whose state matches and
 * stepping it with one helper. A state change sets up the helper first and then calls PlayPrepare,
 * which adds the caller's callback and marks the transition as playing; the late update does the
 * stepping. Show, Press and Click pass their change on to the children, as does Hide, while each
 * transition enters Idle by itself. Actions wanted on enable wait in a list shared by all
 * transitions, which the first late update to run empties for everyone.
 */
#include "foundation/uianim/UITransition.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Selectable.h"
#include "foundation/util/StaticHolder.h"

namespace Sorvane::Coffee::Transition {
namespace {

using SortChildrenBy = UITransition::StateOption::SortChildrenBy;

// Play becomes Replay because Show and Hide stop the helper first, leaving its rates at 0. A
// reverse play has to start from 1, and only Replay applies the delay.
PlayMode HelperMode(PlayMode mode) {
  return mode == PlayMode::Skip ? PlayMode::Skip : PlayMode::Replay;
}

float WorldPosition(UITransition& transition, bool isX) {
  engine::Transform* transform = transition.CachedTransform();
  if (!transform) {
    return 0.0f;
  }
  const engine::Vector3 position = transform->Position();
  return isX ? position.x : position.y;
}

}  // namespace

std::vector<engine::Ref<UITransition>>& UITransition::DoOnNextUpdate() {
  static StaticHolder<std::vector<engine::Ref<UITransition>>> waiting;
  return waiting.Get();
}

void UITransition::Awake() {
  Relatable::Awake();
  m_Selectable = GetComponent<engine::Selectable>();
}

void UITransition::OnEnable() {
  Relatable::OnEnable();
  // Only a transition without a parent queues itself; nested ones are reached through the parent's
  // Cascade.
  if (!Parent() && m_StateOnEnable != StateOnEnable::None) {
    DoOnNextUpdate().emplace_back(this);
  }
}

void UITransition::OnDisable() { std::erase(DoOnNextUpdate(), engine::Ref<UITransition>(this)); }

void UITransition::OnDestroy() {
  Relatable::OnDestroy();
  std::erase(DoOnNextUpdate(), engine::Ref<UITransition>(this));
}

void UITransition::LateUpdate() {
  Relatable::LateUpdate();
  // Runs before Step, so an action started here writes its first pose in the same frame.
  RunDoOnNextUpdate();
  Step();
}

void UITransition::RunDoOnNextUpdate() {
  // Taken whole first: an action may enable (and so queue) other transitions.
  std::vector<engine::Ref<UITransition>> pending = std::exchange(DoOnNextUpdate(), {});
  // PlayPrepare erases from the shared list during these calls, which would upset a loop over that
  // list itself.
  for (const engine::Ref<UITransition>& transition : pending) {
    if (UITransition* live = transition.Get()) {
      live->RunStateOnEnable();
    }
  }
}

// The Play variants depend on the current state: Show does nothing on a new transition, whose
// state is 0, while Hide does act. The Always and Skipped variants pass that check.
void UITransition::RunStateOnEnable() {
  switch (m_StateOnEnable) {
    case StateOnEnable::None:
      break;
    case StateOnEnable::Hide:
      Hide(PlayMode::Play, 0.0f, nullptr);
      break;
    case StateOnEnable::HideAlways:
      Hide(PlayMode::Replay, 0.0f, nullptr);
      break;
    case StateOnEnable::HideSkipped:
      Hide(PlayMode::Skip, 0.0f, nullptr);
      break;
    case StateOnEnable::Show:
      Show(PlayMode::Play, 0.0f, nullptr);
      break;
    case StateOnEnable::ShowAlways:
      Show(PlayMode::Replay, 0.0f, nullptr);
      break;
    case StateOnEnable::ShowSkipped:
      Show(PlayMode::Skip, 0.0f, nullptr);
      break;
  }
}

void UITransition::Step() {
  if (!isPlaying) {
    return;
  }
  const auto& datas = m_TransitionData.AnimationDatas();
  const auto found = std::find_if(datas.begin(), datas.end(), [this](const UIAnimationData& data) {
    return data.m_State == state;
  });
  if (found == datas.end()) {
    // No set for this state: back to rest, and the pending callbacks are dropped.
    helper.Stop(false);
    isPlaying = false;
    return;
  }
  // Only the Idle set may loop.
  helper.Update(GetGameObject(), found->TweenDatas(), false, state == State::Show,
                state != State::Idle);
  // Copied after the callbacks ran: if the end of a Show started Idle, the helper is playing again
  // and stepping goes on.
  isPlaying = helper.isPlaying;
}

// Must follow helper.Play, which clears the listeners and would drop a callback added earlier.
void UITransition::PlayPrepare(State nextState, Callback callback) {
  state = nextState;
  if (callback) {
    helper.onFinished.AddListener(std::move(callback));
  }
  isPlaying = true;
  // A direct state change cancels the action still waiting from OnEnable.
  std::erase(DoOnNextUpdate(), engine::Ref<UITransition>(this));
}

// The helper belongs to this component, so its callbacks never outlive `this`.
void UITransition::Show(PlayMode mode, float delay, Callback callback) {
  if (mode == PlayMode::Play && state != State::Hide) {
    return;
  }
  // Restores properties the next set may not move: after a Hide that faded alpha to 0, a Show set
  // with only a position track would otherwise stay invisible.
  helper.Stop(false);
  helper.Play(
      PlayDirection::Reverse, HelperMode(mode), [this] { Idle(); },
      m_ShowStateOption.m_AdditionalDelay + delay);
  PlayPrepare(State::Show, std::move(callback));
  Cascade(mode, m_ShowStateOption, true);
}

void UITransition::Hide(PlayMode mode, float delay, Callback callback) {
  if (mode == PlayMode::Play && state == State::Hide) {
    return;
  }
  helper.Stop(false);
  // No follow-up state: the element keeps the final pose, and the helper keeps the resting values
  // for a later Stop.
  helper.Play(PlayDirection::Forward, HelperMode(mode), nullptr,
              m_HideStateOption.m_AdditionalDelay + delay);
  PlayPrepare(State::Hide, std::move(callback));
  Cascade(mode, m_HideStateOption, false);
}

// The children follow with the step of `option`; the parent's own delays are not passed on.
void UITransition::Cascade(PlayMode mode, const StateOption& option, bool isShow) {
  float sequenceDelay = 0.0f;
  for (UITransition* child : GetSortedChildren(option.m_SortChildrenBy)) {
    const StateOption& own = isShow ? child->m_ShowStateOption : child->m_HideStateOption;
    float childDelay = 0.0f;
    // A child outside the sequence uses up no step: with a step of 0.1 and the second of three
    // children ignoring its parent, the delays are 0.1, 0 and 0.2.
    if (!own.m_IgnoreParent && mode != PlayMode::Skip &&
        option.m_SortChildrenBy != SortChildrenBy::None) {
      sequenceDelay += option.m_ChildDelaySequencial;
      childDelay = sequenceDelay;
    }
    if (isShow) {
      child->Show(mode, childDelay, nullptr);
    } else {
      child->Hide(mode, childDelay, nullptr);
    }
  }
}

// No Stop here, so Idle blends from the resting values already held instead of taking the current
// pose as rest.
void UITransition::Idle() {
  helper.Play(PlayDirection::Forward, PlayMode::Replay, nullptr, 0.0f);
  PlayPrepare(State::Idle, nullptr);
}

void UITransition::Press(PlayDirection dir) {
  // No restart: the tracks go on from where they are, so a quick release turns back midway.
  helper.onFinished.RemoveAllListeners();
  // Only the release leads to Idle; a finished forward press holds its end pose in state Press.
  if (dir == PlayDirection::Reverse) {
    helper.onFinished.AddListener([this] { Idle(); });
  }
  helper.playDirection = dir;
  helper.isPlaying = true;
  PlayPrepare(State::Press, nullptr);
  for (const engine::Ref<UITransition>& child : Children()) {
    child->Press(dir);
  }
}

void UITransition::Click(Callback callback) {
  // A further click during the Click set does not restart it; its callback joins those waiting for
  // the current end.
  if (state != State::Click) {
    state = State::Click;
    helper.Play(
        PlayDirection::Forward, PlayMode::Replay, [this] { Idle(); }, 0.0f);
  }
  PlayPrepare(State::Click, std::move(callback));
  for (const engine::Ref<UITransition>& child : Children()) {
    child->Click(nullptr);
  }
}

std::vector<UITransition*> UITransition::GetSortedChildren(
    StateOption::SortChildrenBy sortBy) const {
  std::vector<UITransition*> sorted;
  for (const engine::Ref<UITransition>& child : Children()) {
    sorted.push_back(child.Get());
  }
  auto byKey = [&sorted](auto key, bool isDescending) {
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&key, isDescending](UITransition* a, UITransition* b) {
                       // Swapping the operands, not reversing the result, keeps children with
                       // equal keys in registration order both ways.
                       return isDescending ? key(*b) < key(*a) : key(*a) < key(*b);
                     });
  };
  auto sibling = [](UITransition& t) {
    return static_cast<float>(t.GetGameObject().SiblingIndex());
  };
  auto x = [](UITransition& t) { return WorldPosition(t, true); };
  auto y = [](UITransition& t) { return WorldPosition(t, false); };
  switch (sortBy) {
    case SortChildrenBy::None:
      break;
    case SortChildrenBy::Hierarchy:
      byKey(sibling, false);
      break;
    case SortChildrenBy::HierarchyDesc:
      byKey(sibling, true);
      break;
    case SortChildrenBy::PositionX:
      byKey(x, false);
      break;
    case SortChildrenBy::PositionXDesc:
      byKey(x, true);
      break;
    case SortChildrenBy::PositionY:
      byKey(y, false);
      break;
    case SortChildrenBy::PositionYDesc:
      byKey(y, true);
      break;
  }
  return sorted;
}

void UITransition::OnPointerClick(engine::PointerEventData& event) {
  (void)event;
  if (m_Selectable) {
    Click(nullptr);
  }
}

void UITransition::OnSubmit() {
  if (m_Selectable) {
    Click(nullptr);
  }
}

void UITransition::OnPointerDown(engine::PointerEventData& event) {
  (void)event;
  if (m_Selectable) {
    Press(PlayDirection::Forward);
  }
}

void UITransition::OnPointerUp(engine::PointerEventData& event) {
  // A release that counts as a click is left to OnPointerClick, and one during a drag to
  // OnEndDrag. The state check keeps a late release from interrupting, say, a Hide that replaced
  // the press.
  if (m_Selectable && !event.dragging && !event.eligibleForClick && state == State::Press) {
    Press(PlayDirection::Reverse);
  }
}

void UITransition::OnEndDrag(engine::PointerEventData& event) {
  if (m_Selectable && !event.eligibleForClick && state == State::Press) {
    Press(PlayDirection::Reverse);
  }
}

void UITransition::OnDrag(engine::PointerEventData& event) { (void)event; }
void UITransition::OnBeginDrag(engine::PointerEventData& event) { (void)event; }
void UITransition::OnInitializePotentialDrag(engine::PointerEventData& event) { (void)event; }

}  // namespace Sorvane::Coffee::Transition
