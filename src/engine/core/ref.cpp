/*
 * Keeps one table of slots, each with the entity that holds it and a generation that Expire
 * raises, so that an old Id no longer matches. Free slots form a list through nextFree.
 */
#include "engine/core/ref.h"

#include <stdexcept>
#include <vector>

#include "engine/core/type.h"

namespace engine {

namespace {
uint32_t firstFreeSlot = 0;
}

Entity::Slot Entity::noSlot{};
Entity::Slot* Entity::slots = &noSlot;

Entity::Entity() {
  // Never freed: static entities expire after main has returned.
  static auto& table = *new std::vector<Slot>{noSlot};
  // Slot 0 stays empty for default Ids, so 0 can mark the end of the free list. The table may move
  // as it grows, hence the new data pointer.
  if (firstFreeSlot == 0) {
    firstFreeSlot = static_cast<uint32_t>(table.size());
    table.push_back({nullptr, 1, 0});
    slots = table.data();
  }
  Slot& slot = slots[firstFreeSlot];
  id = {firstFreeSlot, slot.generation};
  slot.entity = this;
  firstFreeSlot = slot.nextFree;
}

Entity::~Entity() { Expire(); }

void Entity::Expire() {
  if (!IsAlive()) return;
  slots[id.slot] = {nullptr, id.generation + 1, firstFreeSlot};
  firstFreeSlot = id.slot;
}

void ThrowNone(const std::type_info& pointerType) {
  std::string name = PlainName(pointerType);
  name.pop_back();
  throw std::runtime_error("used a reference to a " + name + " that is none");
}

}  // namespace engine
