/*
 * Derives world values by walking up the parents on each call; nothing is cached, so a change to a
 * parent shows at the next read. The world setters take out the parent's share and store a local
 * value.
 */
#include "engine/ui/Transform.h"

namespace engine {

Transform* Transform::ParentTransform() const {
  // Objects without a transform are passed over, so the nearest ancestor that has one counts as
  // the parent.
  for (GameObject* parent = GetGameObject().Parent(); parent; parent = parent->Parent()) {
    if (Transform* t = Of(*parent)) return t;
  }
  return nullptr;
}

Affine2D Transform::LocalMatrix() const {
  return Affine2D::FromTRS(LocalPosition().XY(), m_LocalEuler.z, m_LocalScale.XY());
}

Affine2D Transform::WorldMatrix() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  const Vector3 local = LocalPosition();
  if (!parent) return local;
  // The matrix covers x and y only, so z is summed along the chain separately.
  return Vector3(parent->WorldMatrix().Apply(local.XY()), parent->Position().z + local.z);
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* parent = ParentTransform();
  if (!parent) {
    SetLocalPosition(world);
    return;
  }
  const Affine2D inverse = parent->WorldMatrix().Inverse();
  SetLocalPosition(Vector3(inverse.Apply(world.XY()), world.z - parent->Position().z));
}

Vector3 Transform::EulerAngles() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->EulerAngles() + m_LocalEuler : m_LocalEuler;
}

void Transform::SetEulerAngles(const Vector3& world) {
  const Transform* parent = ParentTransform();
  // A world angle of 90 under a parent at 30 is stored as 60.
  m_LocalEuler = parent ? world - parent->EulerAngles() : world;
}

}  // namespace engine
