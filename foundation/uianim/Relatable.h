#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/ui/Transform.h"

namespace Sorvane::Coffee::Transition {

// A component that forms a tree of its own kind T following the object hierarchy: each one
// registers with the nearest T on an ancestor object (or, ignoring the hierarchy, with a fixed
// parent), so a T can reach the T's nested below it in the order they came there.
//
// The engine has no parent-changed notice, so the tree is checked against the hierarchy when
// the component is enabled and at each late step: a move re-registers it with the nearest T
// above its new place. A parent that would close a loop (possible only through fixed parents)
// is refused with a log. Main thread only.
template <class T>
class Relatable : public engine::Component {
public:
  T* Parent() const { return m_RuntimeParent.Get(); }
  // The live children, in order of registration.
  const std::vector<engine::Ref<T>>& Children() const {
    PurgeChildren();
    return m_Children;
  }
  engine::Transform* CachedTransform() {
    if (!m_CachedTransform) {
      m_CachedTransform = GetGameObject().template GetComponent<engine::Transform>();
    }
    return m_CachedTransform.Get();
  }

  bool IgnoreHierarchy() const { return m_IgnoreHierarchy; }
  void SetIgnoreHierarchy(bool value) {
    if (m_IgnoreHierarchy == value) {
      return;
    }
    m_IgnoreHierarchy = value;
    ResolveParent();
  }

  void SetParent(T* newParent) {
    T* self = static_cast<T*>(this);
    T* old = m_RuntimeParent.Get();
    if (newParent != old && newParent != self) {
      if (IsBelowSelf(newParent)) {
        engine::Log::Error(GetGameObject().Path() + ": " + newParent->GetGameObject().Path() +
                           " cannot be its transition parent (it is nested below it)");
        return;
      }
      if (old) {
        std::erase(old->m_Children, engine::Ref<T>(self));
        old->PurgeChildren();
      }
      m_RuntimeParent = newParent;
    }
    if (T* parent = m_RuntimeParent.Get();
        parent && std::find(parent->m_Children.begin(), parent->m_Children.end(),
                            engine::Ref<T>(self)) == parent->m_Children.end()) {
      parent->m_Children.emplace_back(self);
    }
  }

  // The parent to keep while the hierarchy is ignored (a scene setting).
  engine::Ref<T> m_PermanentParent;

protected:
  void Awake() override { ResolveParent(); }
  void OnDestroy() override { SetParent(nullptr); }
  void OnEnable() override { FollowHierarchy(); }
  void LateUpdate() override { FollowHierarchy(); }
  virtual void OnTransformParentChanged() { ResolveParent(); }

private:
  friend T;

  T* NearestAncestor() const {
    engine::GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponentInParent<T>() : nullptr;
  }
  void ResolveParent() {
    if (m_IgnoreHierarchy) {
      SetParent(m_PermanentParent.Get());
      return;
    }
    m_PermanentParent = nullptr;
    SetParent(NearestAncestor());
  }
  void FollowHierarchy() {
    if (!m_IgnoreHierarchy && NearestAncestor() != m_RuntimeParent.Get()) {
      OnTransformParentChanged();
    }
  }
  bool IsBelowSelf(const T* candidate) const {
    for (const T* at = candidate; at != nullptr; at = at->Parent()) {
      if (at == this) {
        return true;
      }
    }
    return false;
  }
  void PurgeChildren() const {
    std::erase_if(m_Children,
                  [](const engine::Ref<T>& child) { return !child || child->IsDestroying(); });
  }

  engine::Ref<T> m_RuntimeParent;
  mutable std::vector<engine::Ref<T>> m_Children;
  engine::Ref<engine::Transform> m_CachedTransform;
  bool m_IgnoreHierarchy = false;
};

}  // namespace Sorvane::Coffee::Transition
