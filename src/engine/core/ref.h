#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

/// Anything that a Ref can observe: scene objects, components, and plain classes that hand themselves to
/// callbacks which may outlive them.
class Entity {
 public:
  /// Never reused, so it also serves as a map key or a lease.
  struct Id {
    auto operator<=>(const Id&) const = default;

    uint32_t slot = 0;
    uint32_t generation = 0;
  };

  Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity();

  Id GetId() const { return id; }
  bool IsAlive() const { return Lookup(id) != nullptr; }
  static Entity* Lookup(Id id) {
    return slots[id.slot].generation == id.generation ? slots[id.slot].entity : nullptr;
  }

 protected:
  /// From here on every Ref to this reads as none, although the memory may last longer.
  void Expire();

 private:
  struct Slot {
    Entity* entity;
    uint32_t generation;
    uint32_t nextFree;
  };

  static Slot noSlot;
  static Slot* slots;
  Id id;
};

[[noreturn]] void ThrowNone(const std::type_info& pointerType);

/// A checked reference: it reads as none once its target is destroyed, and dereferencing none throws.
/// T may be incomplete, and may be an interface that the entity implements: `Ref<IPayData> pay = this;`.
template <class T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(U* entity)
      : target(entity), id(entity ? entity->GetId() : Entity::Id{}) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(U& entity) : Ref(&entity) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
      : target(other.Get()), id(other.GetId()) {}

  T* Get() const { return Entity::Lookup(id) ? target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T& operator*() const {
    if (!*this) ThrowNone(typeid(T*));
    return *target;
  }
  T* operator->() const { return &**this; }
  Entity::Id GetId() const { return id; }

  /// None when the target is not a U.
  template <class U>
  Ref<U> As() const {
    Ref<U> result;
    result.target = dynamic_cast<U*>(Entity::Lookup(id));
    if (result.target) result.id = id;
    return result;
  }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }

 private:
  template <class U>
  friend class Ref;

  T* target = nullptr;
  Entity::Id id;
};

}  // namespace engine
