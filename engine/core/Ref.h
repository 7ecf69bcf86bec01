#pragma once
// Ref<T>: a weak handle to an engine object.

#include "engine/core/Object.h"

#include <cassert>
#include <type_traits>

namespace engine {

// A handle that reads as empty once its object has been destroyed. Game code keeps these across
// waits and frames, never raw pointers; Get() checks the object's generation at each use.
// Main thread only.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null handle reads naturally
  Ref(T* object) : m_Id(object ? object->Id() : ObjectId{}) {}  // NOLINT: implicit by design
  Ref(T& object) : m_Id(object.Id()) {}                         // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_Id(other.Id()) {}  // NOLINT

  // The object, or null once it has been destroyed.
  T* Get() const {
    Object* object = Object::Resolve(m_Id);
    return object ? static_cast<T*>(object) : nullptr;
  }
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  // Dereferencing a dead handle is a programming error: test it first.
  T* operator->() const {
    T* object = Get();
    assert(object && "Ref used after its object was destroyed");
    return object;
  }
  T& operator*() const { return *operator->(); }

  ObjectId Id() const { return m_Id; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.m_Id == b.m_Id; }

private:
  ObjectId m_Id;
};

}  // namespace engine
