#include "engine/core/Object.h"

#include "engine/core/World.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

// The handle table behind ObjectId and Ref<T>: the static holder of live objects. Slots are
// reused through a free list; a slot's generation grows each time its object goes, so old ids
// resolve to nothing. Main thread only.
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<ObjectSlot> slots;
  std::vector<std::uint32_t> freeSlots;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& table = Table();
  std::uint32_t index = 0;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].object = this;
  m_Id = ObjectId{index, table.slots[index].generation};
}

Object::~Object() {
  ObjectTable& table = Table();
  ObjectSlot& slot = table.slots[m_Id.index];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // 0 names nothing
  table.freeSlots.push_back(m_Id.index);
  if (m_DestroySource) m_DestroySource->Cancel();
}

Object* Object::Resolve(ObjectId id) {
  if (id.generation == 0) return nullptr;
  const ObjectTable& table = Table();
  if (id.index >= table.slots.size()) return nullptr;
  const ObjectSlot& slot = table.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

void Object::Destroy() {
  assert(m_World && "object not adopted by a world");
  m_World->Destroy(*this);
}

CancellationToken Object::DestroyToken() {
  if (!m_DestroySource) m_DestroySource = std::make_unique<CancellationSource>();
  return m_DestroySource->Token();
}

}  // namespace engine
