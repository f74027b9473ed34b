#pragma once

// Only the physics module's .cpp files include this.

#include <functional>

#include "engine/physics/placed_shape.h"
#include "engine/physics/queries.h"

namespace engine {

/// Knows where every live collider is, and reports trigger contacts once a frame. It looks at a collider's
/// pose only after that has changed. Results follow the order in which colliders became live, never the
/// layout of the search tree.
class CollisionWorld {
 public:
  struct Entry {
    Collider* collider = nullptr;
    /// Counts up, and is new each time a collider becomes live.
    uint64_t serial = 0;
    PlacedShape shape;
    btDbvtNode* leaf = nullptr;
    Ref<RigidBody> body;
    bool isController = false;
    bool stale = false;
    bool bodyKnown = false;
    /// Where the last trigger pass saw it; nothing before its first.
    std::optional<btVector3> settledAt;
    bool unsettled = false;
  };

  struct Hit : Approach {
    Contact ToContact() const { return {collider, ToVector(point), ToVector(normal)}; }

    Collider* collider = nullptr;
  };

  using Filter = std::function<bool(const Entry&)>;

  static CollisionWorld& Get();
  static PlacedShape Place(const Collider& collider);

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void NoteChange(Collider& collider);
  /// A rigid body at or above it came or went.
  void NoteBodyChange(Collider& collider);

  /// The accepted colliders whose boxes reach into `region`. The list lasts until the next search.
  const std::vector<Entry*>& Search(const btDbvtVolume& region, const Filter& accept);
  std::optional<Hit> FirstHit(const PlacedShape& convex, const btVector3& motion, double skin,
                              const Filter& accept);
  /// The accepted colliders within `reach` of `convex`.
  std::vector<Hit> Touching(const PlacedShape& convex, double reach, const Filter& accept);

 private:
  /// Two serials, the lower first.
  using Pair = std::pair<uint64_t, uint64_t>;
  struct Entering {
    double fraction;
    Pair pair;
    int trigger, other;
  };

  CollisionWorld();
  void Refresh();
  void Refresh(int index);
  int IndexOf(const Entry& entry) const { return static_cast<int>(&entry - entries.data()); }
  void ReportTriggers();
  void FindContacts(const Entry& mover, std::vector<Pair>& inside, std::vector<Entering>& entering);
  void Settle();
  void Deliver(const Entering& contact);

  std::vector<Entry> entries;
  std::vector<int> freeEntries, staleEntries, unsettledEntries, movers;
  uint64_t lastSerial = 0;
  btDbvt tree;
  std::vector<Entry*> found;
  /// Sorted.
  std::vector<Pair> overlapping;
};

/// Calls every component of `object` for as long as that stays active, whatever the earlier ones do.
void TellComponents(Ref<SceneObject> object, std::string_view event,
                    const std::function<void(Component&)>& call);

}  // namespace engine
