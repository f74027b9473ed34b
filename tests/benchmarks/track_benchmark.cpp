// Times how long a road piece of 1,500 units, with walls and shoulders, takes from its bytes to its meshes.

#include <fmt/core.h>

#include <algorithm>
#include <chrono>

#include "engine/render/renderer.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "leveldata/data_serializer.h"
#include "leveldata/records/build_records.h"
#include "track/laid_track.h"

namespace tamber {
namespace {

constexpr int kRounds = 200;
// Only printed beside the medians; going over it does not change the exit code.
constexpr double kBudgetMilliseconds = 3;

constexpr std::string_view kMaterials = R"(
TrackMaterialFactory: {}
children:
  - TrackMaterial:
      leftRoadShoulder: [{shoulderWidth: 5, angle: 80}, {shoulderWidth: 6}]
      rightRoadShoulder: [{shoulderWidth: 5, angle: 80}, {shoulderWidth: 6}]
)";

/// Five winding chunks at the default spacing of 8, with as many schemes as a busy piece has.
std::string PieceBytes() {
  SegmentSequence piece;
  piece.chunks.resize(1);
  // The bends add up to 0, so the piece ends in the direction it began. Five chunks of 300 make
  // the 1,500 units.
  for (const float bend : {0.f, 20.f, -20.f, -20.f, 20.f}) {
    const auto& chunk = piece.chunks[0].emplace_back(TrackChunk::GetStraightChunk(300, nullptr));
    chunk->waypoints->back().position.x = bend * 2;
    chunk->waypoints->back().rotation = Quaternion::Euler(0, bend, 0);
  }
  const auto obstacles = std::make_shared<ObstacleGroupData>();
  obstacles->obstacleInfoList.resize(12);
  obstacles->pickupGroups.resize(4);
  for (PickupSpawnGroupData& group : obstacles->pickupGroups) group.position.resize(15);
  // All three schemes point to one shared object, so a change to it would show in each.
  piece.obstacles.assign(3, obstacles);
  piece.builds.emplace_back(std::make_shared<BuildGroupData>())->buildList.resize(60);
  return DataSerializer::Serialize(piece, SegmentFactory::Instance());
}

// Takes its values by copy because it sorts them, and needs at least one. With an even count it
// returns the upper of the middle two: values[100] of 200.
double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

int Run() {
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::duration<double, std::milli>;
  // Done once, before any clock starts, so that setting up the materials is in neither timing.
  engine::Instantiate(engine::DefineTemplate("materials", kMaterials));
  const std::string bytes = PieceBytes();
  std::vector<double> decoding, total;
  int triangles = 0;
  for (int round = 0; round < kRounds; ++round) {
    const engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("piece");
    // Both figures count from this one start, so the total includes the decoding.
    const Clock::time_point start = Clock::now();
    const auto segment = DataSerializer::Deserialize<Segment>(bytes, SegmentFactory::Instance());
    decoding.push_back(Milliseconds(Clock::now() - start).count());
    LayTrack(*segment, 0, root);
    total.push_back(Milliseconds(Clock::now() - start).count());

    // Reset in each round, so the printed count is that of one piece and not of all rounds. The
    // counting comes after both times have been taken.
    triangles = 0;
    for (const auto& shown : root->FindAllInChildren<engine::MeshRenderer>())
      triangles += shown->mesh->TriangleCount();
    // Clearing away the piece and stepping a frame stay outside the timed span and leave the next
    // round its own root.
    root->Destroy();
    engine::StepFrame();
  }
  engine::Shutdown();
  fmt::print(
      R"({{"bytes": {}, "triangles": {}, "decode_ms": {:.3f}, "decode_and_mesh_ms": {:.3f}, "budget_ms": {}}})"
      "\n",
      bytes.size(), triangles, Median(decoding), Median(total), kBudgetMilliseconds);
  // Success depends on the engine having recorded no faults, whatever the timings were.
  return engine::FaultCount() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tamber

int main() { return tamber::Run(); }
