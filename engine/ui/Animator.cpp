/*
 * Moves the current state, and during a fade the previous one, forward in time and writes their
 * blended curve values to the bound objects. Play, CrossFade and SetController all start a state
 * through Enter, which binds the curves and writes a first pose at once. From then on Advance
 * steps the times, evaluates the pose and fires the events that were passed, in that order. The
 * playing states are pointers obtained from m_Controller, which is held for as long as they are in
 * use. An event handler may start another state, so the state is compared again before more events
 * go out.
 */
#include "engine/ui/Animator.h"
#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/ui/AnimatedProperty.h"
#include "engine/ui/Presentation.h"

namespace engine {
namespace {

constexpr float kMinimumLength = 1e-4f;  // a state without a clip ends at its first step

}  // namespace

float Animator::Length(const AnimatorState* state) {
  // Never returns zero, because callers divide by it and use it in fmod; an empty clip gets the
  // minimum too.
  return state && state->clip ? std::max(state->clip->length, kMinimumLength) : kMinimumLength;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_Controller = std::move(controller);
  // Both playing states refer to the old controller, so they are cleared even when the new one is
  // null or has no default state.
  m_Current = {};
  m_Previous = {};
  m_Fade = 0.0f;
  if (m_Controller) {
    if (const AnimatorState* state = m_Controller->DefaultState()) Enter(state->name, 0.0f, 0.0f);
  }
}

bool Animator::SetController(std::string_view assetName) {
  auto controller =
      Presentation::HasCurrent() ? Presentation::Current().FindController(assetName) : nullptr;
  if (!controller) return false;
  SetController(std::move(controller));
  return true;
}

bool Animator::HasState(std::string_view state) const {
  return m_Controller && m_Controller->FindState(state);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  Enter(state, normalizedTime, 0.0f);
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration,
                         float normalizedTimeOffset) {
  Enter(state, normalizedTimeOffset, std::max(normalizedTransitionDuration, 0.0f));
}

bool Animator::Enter(std::string_view name, float normalizedTime, float fade) {
  const AnimatorState* state = m_Controller ? m_Controller->FindState(name) : nullptr;
  // An unknown name leaves the current state and any running fade untouched.
  if (!state) {
    Log::Warning(GetGameObject().Path() + ": the animator has no state \"" + std::string(name) +
                 "\"");
    return false;
  }
  // Only one outgoing state is kept: a cross-fade started during another drops the older one.
  // Without a fade nothing is kept, and the new pose applies in full.
  m_Previous = fade > 0.0f ? std::move(m_Current) : Playing{};
  m_Current = {};
  m_Current.state = state;
  m_Current.time = normalizedTime * Length(state);
  Bind(m_Current);
  // The fade is a fraction of the new state's length: 0.25 of a 2 second clip fades for 0.5
  // seconds.
  m_Fade = fade * Length(state);
  m_FadeElapsed = 0.0f;
  Evaluate();
  return true;
}

void Animator::Bind(Playing& playing) {
  playing.targets.clear();
  if (!playing.state || !playing.state->clip) return;
  for (const CurveBinding& binding : playing.state->clip->curves) {
    GameObject* target =
        binding.path.empty() ? &GetGameObject() : GetGameObject().FindChild(binding.path);
    // An object that was not found still gets an entry, because Evaluate pairs targets and curves
    // by index.
    playing.targets.emplace_back(target);
  }
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
  if (!m_Current.state) return {};
  const float length = Length(m_Current.state);
  const bool loop = m_Current.state->clip && m_Current.state->clip->loop;
  return {m_Current.state->name, m_Current.time / length,
          m_Current.state->clip ? m_Current.state->clip->length : 0.0f, loop};
}

void Animator::Advance(float scaledDelta, float unscaledDelta) {
  if (!m_Current.state) return;
  const float dt =
      (m_UpdateMode == UpdateMode::UnscaledTime ? unscaledDelta : scaledDelta) * m_Speed;
  // A zero speed or delta freezes the pose, the fade and the events alike; a negative speed does
  // not play backwards.
  if (dt <= 0.0f) return;
  const float from = m_Current.time;
  m_Current.time += dt * m_Current.state->speed;
  if (m_Previous.state) {
    m_Previous.time += dt * m_Previous.state->speed;
    m_FadeElapsed += dt;
    if (m_FadeElapsed >= m_Fade) m_Previous = {};
  }
  // Hold on to the state: an event handler may play another one.
  const Playing* playing = &m_Current;
  const AnimatorState* state = m_Current.state;
  Evaluate();
  if (playing->state == state) FireEvents(*playing, from, m_Current.time);
}

void Animator::Evaluate() {
  const auto poseOf = [](const Playing& p, std::size_t i) {
    const AnimationClip& clip = *p.state->clip;
    const float length = Length(p.state);
    // A looping clip wraps (2.5 s in a 1 s clip samples 0.5 s), while any other stays on its last
    // moment.
    const float t = clip.loop ? std::fmod(p.time, length) : std::min(p.time, clip.length);
    return clip.curves[i].curve.Evaluate(t);
  };
  if (!m_Current.state || !m_Current.state->clip) return;
  const AnimationClip& clip = *m_Current.state->clip;
  // The weight belongs to the incoming state: 0 as the fade starts, 1 once it is over or when
  // there is none.
  const float weight =
      m_Previous.state && m_Fade > 0.0f ? std::clamp(m_FadeElapsed / m_Fade, 0.0f, 1.0f) : 1.0f;
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    GameObject* target = m_Current.targets[i].Get();
    if (!target) continue;
    float value = poseOf(m_Current, i);
    if (weight < 1.0f && m_Previous.state->clip) {
      // Blend with the outgoing state where it drives the same property of the same object.
      const auto& previous = m_Previous.state->clip->curves;
      for (std::size_t k = 0; k < previous.size(); ++k) {
        if (previous[k].property == clip.curves[i].property &&
            m_Previous.targets[k] == m_Current.targets[i]) {
          // With an outgoing value of 10, an incoming 20 and a weight of 0.25, this gives 12.5. A
          // curve without a counterpart is written at full strength from the start.
          value = poseOf(m_Previous, k) + (value - poseOf(m_Previous, k)) * weight;
          break;
        }
      }
    }
    WriteAnimatedProperty(*target, clip.curves[i].property, value);
  }
}

void Animator::FireEvents(const Playing& playing, float from, float to) {
  if (!playing.state->clip || playing.state->clip->events.empty()) return;
  const AnimationClip& clip = *playing.state->clip;
  const float length = Length(playing.state);
  const AnimatorState* state = playing.state;
  // Each pass of the clip between the two times, so a long frame over a loop fires them all.
  const float firstPass = std::floor(from / length);
  const float lastPass = clip.loop ? std::floor(to / length) : 0.0f;
  // A looping 1 s clip stepped from 0.8 to 2.3 visits passes 0, 1 and 2, so an event at 0.9 fires
  // twice, at 0.9 and 1.9. A clip that does not loop has pass 0 only, so its events are not
  // repeated once its time has gone past them.
  for (float pass = clip.loop ? firstPass : 0.0f; pass <= lastPass; pass += 1.0f) {
    for (const AnimationEvent& event : clip.events) {
      const float at = pass * length + event.time;
      // The range excludes its start so that an event on a frame boundary fires once; this
      // exception lets an event at time 0 fire on the first step.
      const bool isFirstMoment = from == 0.0f && at == 0.0f;
      if ((at > from || isFirstMoment) && at <= to) {
        Send(event);
        if (m_Current.state != state) return;  // a handler changed the state
      }
    }
  }
}

void Animator::Send(const AnimationEvent& event) {
  m_OnEvent.Invoke(event);
  for (AnimationEventReceiver* receiver : ComponentsWith<AnimationEventReceiver>(GetGameObject())) {
    receiver->OnAnimationEvent(event);
  }
}

void Animator::OnEnable() {
  if (Presentation::HasCurrent()) Presentation::Current().Register(*this);
}

void Animator::OnDisable() {
  if (Presentation::HasCurrent()) Presentation::Current().Unregister(*this);
}

}  // namespace engine
