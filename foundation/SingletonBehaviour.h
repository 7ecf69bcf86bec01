#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "foundation/util/TypeName.h"

// The base of the scene managers: one static way in, T::Instance(), to the one live manager of
// type T, and removal of any second copy when it is created. It never creates a manager: each
// manager's object is placed in a scene (the persistent ones in "Main"). A lookup that finds no
// live manager writes "<namespace>.<Type> がありません。" to the error log, at every such call.
// Main thread only.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
  // The live manager, or null. The scene search runs only when the cached one is gone; an
  // inactive manager is not found.
  static T* Instance() {
    engine::Ref<T>& instance = Cache();
    if (T* cached = instance.Get(); cached != nullptr && !cached->IsDestroying()) {
      return cached;
    }
    T* found = engine::Engine::Current().GetWorld().template FindObjectOfType<T>();
    instance = found;
    if (found == nullptr) {
      engine::Log::Error(std::string(TypeName<T>()) + " がありません。");
    }
    return found;
  }

protected:
  // True for a manager that survives scene changes.
  virtual bool DontDestroy() const = 0;
  // The manager's own creation hook, run once on the surviving object.
  virtual void OnCreate() = 0;

  // The creation hook: a second copy destroys its whole object before any of its code runs.
  void Awake() final {
    if (Instance() != this) {
      GetGameObject().Destroy();
      return;
    }
    if (DontDestroy()) {
      GetGameObject().KeepAcrossScenes();
    }
    OnCreate();
  }

private:
  static engine::Ref<T>& Cache() {
    static engine::Ref<T> instance;
    return instance;
  }
};
