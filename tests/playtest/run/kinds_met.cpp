/*
 * Samples the live scene and remembers which enumeration values and components have turned up in
 * it. Note adds to three sets that only grow: values by enumeration name, components that were
 * live, and components seen at work. The reports then compare these sets with two fixed tables,
 * kTables and kWatched, so a gap shows even for a kind that never appeared. A sample sees only
 * what is live at that moment, so Note has to be called again and again during a run.
 */
#include "playtest/run/kinds_met.h"

#include <algorithm>
#include <iterator>

#include "engine/core/enum_names.h"
#include "engine/scene/scene.h"
#include "foundation/inhouse/quarn_components.h"
#include "leveldata/records/scheme_enums.h"
#include "obstacles/creatures/vehicles.h"
#include "obstacles/hazards/animated_scenery.h"
#include "obstacles/hazards/hazards.h"
#include "obstacles/motion/obstacle_mover.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/obstacle_container.h"
#include "obstacles/pickups/pickup_spawn_group.h"
#include "player/camera/camera_triggers.h"
#include "player/player_control.h"
#include "roads/scenery/road_fittings.h"
#include "roads/triggers/chain_triggers.h"
#include "roads/triggers/spline_triggers.h"
#include "track/generators/sidewall_mesh_generator.h"
#include "track/generators/track_mesh_generator.h"
#include "track/track_chunk_behavior.h"
#include "track/waypoint_interpolator.h"

namespace tamber {

namespace {

/// The value that stands for "none" in an enumeration, where it has one.
bool IsNone(std::string_view name) { return name == "无" || name == "None"; }

/// Every enumeration that is reported, even before anything of it was met.
const engine::EnumTable* const kTables[] = {
    &EnumTableOf(ObstacleAnimType{}),
    &EnumTableOf(ParticleType{}),
    &EnumTableOf(ObstacleAudioType{}),
    &EnumTableOf(ActiveType{}),
    &EnumTableOf(TriggerResult{}),
    &EnumTableOf(TrackMeshGeneratorType{}),
    &EnumTableOf(SidewallMeshGeneratorType{}),
    &EnumTableOf(WaypointInterpolatorType{}),
    &EnumTableOf(SpawnGroupType{}),
    &EnumTableOf(SpawnGroupTriggerType{}),
    &EnumTableOf(SpawnGroupShowType{}),
    &EnumTableOf(SpawnGroupEffectType{}),
    &EnumTableOf(CameraParamType{}),
    &EnumTableOf(CameraRecorderType{}),
    &EnumTableOf(ObstacleContainerType{}),
    &EnumTableOf(FallForwrdSpeedStyle{}),
};

/// Whether a component is at work: by default, that one is live.
template <class T>
bool AtWork(const T&) {
  // Chosen only where no overload below takes the component's exact type. A further overload must
  // stand above SeenAtWork, whose call would otherwise settle on this one.
  return true;
}
/// A scroller that finds nothing to scroll switches itself off.
bool AtWork(const QuarnUVAnim& scroller) { return scroller.IsEnabled(); }
/// A slide is carrying the runner.
bool AtWork(const RoadSplineTrigger&) { return PlayerControl::self && PlayerControl::self->isRoadSpline; }
/// A marker behind an obstacle has counted the runner getting past.
bool AtWork(const AvoidObstacle& marker) {
  // The count is asked for by obstacle id, so live markers that share an id are at work together.
  // Without a runner none is.
  return PlayerControl::self && PlayerControl::self->GetAvoidObstacle(marker.obstacleId) > 0;
}

// One row for each component type. The plain function pointers hide the type, so that a single
// loop can serve them all; the name is the key in both component sets.
struct Watched {
  const char* name;
  bool (*live)();
  bool (*seen)();
};

template <class T>
bool Live() {
  // One live object is enough; how many there are is not kept.
  return !engine::FindAllInScene<T>().empty();
}

template <class T>
bool SeenAtWork() {
  // With nothing live this is false, so a component seen at work is also a live one.
  return std::ranges::any_of(engine::FindAllInScene<T>(),
                             [](const engine::Ref<T>& found) { return AtWork(*found); });
}

template <class T>
constexpr Watched Watch(const char* name) {
  // Instantiates both checks for T, so a table row needs only the type and its name.
  return {name, Live<T>, SeenAtWork<T>};
}

// The order here is the order of the components in Report. The names must differ, since two rows
// with one name would share their entries in the sets.
const Watched kWatched[] = {
    Watch<RoadStart>("RoadStart"),
    Watch<ChangeMap>("ChangeMap"),
    Watch<RoadSplineTrigger>("RoadSplineTrigger"),
    Watch<SlinkPlane>("SlinkPlane"),
    Watch<SingleplankBridge>("SingleplankBridge"),
    Watch<MoveObstacle>("MoveObstacle"),
    Watch<TripObstacle>("TripObstacle"),
    Watch<AvoidObstacle>("AvoidObstacle"),
    Watch<AnimObstacleControl>("AnimObstacleControl"),
    Watch<AniMap>("AniMap"),
    Watch<RandomAniControl>("RandomAniControl"),
    Watch<QuarnUVAnim>("QuarnUVAnim"),
    Watch<QuarnRenderQueue>("QuarnRenderQueue"),
    Watch<QuarnTimeScaleTrigger>("QuarnTimeScaleTrigger"),
};

}  // namespace

void KindsMet::NoteComponents() {
  for (const Watched& watched : kWatched) {
    // The set is asked first, so the scene is no longer searched for a component once it has been
    // noted.
    if (!componentsLive.contains(watched.name) && watched.live()) componentsLive.insert(watched.name);
    if (!componentsMet.contains(watched.name) && watched.seen()) componentsMet.insert(watched.name);
  }
}

std::set<std::string> KindsMet::IdleComponents() const {
  std::set<std::string> idle;
  // Both sets are sorted alike, as set_difference requires. With AniMap and MoveObstacle live but
  // only MoveObstacle met, AniMap is left.
  std::ranges::set_difference(componentsLive, componentsMet, std::inserter(idle, idle.end()));
  return idle;
}

std::set<std::string> KindsMet::MissingComponents() const {
  std::set<std::string> missing;
  for (const Watched& watched : kWatched) {
    // Goes by the table rather than by what was live, so the result also holds components that
    // never appeared, which IdleComponents leaves out.
    if (!componentsMet.contains(watched.name)) missing.insert(watched.name);
  }
  return missing;
}

template <class Enum>
void KindsMet::Met(Enum value) {
  // Filed under the type name by which Report and Missing look it up. An enumeration absent from
  // kTables would be collected here and never reported. Meeting a value again changes nothing.
  met[std::string(EnumTableOf(value).TypeName())].insert(static_cast<int>(value));
}

void KindsMet::Note() {
  for (const engine::Ref<ObstacleComponent>& obstacle : engine::FindAllInScene<ObstacleComponent>()) {
    Met(obstacle->animType);
    Met(obstacle->particleType);
    Met(obstacle->audioType);
    Met(obstacle->triggerResult);
    Met(obstacle->cameraParamType);
    // An obstacle without a mover adds no activation type.
    if (const ObstacleMover* mover = obstacle->Mover()) Met(mover->activeType);
  }
  for (const engine::Ref<TrackChunkBehavior>& built : engine::FindAllInScene<TrackChunkBehavior>()) {
    // A track object can be found while it has no chunk, and then has nothing to tell.
    if (!built->chunk) continue;
    const TrackChunk& chunk = *built->chunk;
    Met(chunk.waypointInterpolatorType);
    if (chunk.trackMeshGenerator) Met(chunk.trackMeshGenerator->type);
    if (chunk.sidewallMeshGenerator) Met(chunk.sidewallMeshGenerator->type);
  }
  for (const engine::Ref<PickupSpawnGroup>& group : engine::FindAllInScene<PickupSpawnGroup>()) {
    Met(group->spawnGroupType);
    Met(group->spawnGroupTriggerType);
    Met(group->spawnGroupShowType);
    Met(group->spawnGroupEffectType);
  }
  for (const engine::Ref<ObstacleContainer>& container : engine::FindAllInScene<ObstacleContainer>()) {
    // A container that merely stands on the road does not count; its type is met only once it has
    // been set off.
    if (container->IsSetOff()) Met(container->type);
  }
  // An obstacle's own recorder frames its flight; the zones are those that stand alone.
  for (const engine::Ref<CameraParameterRecorder>& zone : engine::FindAllInScene<CameraParameterRecorder>()) {
    if (!zone->Object().Find<ObstacleComponent>()) Met(zone->type);
  }
  // A style shows in the fall after a swing, whether it is the runner's own or lent by the rope's trigger.
  // Beyond the rope road's end the trigger has taken back what it lent, while he may still be landing.
  const PlayerRopeFlap* rope = PlayerControl::self ? &PlayerControl::self->ropeFlap : nullptr;
  // The pointer is tested first, because there may be no runner when a sample is taken.
  if (rope && rope->isRopeFlap && rope->curState == PlayerRopeFlap::State_Fall)
    Met(rope->fallForwardSpeedStyle);
  NoteComponents();
}

engine::Json KindsMet::Report() const {
  engine::Json report = engine::Json::Object();
  for (const engine::EnumTable* table : kTables) {
    const std::string name(table->TypeName());
    const auto found = met.find(name);
    engine::Json values = engine::Json::Array();
    for (const engine::EnumTable::Member& member : table->Members()) {
      // Walking the table's members instead of the met numbers gives names in the table's order.
      // An enumeration of which nothing was met still gets an empty array, and a met "none" is
      // listed, although Missing passes over it.
      if (found != met.end() && found->second.contains(member.value)) values.Append(std::string(member.name));
    }
    report.Set(name, std::move(values));
  }
  engine::Json components = engine::Json::Array();
  for (const Watched& watched : kWatched) {
    if (componentsMet.contains(watched.name)) components.Append(std::string(watched.name));
  }
  report.Set("components", std::move(components));
  return report;
}

// Only an enumeration with a gap gets an entry, made when its first missing name is inserted, so
// an empty map means that every value but none was met.
std::map<std::string, std::set<std::string>> KindsMet::Missing() const {
  std::map<std::string, std::set<std::string>> missing;
  for (const engine::EnumTable* table : kTables) {
    const std::string name(table->TypeName());
    const auto found = met.find(name);
    for (const engine::EnumTable::Member& member : table->Members()) {
      if (IsNone(member.name)) continue;
      // The end test comes first, since an enumeration never met has no set to look into; all its
      // values but none are then missing.
      if (found == met.end() || !found->second.contains(member.value))
        missing[name].insert(std::string(member.name));
    }
  }
  return missing;
}

}  // namespace tamber
