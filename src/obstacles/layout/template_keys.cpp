/*
 * Reads the keys "schemes", "placed", "coins" and "listFolders" of a template and builds what they
 * describe. ReadRows turns rows into entries, each with a lane and a distance, and RoadFrame bends
 * their places along the piece. Schemes store records in an ObstacleGroup, while placed rows
 * create the objects at once; both go through ObstacleRecord, so an obstacle is described the same
 * way in either. Errors are raised on the document node that caused them.
 */
#include "obstacles/layout/lanes.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/animation/spline_follower.h"
#include "engine/core/fields.h"
#include "engine/io/document.h"
#include "engine/io/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_hooks.h"
#include "foundation/common_tools.h"
#include "leveldata/nullable.h"
#include "leveldata/records/placements.h"
#include "leveldata/records/scheme_enums.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/obstacle_fittings.h"
#include "obstacles/obstacle_group.h"
#include "obstacles/pickups/object_util.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/pickups/pickup_spawn_group.h"
#include "obstacles/placing.h"
#include "obstacles/spawn_manager.h"
#include "roads/chain/map_node.h"

namespace tamber {

using engine::Document;
using engine::FindTemplate;
using engine::Instantiate;
using engine::Layer;
using engine::Quaternion;
using engine::ReadValue;
using engine::Ref;
using engine::SceneObject;
using engine::SplineFollower;
using engine::Vector3;

// The short forms in which older pieces say what stands on them; see docs/content.md.

namespace {

/// The template of the game's spawn pool, whose tables give names their ids.
constexpr std::string_view kSpawnPool = "managers/spawn_pool";

/// One entry of a row: a name, or a map with the name under "is".
class RowEntry {
 public:
  // Keeps a reference to the node, so the document must outlive its entries.
  RowEntry(const Document& node, float lane, float z) : node(node), lane(lane), z(z) {}

  const std::string& Name() const { return (node.IsMap() ? node["is"] : node).Text(); }
  // A bare name has no options, so callers get null and Number gives its fallback.
  const Document* Option(std::string_view key) const { return node.IsMap() ? node.Find(key) : nullptr; }
  float Number(std::string_view key, float fallback = 0) const {
    return Option(key) ? Option(key)->Float() : fallback;
  }

  /// Moves a record that holds its template's own pose to this place.
  void Position(auto& record, const RoadFrame& road) const {
    // The offsets add to the template's own position: lane -1 with an "x" of 2 moves it by -13
    // across the road. The sum is bent along the road afterwards.
    record.localPosition = road.Point(record.localPosition +
                                      Vector3{lane * RoadFrame::kLaneWidth + Number("x"), Number("y"), z});
    // Applied from right to left: the template's own rotation, then the turn about the vertical,
    // then the road's heading at this distance.
    record.localRotation = road.Heading(z) * Quaternion::Euler(0, Number("turn"), 0) * record.localRotation;
  }

  /// Any key but the short ones is a field of the record.
  template <class Record>
  void Override(Record& record) const {
    // These keys are read elsewhere, and must be skipped here or they would fail as unknown
    // fields.
    constexpr std::string_view kShortKeys[] = {"is", "x", "y", "turn", "chance", "release"};
    if (!node.IsMap()) return;
    for (const Document& entry : node.Items()) {
      if (std::ranges::count(kShortKeys, entry.Key()) > 0) continue;
      // Fields are found by name and written straight into the record, so a misspelled key fails
      // instead of being ignored.
      const engine::Field* field = engine::TypeOf<Record>().FindField(entry.Key());
      if (!field) entry.Fail("a placement has no such field");
      ReadValue(field->type(), field->In(&record), entry);
    }
  }

  const Document& node;

 private:
  float lane, z;
};

/// Rows are keyed by z, and hold the three lanes or only the middle one.
std::vector<RowEntry> ReadRows(const Document& rows) {
  std::vector<RowEntry> entries;
  for (const Document& row : rows.Items()) {
    // Shapes, not a row; ApplySchemes reads them and ApplyPlaced refuses them.
    if (row.Key() == "coins") continue;
    const std::optional<float> z = engine::ParseFloat(row.Key());
    if (!z) row.Fail("expected a distance or \"coins\"");
    if (row.IsList() && row.Items().size() != 3) row.Fail("a row has three lanes");
    // A list fills lanes -1, 0 and 1 in order; a single entry stands in lane 0.
    float lane = row.IsList() ? -1 : 0;
    for (const Document& entry : row.IsList() ? std::span(row.Items()) : std::span(&row, 1)) {
      // A "." leaves its lane empty, but the lane is still counted, so the entries after it keep
      // their places. Maps are let through first, as only a bare name can be a dot.
      if (entry.IsMap() || entry.Text() != ".") entries.emplace_back(entry, lane, *z);
      ++lane;
    }
  }
  return entries;
}

const SpawnManager& Tables(const Document& asking) {
  const Ref<SceneObject> pool = FindTemplate(kSpawnPool);
  // `asking` serves only to place the error at the entry that needed the tables.
  if (!pool) asking.Fail(fmt::format("needs the template \"{}\"", kSpawnPool));
  return *pool->Find<SpawnManager>();
}

Ref<SceneObject> ObstacleTemplate(const RowEntry& entry) {
  // Null when there is no such obstacle; the callers then try the name as something else.
  return FindTemplate(std::string(SpawnManager::kObstacleFolder) + entry.Name());
}

/// From 1; 0 when no prop has that name.
int PropID(const RowEntry& entry) {
  const std::vector<Ref<SceneObject>>& props = Tables(entry.node).props;
  const auto found =
      std::ranges::find(props, entry.Name(), [](const Ref<SceneObject>& prop) { return prop->name; });
  // The third prop gets 3, which leaves 0 free to mean that none was found.
  return found == props.end() ? 0 : int(found - props.begin()) + 1;
}

ObstacleComponentFieldInfo ObstacleRecord(const RowEntry& entry, SceneObject& prefab, const RoadFrame& road) {
  const Ref<ObstacleComponent> obstacle = prefab.Find<ObstacleComponent>();
  if (!obstacle) entry.node.Fail(entry.Name() + " has no ObstacleComponent");
  // Starts from what the template itself would store, so an entry need only name what differs.
  ObstacleComponentFieldInfo info = obstacle->CreateObstacleComponentInfo();
  info.obstacleID = Tables(entry.node).GetObstacleID(entry.Name());
  entry.Position(info, road);
  // Tests for the key and not for its value, so a chance of 0 also makes the obstacle random.
  // Without the key the template's own settings stay.
  if (entry.Option("chance")) {
    info.random = true;
    info.randomRate = entry.Number("chance");
  }
  // Comes last, so a field written out in the entry wins over the values set above.
  entry.Override(info);
  return info;
}

PickupSpawnGroup& AddCoinGroup(ObstacleGroup& scheme, const Document& shape, const RoadFrame& road) {
  const Ref<SceneObject> object = SceneObject::Create("Coins", scheme.Object());
  object->layer = Layer::Item;
  // The reference is to the component and not to the list's slot, so it stays good when more
  // groups are added.
  PickupSpawnGroup& group = *scheme.pickupGroups.emplace_back(object->Add<PickupSpawnGroup>());
  group.spawnGroupType = SpawnGroupType::手动;
  group.position = ReadCoinShape(shape, road);
  return group;
}

void AddToScheme(ObstacleGroup& scheme, const RowEntry& entry, const RoadFrame& road) {
  // Obstacles are tried first, so a prop with the same name as an obstacle can't be reached from
  // here.
  if (const Ref<SceneObject> prefab = ObstacleTemplate(entry)) {
    // This refers into obstacleInfoList, so nothing may be added to that list while info is in
    // use. AddCoinGroup adds only to pickupGroups.
    ObstacleComponentFieldInfo& info =
        scheme.obstacleInfoList.emplace_back(ObstacleRecord(entry, *prefab, road));
    if (const Document* released = entry.Option("release")) {
      PickupSpawnGroup& group = AddCoinGroup(scheme, *released, road);
      // The coins are marked as created by a trigger, and the obstacle lists their object as what
      // it sets off.
      group.isTriggerCreate = true;
      info.pickupTrigger.push_back(group.Object());
    }
    return;
  }
  const int id = PropID(entry);
  if (id == 0) entry.node.Fail(fmt::format("there is no obstacle or prop \"{}\"", entry.Name()));
  // Ids count from 1, so the prop with id 3 is at index 2. The copy of its own record is then
  // changed for this place.
  PropSpawnInfo& info =
      scheme.propSpawnInfos.emplace_back(Tables(entry.node).props[id - 1]->Find<PropSpawn>()->Serialize());
  info.spawnID = id;
  info.showRate = entry.Number("chance", info.showRate);
  entry.Position(info, road);
  entry.Override(info);
}

/// Without a MapNode to list them, their owner names them: "Scheme1" and so on.
void ApplySchemes(SceneObject& piece, const Document& schemes) {
  const Ref<MapNode> node = piece.Find<MapNode>();
  const RoadFrame road(piece);
  // Numbering goes on after the groups that the node already lists: with two of them, the next is
  // "Scheme3".
  size_t count = node ? node->obstacleGroup.size() : 0;
  for (const Document& rows : schemes.Items()) {
    ObstacleGroup& scheme =
        *SceneObject::Create(fmt::format("Scheme{}", ++count), piece)->Add<ObstacleGroup>();
    if (node) node->obstacleGroup.emplace_back(scheme);
    for (const RowEntry& entry : ReadRows(rows)) AddToScheme(scheme, entry, road);
    // These coins hang on no obstacle, so unlike released ones they aren't marked for a trigger.
    if (const Document* coins = rows.Find("coins")) {
      for (const Document& shape : coins->Items()) AddCoinGroup(scheme, shape, road);
    }
  }
}

void PlaceByHand(SceneObject& holder, const RowEntry& entry, const RoadFrame& road) {
  const Ref<SceneObject> obstacle = ObstacleTemplate(entry);
  // Unlike in a scheme, a name that is no obstacle is looked up as the full path of a template,
  // and props aren't searched by name.
  const Ref<SceneObject> prefab = obstacle ? obstacle : FindTemplate(entry.Name());
  if (!prefab) entry.node.Fail(fmt::format("there is no obstacle or template \"{}\"", entry.Name()));
  const Ref<SceneObject> copy = Instantiate(prefab, holder);
  copy->name = prefab->name;
  if (obstacle) {
    // Makes the same record as for a scheme, but applies it to the copy right away instead of
    // storing it.
    const ObstacleComponentFieldInfo info = ObstacleRecord(entry, *obstacle, road);
    copy->Find<ObstacleComponent>()->obstacleID = info.obstacleID;
    return copy->Find<ObstacleComponent>()->Deserialize(info, false);
  }
  // Other templates have no record whose fields could be set, so only placing keys are allowed;
  // "chance" and "release" fail here.
  if (entry.node.IsMap()) entry.node.AllowOnly({"is", "x", "y", "turn"});
  TriggerTargetInfo pose;
  // The pose comes from the template, because Position adds the entry's offsets to the template's
  // own pose.
  RecordPose(*prefab, pose);
  entry.Position(pose, road);
  ApplyPose(*copy, pose);
}

void ApplyPlaced(SceneObject& piece, const Document& rows) {
  if (const Document* coins = rows.Find("coins")) coins->Fail("belongs beside \"placed\", not in it");
  const Ref<SceneObject> holder = SceneObject::Create("Placed", piece);
  holder->Add<ObstacleGroupTutorial>();
  const RoadFrame road(piece);
  for (const RowEntry& entry : ReadRows(rows)) PlaceByHand(*holder, entry, road);
}

void ApplyCoins(SceneObject& piece, const Document& shapes) {
  ObjectUtil& layer = *piece.FindOrAdd<ObjectUtil>();
  // A coin holder that the piece already has is kept, and the new paths join it.
  if (!layer.coin) layer.coin = SceneObject::Create("CoinPaths", piece);
  const RoadFrame road(piece);
  for (const Document& shape : shapes.Items()) {
    SplineFollower& path = *SceneObject::Create("Coins", layer.coin)->Add<SplineFollower>();
    path.points = ReadCoinShape(shape, road);
    // One unit of time per point, so a path of 8 coins gets a Duration of 8.
    path.Duration = path.points.size();
  }
}

/// Lists the templates of both folders after the names that the pool already has.
void ApplyListFolders(SceneObject& object, const Document& wanted) {
  const Ref<SpawnManager> pool = object.Find<SpawnManager>();
  if (!pool) wanted.Fail("needs a SpawnManager");
  // A value of false lists nothing, though the SpawnManager is required even then.
  if (!wanted.Bool()) return;
  const auto list = [](std::string_view folder, std::vector<std::string>& names) {
    for (const std::string& path : engine::ListTemplates(folder)) {
      // Cutting off the folder leaves the form of name that ObstacleTemplate puts the folder in
      // front of.
      const std::string name = path.substr(folder.size());
      // Names already listed keep their positions, and new ones go to the end.
      if (std::ranges::count(names, name) == 0) names.push_back(name);
    }
  };
  list(SpawnManager::kObstacleFolder, pool->prefabNames);
  list(SpawnManager::kBuildFolder, pool->buildNames);

  // One name may occur only once across prefabs, buildings, pickups and props together.
  std::vector<std::string> all = CommonTools::CombineArrays(pool->prefabNames, pool->buildNames);
  for (const Ref<SceneObject>& prefab : CommonTools::CombineArrays(pool->pickups, pool->props))
    all.push_back(prefab->name);
  // Sorting brings equal names side by side, which is all that adjacent_find can detect.
  std::ranges::sort(all);
  const auto twice = std::ranges::adjacent_find(all);
  if (twice != all.end())
    wanted.Fail(fmt::format("the pool files by name, and two templates are named \"{}\"", *twice));
}

// The functions look up the piece's MapNode and its children "Path" and "End", so these must be in
// place before they run.
constexpr auto kLast = engine::TemplateStage::Last;
// Registration happens while this constant is initialised. The chain stops at the first call that
// returns false, and the keys after it are then not registered.
[[maybe_unused]] const bool kRegistered = engine::RegisterTemplateKey("schemes", ApplySchemes, kLast) &&
                                          engine::RegisterTemplateKey("placed", ApplyPlaced, kLast) &&
                                          engine::RegisterTemplateKey("coins", ApplyCoins, kLast) &&
                                          engine::RegisterTemplateKey("listFolders", ApplyListFolders, kLast);

}  // namespace

}  // namespace tamber
