/*
 * Works out how many copies of each build and obstacle to preload by simulating runs over three
 * joined pieces. The rows of a sequencer are expanded into concrete pieces, each run of three rows
 * is tried in all its variants, and a Walk takes objects from the simulated pools and gives them
 * back as the runner passes. The pools carry their stock from one walk to the next, so by the
 * export they have met the demand of all the walks. ClearTables separates one export from the
 * next.
 */
#include "tools/authoring/preloading_resources.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "leveldata/xml_reader.h"
#include "roads/chain/map_manager.h"
#include "roads/loading/preloading_data.h"

namespace tamber {

using engine::Ref;

ENGINE_COMPONENT(PreloadingResources)

namespace {

// Running time between two samples: at speed 50 they lie 1 unit apart.
constexpr float kSampleSeconds = 0.02f;
constexpr float kStepWithoutSpeed = 4;
/// Added to the squared showing distance.
constexpr float kShowMargin = 100;

// The scene must hold a MapManager, since the result is dereferenced unchecked.
const MapManager& Chain() { return *engine::FindInScene<MapManager>(); }

/// A piece put somewhere, to be run at a speed.
struct LaidPiece {
  Vector3 ToWorld(Vector3 local) const { return position + rotation * local; }

  /// `next` with one of its starts on one of this piece's ends.
  LaidPiece Join(size_t endIndex, LaidPiece next, const SegmentPointInfo& start) const {
    const SegmentPointInfo& end = piece->ends[endIndex];
    next.rotation = start.localRotation.Inverse() * (rotation * end.localRotation);
    // Uses the rotation set just above, so the order matters. The start point lands on the end
    // point: without any rotation, an end at z 100 and a start at z 5 put the next piece at z 95.
    next.position = ToWorld(end.localPosition) - next.rotation * start.localPosition;
    return next;
  }

  const PreloadPiece* piece;
  float speed;
  Vector3 position;
  Quaternion rotation;
};

/// Streams one kind of object in and out of its pool as the runner passes, as the road's groups do.
template <class Key>
class Stream {
 public:
  // Distances are kept squared to spare a root at each sample. A showDistance of 50 gives 2600, so
  // objects appear from about 51 units. The pool is held by reference and must outlive the stream.
  Stream(SimulatedPool<Key>& pool, float showDistance, float hideDistance)
      : pool(pool),
        showSquared(showDistance * showDistance + kShowMargin),
        hideSquared(hideDistance * hideDistance) {}

  void Add(const Key& key, Vector3 position) { openList.push_back({key, position}); }

  // Shows before it hides, so an object that appears in the same sample in which another goes
  // still needs a copy of its own. What has left openList does not return to it, so an object is
  // shown once in a walk.
  void Sample(Vector3 runner, Vector3 forward) {
    std::erase_if(openList, [&](const Placed& placed) {
      if ((placed.position - runner).SquaredLength() >= showSquared) return false;
      // Copies the entry into closeList before erase_if drops it. The predicate may have such
      // effects because it runs exactly once for each element.
      pool.Take(closeList.emplace_back(placed).key);
      return true;
    });
    std::erase_if(closeList, [&](const Placed& placed) {
      const Vector3 offset = placed.position - runner;
      // An object goes back when it is both behind the runner and beyond the hiding distance; one
      // ahead stays however far it is.
      if (Dot(forward, offset) >= 0 || offset.SquaredLength() <= hideSquared) return false;
      pool.GiveBack(placed.key);
      return true;
    });
  }

  /// Everything is back in the pool, so what is shown must not be given back once more.
  void Refill() {
    closeList.clear();
    pool.Refill();
  }

 private:
  struct Placed {
    Key key;
    Vector3 position;
  };

  SimulatedPool<Key>& pool;
  float showSquared, hideSquared;
  std::vector<Placed> openList, closeList;
};

/// One run over three joined pieces.
class Walk {
 public:
  Walk(const MapManager& chain, SimulatedPool<int>& obstaclePool, SimulatedPool<std::string>& buildPool,
       const std::array<LaidPiece, 3>& pieces)
      : obstacles(obstaclePool, chain.showObstacleDistance, chain.hideObstacleDistance),
        builds(buildPool, chain.showBuildDistance, chain.hideBuildDistance) {
    for (const LaidPiece& laid : pieces) {
      for (const auto& obstacle : laid.piece->obstacles)
        obstacles.Add(obstacle.obstalceID, laid.ToWorld(obstacle.position));
      for (const auto& build : laid.piece->builds) builds.Add(build.buildName, laid.ToWorld(build.position));
      // Static builds of all three pieces are taken at the outset and held until Refill, so they
      // add up over the whole walk.
      for (const std::string& name : laid.piece->staticBuilds) buildPool.Take(name);
    }
  }

  void Follow(const LaidPiece& laid, size_t pathIndex) {
    const std::vector<Vector3>& path = laid.piece->paths[pathIndex];
    const float step = laid.speed > 0 ? laid.speed * kSampleSeconds : kStepWithoutSpeed;
    // Carried from leg to leg, so that samples stay evenly spaced around corners. With a step of 4
    // and legs of 10, the first leg is sampled at 0, 4 and 8, and the second starts at 2.
    float along = 0;
    Vector3 forward;
    for (size_t i = 1; i < path.size(); ++i) {
      const Vector3 from = laid.ToWorld(path[i - 1]);
      const Vector3 leg = laid.ToWorld(path[i]) - from;
      // Two equal points give no direction to normalise.
      if (leg == Vector3::kZero) continue;
      forward = leg.Normalized();
      for (; along < leg.Length(); along += step) Sample(from + forward * along, forward);
      along -= leg.Length();
    }
    // The last point is sampled whatever the step, facing along the last leg. The path must not be
    // empty.
    Sample(laid.ToWorld(path.back()), forward);
  }

  void Refill() {
    obstacles.Refill();
    builds.Refill();
  }

 private:
  void Sample(Vector3 runner, Vector3 forward) {
    obstacles.Sample(runner, forward);
    builds.Sample(runner, forward);
  }

  Stream<int> obstacles;
  Stream<std::string> builds;
};

MapConfig ConfigOf(int sceneID, const MapContent& content) {
  MapConfig config{{content.mapID, content.obstacleID, content.decorationID, content.pathID}};
  config.sceneID = sceneID;
  config.speed = content.speed;
  return config;
}

}  // namespace

void PreloadingResources::Describe(engine::Fields<PreloadingResources>& fields) {
  fields.Add("mapRandomList", &PreloadingResources::mapRandomList);
  fields.Add("isPreloadAll", &PreloadingResources::isPreloadAll);
  fields.Add("isPreloadStep", &PreloadingResources::isPreloadStep);
  fields.Add("maxLoadCount", &PreloadingResources::maxLoadCount);
  fields.Add("folder", &PreloadingResources::folder);
}

void PreloadingResources::AddMapRandomInfoOneKey() {
  mapRandomList.clear();
  // Looks at direct children alone, and replaces the list instead of adding to it.
  for (const auto& child : Object().Children()) {
    if (const Ref<MapRandom> sequencer = child->Find<MapRandom>()) mapRandomList.push_back({sequencer});
  }
}

// The rows of all scenes form one sequence, so runs also cross from one scene into the next. A
// missing or empty sequencer writes no file.
void PreloadingResources::Calculate(Ref<MapRandom> sequencer, const std::string& fileName) {
  ClearTables();
  if (!sequencer || sequencer->mapContentArrList.empty()) return;
  std::vector<Row> rows;
  for (const MapContentArr& scene : sequencer->mapContentArrList) AppendRows(scene, rows);
  SimulateRows(*sequencer, rows);
  SimulateWorldCup();
  ExportXML(fileName, false);
  ClearTables();
}

// Each scene is a sequence of its own with its own file, numbered from 1. A null sequencer ends
// the loop before its first pass.
void PreloadingResources::CalculateSteps(Ref<MapRandom> sequencer, const std::string& fileName) {
  ClearTables();
  for (int scene = 0; sequencer && scene < std::ssize(sequencer->mapContentArrList); ++scene) {
    std::vector<Row> rows;
    AppendRows(sequencer->mapContentArrList[scene], rows);
    SimulateRows(*sequencer, rows);
    // The dribble pieces are counted in the first file alone.
    if (scene == 0) SimulateWorldCup();
    ExportXML(fmt::format("{}_{}", fileName, scene + 1), true);
    ClearTables();
  }
}

// Rows point into the sequencer's own lists, which must not change while the rows are in use.
void PreloadingResources::AppendRows(const MapContentArr& scene, std::vector<Row>& rows) {
  for (const MapContent& content : scene.mapContents) rows.push_back({scene.SceneID, &content});
}

// 指定 gives the one piece that the row names. For 随机 the mapID picks a library, counted from 1, and
// all its entries for the row's speed are returned, under the row's scene. A mapID out of range
// gives an empty list without a message, and any other type is logged.
std::vector<MapConfig> PreloadingResources::Expand(const MapRandom& sequencer, const Row& row) {
  const MapContent& content = *row.content;
  if (content.type == MapType::指定) return {ConfigOf(row.sceneID, content)};
  std::vector<MapConfig> configs;
  if (content.type != MapType::随机) {
    engine::LogError("存在不可用类型(" + engine::EnumName(content.type) +
                     "), 目前预加载仅支持指定和随机，当前类型已跳过!");
  } else if (content.mapID >= 1 && content.mapID <= std::ssize(sequencer.mapLib)) {
    for (const MapContent& entry : sequencer.mapLib[content.mapID - 1].GetMapContentArray(content.speed)) {
      configs.push_back(ConfigOf(row.sceneID, entry));
    }
  }
  return configs;
}

void PreloadingResources::SimulateRows(const MapRandom& sequencer, const std::vector<Row>& rows) {
  for (size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].content->type == MapType::特殊) continue;
    // The rows form a ring: of five, the last is followed by the first and second. A single row
    // follows itself.
    const std::vector<MapConfig> seconds = Expand(sequencer, rows[(k + 1) % rows.size()]);
    const std::vector<MapConfig> thirds = Expand(sequencer, rows[(k + 2) % rows.size()]);
    for (const MapConfig& first : Expand(sequencer, rows[k])) {
      for (const MapConfig& second : seconds) {
        // All combinations are run, so 2, 3 and 4 variants make 24 calls. If one of the three rows
        // expands to nothing, there are none.
        for (const MapConfig& third : thirds) Simulate({first, second, third});
      }
    }
  }
}

void PreloadingResources::SimulateWorldCup() {
  const Ref<MapRandom> dribble = Chain().dribbleMapRandom;
  if (!dribble || dribble->mapContentArrList.empty()) return;
  std::vector<Row> rows;
  AppendRows(dribble->mapContentArrList[0], rows);
  for (const Row& row : rows) {
    if (row.content->type == MapType::特殊) continue;
    // The same piece is joined to itself twice, with no mixing between rows or variants.
    for (const MapConfig& config : Expand(*dribble, row)) Simulate({config, config, config});
  }
}

void PreloadingResources::Simulate(const Triple& triple) {
  std::array<LaidPiece, 3> loose;
  for (size_t i = 0; i < triple.size(); ++i) {
    loose[i] = {PieceOf(triple[i]), triple[i].speed};
    // One unreadable piece drops the whole triple; PieceOf has had the reason logged.
    if (!loose[i].piece) return;
  }
  const MapManager& chain = Chain();
  const LaidPiece& first = loose[0];
  // Joins the third piece at each of its starts and runs each of its paths. The path taken through
  // a piece is also the index of the end that the next one joins, which holds because ends and
  // paths run in step.
  const auto walkFrom = [&](size_t firstPath, const LaidPiece& second, size_t secondPath) {
    for (const SegmentPointInfo& start : loose[2].piece->starts) {
      const LaidPiece third = second.Join(secondPath, loose[2], start);
      for (size_t thirdPath = 0; thirdPath < third.piece->paths.size(); ++thirdPath) {
        Walk walk(chain, obstacleDict, buildDict, {first, second, third});
        walk.Follow(first, firstPath);
        walk.Follow(second, secondPath);
        walk.Follow(third, thirdPath);
        // The pools are shared by all walks, so what is still shown has to go back before the next
        // one begins.
        walk.Refill();
      }
    }
  };
  for (size_t firstPath = 0; firstPath < first.piece->paths.size(); ++firstPath) {
    for (const SegmentPointInfo& start : loose[1].piece->starts) {
      const LaidPiece second = first.Join(firstPath, loose[1], start);
      for (size_t secondPath = 0; secondPath < second.piece->paths.size(); ++secondPath)
        walkFrom(firstPath, second, secondPath);
    }
  }
}

// The key leaves out speed and path, as Read uses neither. A failure is stored as well, so a
// broken piece is read and logged once until ClearTables.
const PreloadPiece* PreloadingResources::PieceOf(const MapConfig& config) {
  const auto [entry, isNew] =
      segmentDict.try_emplace({config.sceneID, config.mapID, config.obstacleID, config.decorationID});
  if (isNew) entry->second = PreloadPiece::Read(config);
  return entry->second ? &*entry->second : nullptr;
}

void PreloadingResources::ExportXML(const std::string& name, bool isStep) const {
  const auto capped = [&](int count) {
    // The cap applies to step files, and a negative maxLoadCount switches it off. With a cap of 8,
    // a count of 12 is written as 8 in a step file and as 12 in a full one.
    return isStep && maxLoadCount >= 0 ? std::min(count, maxLoadCount) : count;
  };
  PreloadingData data;
  // The free count stands for the whole stock because the last walk ended with Refill. Going by
  // `order` keeps the lists in the pool's own sequence.
  for (const std::string& buildName : buildDict.order)
    data.buildDataList.push_back({buildName, capped(buildDict.stocks.at(buildName).free)});
  for (const int id : obstacleDict.order)
    data.obstacleDataList.push_back({id, capped(obstacleDict.stocks.at(id).free)});
  XMLReader<PreloadingData>(folder, name + ".xml").ExportXMLDataInEditorMode(data);
}

void PreloadingResources::ClearTables() {
  // Pieces are forgotten too, so the next calculation reads them again.
  segmentDict.clear();
  buildDict = {};
  obstacleDict = {};
}

}  // namespace tamber
