/*
 * Builds tweens for UI and scene objects and hands them to the current presentation's runner. Each
 * public function picks a read and a write function for one property, RunProperty wraps them in a
 * PropertyTween, and Run applies the options and starts it. TweenValue takes the same last step
 * with a ValueTween, which passes its number to a callback instead of writing a property. The
 * tweens hold weak references, so a running tween doesn't keep its target alive.
 */
#include "engine/ui/UiTweens.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {
namespace {

// One tween class for every property: how to read the start value and how to write a value
// are the only differences.
template <class Target, class Value>
class PropertyTween final : public Tween {
public:
  using Read = Value (*)(Target&);
  using Write = void (*)(Target&, const Value&);

  // The key is worked out here, while the target surely exists, because TargetKey may be asked for
  // after the target is gone.
  PropertyTween(Target& target, Value to, Read read, Write write)
      : m_Target(&target),
        m_Key(TweenKeyOf(target.GetGameObject())),
        m_To(to),
        m_Read(read),
        m_Write(write) {}

  std::uint64_t TargetKey() const override { return m_Key; }
  bool IsTargetAlive() const override { return m_Target.IsAlive(); }
  // Reads the start value now rather than in the constructor, so changes made to the property
  // between creation and this call are taken into account.
  void Begin() override {
    if (Target* target = m_Target.Get()) m_From = m_Read(*target);
  }
  void Update(float t) override {
    if (Target* target = m_Target.Get()) m_Write(*target, Lerp(m_From, m_To, t));
  }

private:
  static Value Lerp(const Value& a, const Value& b, float t) {
    if constexpr (std::is_same_v<Value, float>) {
      // Values of t outside 0 to 1 are not clamped, so an ease that overshoots carries through:
      // from 0 to 10, t = 1.1 writes 11.
      return a + (b - a) * t;
    } else {
      return Value::Lerp(a, b, t);
    }
  }
  Ref<Target> m_Target;
  std::uint64_t m_Key;
  Value m_From{};
  Value m_To;
  Read m_Read;
  Write m_Write;
};

class ValueTween final : public Tween {
public:
  // The const_cast only serves to build the weak reference, which is used for nothing but the
  // liveness test. `apply` must hold a function, since Update calls it without checking and an
  // empty std::function throws.
  ValueTween(const GameObject& owner, float from, float to, std::function<void(float)> apply)
      : m_Owner(const_cast<GameObject*>(&owner)),
        m_Key(TweenKeyOf(owner)),
        m_From(from),
        m_To(to),
        m_Apply(std::move(apply)) {}
  std::uint64_t TargetKey() const override { return m_Key; }
  bool IsTargetAlive() const override { return m_Owner.IsAlive(); }
  void Update(float t) override { m_Apply(m_From + (m_To - m_From) * t); }

private:
  Ref<GameObject> m_Owner;
  std::uint64_t m_Key;
  float m_From;
  float m_To;
  std::function<void(float)> m_Apply;
};

// Takes over the tween and passes it on to the runner. The options are read only during this call,
// so a temporary will do.
TweenHandle Run(std::unique_ptr<Tween> tween, const TweenOptions& options) {
  tween->SetDuration(options.duration)
      .SetEase(options.ease)
      .SetDelay(options.delay)
      .SetLoops(options.loops, options.loopType)
      .SetIgnoreTimeScale(options.ignoreTimeScale)
      .OnComplete(options.onComplete);
  return Presentation::Current().GetTweens().Start(std::move(tween));
}

template <class Target, class Value>
TweenHandle RunProperty(Target& target, Value to, Value (*read)(Target&),
                        void (*write)(Target&, const Value&), const TweenOptions& options) {
  // Read and write are plain function pointers, so lambdas passed in must not capture anything.
  // Callers name both template arguments because a lambda is not converted to a pointer while they
  // are being deduced.
  return Run(std::make_unique<PropertyTween<Target, Value>>(target, to, read, write), options);
}

// Must choose the same property as WritePosition; otherwise a tween would start from a local
// position and write an anchored one, making the element jump on its first step.
Vector3 ReadPosition(Transform& t) {
  if (auto* rect = dynamic_cast<RectTransform*>(&t)) return rect->AnchoredPosition3D();
  return t.LocalPosition();
}
void WritePosition(Transform& t, const Vector3& v) {
  if (auto* rect = dynamic_cast<RectTransform*>(&t)) {
    rect->SetAnchoredPosition3D(v);
  } else {
    t.SetLocalPosition(v);
  }
}

}  // namespace

std::uint64_t TweenKeyOf(const GameObject& object) { return KeyOf(object); }

TweenHandle TweenPosition(Transform& target, Vector3 to, const TweenOptions& options) {
  return RunProperty<Transform, Vector3>(target, to, &ReadPosition, &WritePosition, options);
}

TweenHandle TweenScale(Transform& target, Vector3 to, const TweenOptions& options) {
  return RunProperty<Transform, Vector3>(
      target, to, [](Transform& t) { return t.LocalScale(); },
      [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }, options);
}

// Interpolates the three angles as plain numbers, not along the shortest turn: from 350 to 10
// degrees the halfway value is 180.
TweenHandle TweenRotation(Transform& target, Vector3 to, const TweenOptions& options) {
  return RunProperty<Transform, Vector3>(
      target, to, [](Transform& t) { return t.LocalEulerAngles(); },
      [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); }, options);
}

TweenHandle TweenColor(Graphic& target, Color to, const TweenOptions& options) {
  return RunProperty<Graphic, Color>(
      target, to, [](Graphic& g) { return g.GetColor(); },
      [](Graphic& g, const Color& c) { g.SetColor(c); }, options);
}

// Each write fetches the current colour and replaces its alpha alone, so red, green and blue may
// change meanwhile. TweenColor writes all four channels, so running both on one graphic makes them
// compete for the alpha.
TweenHandle TweenAlpha(Graphic& target, float to, const TweenOptions& options) {
  return RunProperty<Graphic, float>(
      target, to, [](Graphic& g) { return g.GetColor().a; },
      [](Graphic& g, const float& a) { g.SetColor(g.GetColor().WithAlpha(a)); }, options);
}

TweenHandle TweenAlpha(CanvasGroup& target, float to, const TweenOptions& options) {
  return RunProperty<CanvasGroup, float>(
      target, to, [](CanvasGroup& g) { return g.Alpha(); },
      [](CanvasGroup& g, const float& a) { g.SetAlpha(a); }, options);
}

TweenHandle TweenValue(const GameObject& owner, float from, float to,
                       std::function<void(float)> apply, const TweenOptions& options) {
  return Run(std::make_unique<ValueTween>(owner, from, to, std::move(apply)), options);
}

}  // namespace engine
