#pragma once
// Where an object is: position, rotation (Euler degrees) and scale relative to its parent's
// transform, and the world values derived from the chain of parents. A flat UI turns only about
// z; x and y rotations are kept as set (animations write them) and do not change drawing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Affine2D.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform : public Component {
public:
  // The transform of an object, or null when it has none.
  static Transform* Of(const GameObject& object) { return object.GetComponent<Transform>(); }
  Transform* ParentTransform() const;

  virtual Vector3 LocalPosition() const { return m_LocalPosition; }
  virtual void SetLocalPosition(const Vector3& position) { m_LocalPosition = position; }
  const Vector3& LocalEulerAngles() const { return m_LocalEuler; }
  void SetLocalEulerAngles(const Vector3& degrees) { m_LocalEuler = degrees; }
  const Vector3& LocalScale() const { return m_LocalScale; }
  void SetLocalScale(const Vector3& scale) { m_LocalScale = scale; }

  // World position (the parent chain applied to the local position).
  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  // World rotation: the local angles summed along the parent chain.
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& world);

  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;

private:
  Vector3 m_LocalPosition;
  Vector3 m_LocalEuler;
  Vector3 m_LocalScale = Vector3::One();
};

}  // namespace engine
