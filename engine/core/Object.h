#pragma once
// Object: what game objects and components share: a generational id and deferred destruction.

#include "engine/tasks/CancellationToken.h"

#include <cstdint>
#include <memory>

namespace engine {

class World;

// Names one object for as long as it lives. The slot index is reused after the object is gone,
// the generation is not, so an old id never names a newer object.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: names nothing
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// Base of GameObject and Component. Objects are created and freed by their World only.
// Destroy marks the object and frees it at the end of the frame (a second Destroy is skipped);
// until then it stays usable and its Ref<T> handles stay valid. Main thread only.
class Object {
public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return m_Id; }
  // Destroy was asked for; the object goes at the end of this frame.
  bool IsDestroying() const { return m_IsDestroying; }
  void Destroy();
  // A token cancelled when this object is destroyed, so that a wait bound to it ends.
  CancellationToken DestroyToken();

  World& GetWorld() const { return *m_World; }

  // The live object an id names, or null (used by Ref<T>).
  static Object* Resolve(ObjectId id);

protected:
  Object();

private:
  friend class World;
  friend class GameObject;
  World* m_World = nullptr;  // set when the World adopts the object
  ObjectId m_Id;
  bool m_IsDestroying = false;
  std::unique_ptr<CancellationSource> m_DestroySource;  // made on first DestroyToken()
};

}  // namespace engine
