/*
 * Keeps an entry for each live collider in a bounding box tree, answers searches and sweeps from
 * it, and finds the trigger contacts of each frame. Changes only mark an entry as stale; Refresh
 * places it again before the next search or trigger pass. Lists and tree leaves refer to entries
 * by index, and an index is used again after its collider goes, so a serial tells one stay in the
 * world from the next. The trigger pass finishes its own bookkeeping before it calls a handler,
 * since handlers may change the world.
 */
#include "engine/physics/collision_world.h"

#include <algorithm>

#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

using Entry = CollisionWorld::Entry;

/// A leaf is this much larger than its collider, so that spinning and bobbing leave the tree alone.
constexpr double kLeafMargin = 2;
/// Contacts are swept to just short of touching, where two boxes still have a direction between them.
constexpr double kTouching = 1e-4;

// A mesh is left out because Nearest and Sweep need a convex shape as their first argument.
bool IsMover(const Entry& entry) { return entry.isController || (entry.body && !entry.shape.mesh); }

/// The way that it came since the last trigger pass; nothing after a jump.
std::optional<btVector3> TravelOf(const Entry& entry) {
  if (!entry.settledAt) return std::nullopt;
  const btVector3 travel = entry.shape.Center() - *entry.settledAt;
  return travel.length() <= Collider::kTeleportDistance ? std::optional(travel) : std::nullopt;
}

// Reaches from the present place back to the settled one. Without a known way it is just the box
// where the shape stands.
btDbvtVolume TrailOf(const Entry& entry) {
  return entry.shape.SweptVolume(-TravelOf(entry).value_or(btVector3(0, 0, 0)), 0);
}

bool CanTrigger(const Entry& a, const Entry& b) {
  const Collider &first = *a.collider, &second = *b.collider;
  // `a.body` is tested first, so two colliders without a body do not count as sharing one.
  if (&first.Object() == &second.Object() || (a.body && a.body == b.body)) return false;
  if (first.IsTrigger() && second.IsTrigger()) return !first.solidsOnly && !second.solidsOnly;
  return first.IsTrigger() || second.IsTrigger();
}

/// When, as a fraction of the frame, the two met on their ways.
std::optional<double> MeetingTime(const Entry& mover, const Entry& other) {
  const std::optional<btVector3> own = TravelOf(mover), others = TravelOf(other);
  if (!own || !others) return std::nullopt;
  PlacedShape before = mover.shape;
  // Both ways are folded into one, seen from where `other` stands now. If the mover went from 0 to
  // 4 and the other from 10 to 5, the sweep starts at 4 - 5 - 4 = -5 and runs 9 towards 5: a
  // distance of 10 at first and 1 at the end, as it really was. Turns within the frame are not
  // followed.
  before.Shift(*others - *own);
  const std::optional<Approach> met = Sweep(before, *own - *others, other.shape, kTouching);
  return met ? std::optional(met->fraction) : std::nullopt;
}

}  // namespace

CollisionWorld& CollisionWorld::Get() {
  // Never freed: colliders may be switched off after main has returned.
  static CollisionWorld& world = *new CollisionWorld;
  return world;
}

CollisionWorld::CollisionWorld() {
  AddFrameHook(Phase::Physics, [] { Get().ReportTriggers(); });
}

PlacedShape CollisionWorld::Place(const Collider& collider) {
  const SceneObject& object = collider.Object();
  const Quaternion turn = object.Rotation().Normalized();
  const Vector3 scale = object.WorldScale();
  PlacedShape shape;
  shape.pose = btTransform(btQuaternion(turn.x, turn.y, turn.z, turn.w), ToBullet(object.ExactPosition()));
  // The pose has to be set first, as its basis turns the offset. A centre of (1, 0, 0) at scale 2
  // on an object turned 90 degrees about z lies at (0, 2, 0) from the object.
  shape.Shift(shape.pose.getBasis() * ToBullet(Scale(collider.center, scale)));
  collider.Form(shape, scale);
  return shape;
}

void CollisionWorld::Add(Collider& collider) {
  // Growing `entries` may move them all, so pointers from an earlier Search do not outlast an Add,
  // while indexes do.
  if (freeEntries.empty()) {
    freeEntries.push_back(static_cast<int>(entries.size()));
    entries.emplace_back();
  }
  collider.entry = freeEntries.back();
  freeEntries.pop_back();
  Entry& entry = entries[collider.entry];
  entry.collider = &collider;
  entry.serial = ++lastSerial;
  entry.isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
  // The entry has no leaf and no known body until the Refresh that this asks for.
  NoteChange(collider);
}

void CollisionWorld::Remove(Collider& collider) {
  if (collider.entry < 0) return;
  const int index = std::exchange(collider.entry, -1);
  if (entries[index].leaf) tree.remove(entries[index].leaf);
  // This also clears the `stale` and `unsettled` flags, so an index still waiting in those lists
  // is passed over, or handled just once if a new collider has taken it.
  entries[index] = {};
  std::erase(movers, index);
  freeEntries.push_back(index);
}

void CollisionWorld::NoteChange(Collider& collider) {
  // The flag keeps a collider that moves many times between two refreshes from being queued each
  // time.
  if (collider.entry < 0 || std::exchange(entries[collider.entry].stale, true)) return;
  staleEntries.push_back(collider.entry);
}

void CollisionWorld::NoteBodyChange(Collider& collider) {
  // Makes the next Refresh look for the body again; a plain move skips that climb through the
  // parents.
  if (collider.entry >= 0) entries[collider.entry].bodyKnown = false;
  NoteChange(collider);
}

void CollisionWorld::Refresh() {
  while (!staleEntries.empty()) {
    const int index = staleEntries.back();
    staleEntries.pop_back();
    if (std::exchange(entries[index].stale, false)) Refresh(index);
  }
}

void CollisionWorld::Refresh(int index) {
  Entry& entry = entries[index];
  PlacedShape shape = Place(*entry.collider);
  // One bad pose must not poison the whole tree: the collider stays where it was.
  if (!IsFinite(ToVector(shape.Volume().Lengths()))) return;
  entry.shape = std::move(shape);

  // The leaf covers the way travelled too, so that a mover's search finds a collider which has
  // already gone past it.
  btDbvtVolume trail = TrailOf(entry);
  if (entry.leaf) {
    // Does nothing while the trail still fits in the old leaf. Leaves may therefore be loose, and
    // a search yields candidates that still need an exact test.
    tree.update(entry.leaf, trail, kLeafMargin);
  } else {
    entry.leaf = tree.insert(trail, nullptr);
    entry.leaf->dataAsInt = index;
  }
  if (!std::exchange(entry.unsettled, true)) unsettledEntries.push_back(index);

  if (std::exchange(entry.bodyKnown, true)) return;
  const Ref<RigidBody> body = entry.collider->Object().FindInParents<RigidBody>();
  entry.body = body && body->IsLive() ? body : nullptr;
  // Erased first so that a second look at the body cannot list the mover twice. IsMover reads the
  // shape, which is already the new one here.
  std::erase(movers, index);
  if (IsMover(entry)) movers.push_back(index);
}

// The result is the shared `found` list, so neither `accept` nor a loop over the result may start
// another search.
const std::vector<Entry*>& CollisionWorld::Search(const btDbvtVolume& region, const Filter& accept) {
  struct Gather : btDbvt::ICollide {
    explicit Gather(CollisionWorld& world) : world(world) {}
    using ICollide::Process;
    void Process(const btDbvtNode* leaf) override { world.found.push_back(&world.entries[leaf->dataAsInt]); }

    CollisionWorld& world;
  };

  Refresh();
  found.clear();
  Gather gather(*this);
  tree.collideTV(tree.m_root, region, gather);
  std::erase_if(found, [&](const Entry* entry) { return !accept(*entry); });
  std::ranges::sort(found, {}, &Entry::serial);
  return found;
}

std::optional<CollisionWorld::Hit> CollisionWorld::FirstHit(const PlacedShape& convex,
                                                            const btVector3& motion, double skin,
                                                            const Filter& accept) {
  std::optional<Hit> first;
  for (const Entry* entry : Search(convex.SweptVolume(motion, skin), accept)) {
    const std::optional<Approach> hit = Sweep(convex, motion, entry->shape, skin);
    // On equal fractions the collider that became live first wins, as candidates come in order of
    // serial.
    if (hit && (!first || hit->fraction < first->fraction)) first = Hit{*hit, entry->collider};
  }
  return first;
}

std::vector<CollisionWorld::Hit> CollisionWorld::Touching(const PlacedShape& convex, double reach,
                                                          const Filter& accept) {
  std::vector<Hit> hits;
  for (const Entry* entry : Search(convex.SweptVolume(btVector3(0, 0, 0), reach), accept)) {
    if (const auto nearest = Nearest(convex, entry->shape, reach))
      hits.push_back({*nearest, entry->collider});
  }
  return hits;
}

void CollisionWorld::ReportTriggers() {
  // With nothing left stale, the searches below cannot change `movers` while it is being looped
  // over.
  Refresh();
  std::vector<Pair> inside;
  std::vector<Entering> entering;
  for (const int mover : movers) FindContacts(entries[mover], inside, entering);
  std::ranges::sort(inside);
  // Stored before any handler runs, so whatever handlers move or switch counts towards the next
  // pass.
  overlapping = std::move(inside);
  Settle();

  // Earliest meeting first, with ties settled by serial, so the order does not depend on the tree.
  std::ranges::sort(entering, {}, [](const Entering& e) { return std::pair(e.fraction, e.pair); });
  for (const Entering& contact : entering) Deliver(contact);
}

void CollisionWorld::FindContacts(const Entry& mover, std::vector<Pair>& inside,
                                  std::vector<Entering>& entering) {
  const auto isPartner = [&](const Entry& other) {
    // Two movers would find each other twice, so the one with the lower serial takes the pair: 3
    // reports 5, and 5 skips 3. The equal sign keeps a mover from pairing with itself.
    const bool othersTurn = IsMover(other) && other.serial <= mover.serial;
    return !othersTurn && CanTrigger(mover, other);
  };
  for (const Entry* other : Search(TrailOf(mover), isPartner)) {
    const Pair pair = std::minmax(mover.serial, other->serial);
    // Twice the gap at which a sweep stops, so a pair that comes to rest right at that limit is
    // remembered as overlapping.
    const bool overlaps = Nearest(mover.shape, other->shape, 2 * kTouching).has_value();
    if (overlaps) inside.push_back(pair);
    if (std::ranges::binary_search(overlapping, pair)) continue;

    const std::optional<double> met = MeetingTime(mover, *other);
    // A mover that went clean through has a meeting time but no overlap, and is still reported. It
    // is not put in `inside`, so passing through again is a new contact.
    if (!met && !overlaps) continue;
    // Overlaps without a meeting time, such as after a jump or a turn on the spot, count as the
    // end of the frame.
    Entering contact{met.value_or(1), pair, IndexOf(*other), IndexOf(mover)};
    if (!other->collider->IsTrigger()) std::swap(contact.trigger, contact.other);
    entering.push_back(contact);
  }
}

void CollisionWorld::Settle() {
  for (const int index : unsettledEntries) {
    Entry& entry = entries[index];
    // From here on the entry's travel is zero until it is placed somewhere else.
    if (std::exchange(entry.unsettled, false)) entry.settledAt = entry.shape.Center();
  }
  unsettledEntries.clear();
}

void CollisionWorld::Deliver(const Entering& contact) {
  const Entry &trigger = entries[contact.trigger], &other = entries[contact.other];
  // The handler of an earlier contact may have switched either off.
  if (Pair(std::minmax(trigger.serial, other.serial)) != contact.pair) return;

  struct Side {
    Ref<SceneObject> object;
    Ref<RigidBody> body;
    Ref<Collider> touched;
  };
  // Copied out before the first call, because a handler may add colliders and so move `entries`,
  // or destroy what they point to.
  const Side sides[] = {{trigger.collider->Object(), trigger.body, other.collider},
                        {other.collider->Object(), other.body, trigger.collider}};
  for (const Side& side : sides) {
    const auto tell = [&](Component& component) {
      if (side.touched) component.WhenTriggered(*side.touched);
    };
    TellComponents(side.object, "WhenTriggered", tell);
    // A body further up hears of it as well; one on the collider's own object has just been told.
    if (side.body && &side.body->Object() != side.object.Get()) {
      TellComponents(side.body->Object(), "WhenTriggered", tell);
    }
  }
}

void TellComponents(Ref<SceneObject> object, std::string_view event,
                    const std::function<void(Component&)>& call) {
  if (!object) return;
  // A copy, since a handler may add or remove components during the loop. Those added meanwhile
  // are not called.
  std::vector<Ref<Component>> listeners;
  listeners.reserve(object->ComponentList().size());
  for (const auto& component : object->ComponentList()) listeners.emplace_back(component.get());
  for (const Ref<Component>& listener : listeners) {
    if (!object || !object->IsActiveInTree()) return;
    if (listener) Guarded(event, [&] { call(*listener); });
  }
}

}  // namespace engine
