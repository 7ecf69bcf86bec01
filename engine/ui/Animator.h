#pragma once
// Plays an animation controller on its object: one state at a time (with a cross-fade from the
// previous one), its clip's curves written to the bound properties each frame, its events sent
// to the object's components. The current state's normalised time is its playing time over the
// clip's length and is not clamped: it passes 1 when a clip has played once (a clip that does
// not loop holds its last pose) and counts the loops of one that does. Time runs scaled or
// unscaled (the update mode) times the animator's and the state's speed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  bool loop = false;
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Components on the animator's object that want the clips' events.
class AnimationEventReceiver {
public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Components that accept animated values of their own (an animated counter, say).
class AnimatedPropertyReceiver {
public:
  virtual ~AnimatedPropertyReceiver() = default;
  // True when the property is one of this component's.
  virtual bool SetAnimatedProperty(std::string_view property, float value) = 0;
};

class Animator final : public Component {
public:
  enum class UpdateMode { Normal, UnscaledTime };

  // A controller of its own (a fresh playing state); the default state starts.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // By asset name; false (and a log line) when there is no such controller.
  bool SetController(std::string_view assetName);
  const AnimatorController* Controller() const { return m_Controller.get(); }
  bool HasState(std::string_view state) const;

  // Jumps to a state at a normalised time.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Fades from the current pose into a state over a fraction of the new state's length.
  void CrossFade(std::string_view state, float normalizedTransitionDuration,
                 float normalizedTimeOffset = 0.0f);

  AnimatorStateInfo CurrentStateInfo() const;
  bool IsInTransition() const { return m_Fade > 0.0f && m_FadeElapsed < m_Fade; }
  float Speed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = speed; }
  UpdateMode GetUpdateMode() const { return m_UpdateMode; }
  void SetUpdateMode(UpdateMode mode) { m_UpdateMode = mode; }

  UiEvent<const AnimationEvent&>& OnEvent() { return m_OnEvent; }

  // The animation step of a frame (the presentation calls it for every live animator).
  void Advance(float scaledDelta, float unscaledDelta);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  struct Playing {
    const AnimatorState* state = nullptr;
    float time = 0.0f;                     // seconds of clip time
    std::vector<Ref<GameObject>> targets;  // one per curve binding, resolved at the start
  };
  bool Enter(std::string_view state, float normalizedTime, float fade);
  void Bind(Playing& playing);
  void Evaluate();
  void FireEvents(const Playing& playing, float from, float to);
  void Send(const AnimationEvent& event);
  static float Length(const AnimatorState* state);

  std::shared_ptr<const AnimatorController> m_Controller;
  Playing m_Current;
  Playing m_Previous;  // the state being faded out
  float m_Fade = 0.0f;
  float m_FadeElapsed = 0.0f;
  float m_Speed = 1.0f;
  UpdateMode m_UpdateMode = UpdateMode::Normal;
  UiEvent<const AnimationEvent&> m_OnEvent;
};

}  // namespace engine
