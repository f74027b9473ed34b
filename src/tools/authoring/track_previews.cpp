/*
 * Previews a segment's road outside play and marks distances along it. PreviewChunks takes chunks
 * from the segment in running order, sets each behind the one before and joins their edges;
 * LateStep passes the result to DrawTrack, which builds meshes on a passing object and draws them
 * for one frame. The rulers go another way: DrawAids asks RulerMarks, which lays the track through
 * LayTrack and spaces its marks by the waypoints. Both ways start from segmentGenerator, which
 * must be set before PreviewChunks is called.
 */
#include "tools/authoring/track_previews.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/template_hooks.h"
#include "tools/authoring/drawing_aids.h"
#include "track/track_chunk_behavior.h"
#include "track/track_layout.h"
#include "track/track_material.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;
using Editor = SegmentGeneratorEditorBehavior;

ENGINE_COMPONENT(SegmentGeneratorEditorBehavior)
ENGINE_COMPONENT(TrackChunkEditorBehavior)

namespace {

bool HasMaterials() {
  if (!TrackMaterialFactory::Instance()) engine::LogWarning("Track preview works only in 'InGame' scenes");
  return bool(TrackMaterialFactory::Instance());
}

/// The write goes through to the stored chunk, which shares its waypoints with this clone.
void CarryOverCrossSection(TrackChunk& chunk, const TrackChunk& last) {
  // The whole waypoint is copied and then gets its own place and turn back, so a field added to
  // TrackWaypoint is carried over as well. The list must hold at least one waypoint.
  TrackWaypoint& first = chunk.waypoints->front();
  TrackWaypoint matched = last.LastWaypoint();
  matched.position = first.position;
  matched.rotation = first.rotation;
  first = matched;
}

void AddMarker(std::string name, SceneObject& parent, Vector3 position, const Quaternion& rotation) {
  const Ref<SceneObject> marker = SceneObject::Create(std::move(name), parent);
  marker->SetLocalPosition(position);
  marker->SetLocalRotation(rotation);
  marker->Add<ArrowEditorBehavior>();
}

}  // namespace

void Editor::Describe(engine::Fields<Editor>& fields) {
  fields.Extends<DataSerializableBehavior>();
  fields.Add("testRandomSeed", &Editor::testRandomSeed);
  fields.Add("useGizmos", &Editor::useGizmos);
  fields.Add("size", &Editor::size);
  fields.Add("useTimeLine", &Editor::useTimeLine);
  fields.Add("interval", &Editor::interval);
  fields.Add("speed", &Editor::speed);
  fields.Add("probability", &Editor::probability);
}

void Editor::SetDataSerializable(RecordPointer record) {
  // The cast gives null for an empty record and for one of another kind. Only the second throws,
  // and it does so before the assignment, so the segment held so far stays.
  const auto segment = std::dynamic_pointer_cast<Segment>(record);
  if (record && !segment) throw std::invalid_argument("a segment editor holds only segments");
  segmentGenerator = segment;
}

std::shared_ptr<Segment> Editor::GetSegment() {
  Init();
  return segmentGenerator;
}

void Editor::Update() {
  DataSerializableBehavior::Update();
  Init();
}

void Editor::LateStep() {
  const Ref<SceneObject> chunks = Object().FindChild("Chunks");
  // PreviewChunks dereferences the segment, so the test for it must come first. Hiding the
  // "Chunks" child turns the preview off.
  if (engine::Env().playing || !segmentGenerator || !chunks || !chunks->IsActiveSelf()) return;
  for (const auto& track : PreviewChunks()) {
    for (size_t i = 0; i < track.size(); ++i)
      TrackChunkEditorBehavior::DrawTrack(*track[i], i ? track[i - 1].get() : nullptr);
  }
}

std::vector<std::vector<std::shared_ptr<TrackChunk>>> Editor::PreviewChunks() {
  std::vector<std::vector<std::shared_ptr<TrackChunk>>> tracks;
  if (!HasMaterials()) return tracks;
  Segment& segment = *segmentGenerator;
  for (int trackId = 0; trackId < segment.GetTrackCount(); ++trackId) {
    auto& track = tracks.emplace_back();
    // Starting over with the same seed for each track keeps one track from beginning where the
    // last one left off. The limit ends the loop for a segment that never runs out of chunks.
    for (segment.Init(testRandomSeed); segment.HasNextChunk(trackId) && track.size() < kMostChunks;) {
      const TrackChunk* last = track.empty() ? nullptr : track.back().get();
      const std::shared_ptr<TrackChunk> chunk = segment.GetNextChunk(trackId);
      // Gives back what was laid so far and tries no further track. If the third chunk of track 0
      // fails, the result is one track of two chunks; if the first fails, it is one empty track.
      if (!chunk || !chunk->IsValid()) return tracks;
      chunk->InitPosition(last, Object().Position(), Object().Rotation());
      // Keep this ahead of InitForMaterial, so that the chunk is prepared with the joined edge and
      // not with the authored one.
      if (last) CarryOverCrossSection(*chunk, *last);
      if (!chunk->InitForMaterial(ForcesVerticalY(segment))) return tracks;
      track.push_back(chunk);
    }
  }
  return tracks;
}

void Editor::DrawAids() {
  // A missing segment also comes out of the cast as null, so one test covers both cases.
  const auto sequence = std::dynamic_pointer_cast<SegmentSequence>(segmentGenerator);
  if (!sequence) return;
  DrawLine(useGizmos, *sequence, {1, 0, 1, 1}, size);
  // Distance is speed times time: at speed 200 and interval 0.5, a mark stands every 100 units.
  DrawLine(useTimeLine, *sequence, engine::Color::kGreen, speed * interval);
}

void Editor::DrawLine(bool show, SegmentSequence& sequence, const engine::Color& color, float spacing) const {
  if (!show) return;
  for (const Mark& mark : RulerMarks(sequence, spacing)) engine::DrawAidLine(mark.left, mark.right, color);
}

std::vector<Editor::Mark> Editor::RulerMarks(SegmentSequence& sequence, float spacing) const {
  std::vector<Mark> marks;
  // With a spacing of 0 the marking loop below would never end. Written this way round, the test
  // refuses NaN too.
  if (!(spacing > 0) || !Object().FindChild("Chunks")) return marks;
  for (int trackId = 0; trackId < sequence.GetTrackCount(); ++trackId) {
    // From the waypoint in hand; the track's start has a mark.
    double toNextMark = 0;
    const LaidTrack laid = LayTrack(sequence, trackId);
    for (const auto& [chunk, pose] : laid.chunks) {
      const std::vector<TrackWaypoint>& waypoints = chunk->interpolatedWaypoints;
      for (size_t k = 0; k + 1 < waypoints.size(); ++k) {
        const TrackWaypoint at = waypoints[k]
                                     .Transformed(pose.position, pose.rotation)
                                     .Transformed(Object().Position(), Object().Rotation());
        // Measured before placing, since moving and turning a chunk leaves its lengths as they
        // are.
        const float length = Distance(waypoints[k].position, waypoints[k + 1].position);
        // What is left of the spacing carries over to the next gap, across chunks too. With
        // spacing 10 and gaps of 4 and 8, the first gap gets a mark at 0 and leaves 10 - 4 = 6;
        // the second gets one 6 units in, which is 10 along the track.
        for (; toNextMark < length; toNextMark += spacing) {
          const Vector3 ahead = at.forward() * static_cast<float>(toNextMark);
          marks.push_back({at.positionLeft() + ahead, at.positionRight() + ahead});
        }
        toNextMark -= length;
      }
    }
    // A chunk that cannot be laid ends the rulers, later tracks included.
    if (!laid.whole) break;
  }
  return marks;
}

void TrackChunkEditorBehavior::Describe(engine::Fields<TrackChunkEditorBehavior>& fields) {
  fields.RunsInEditMode();
}

void TrackChunkEditorBehavior::DrawTrack(const TrackChunk& chunk, const TrackChunk* lastChunk) {
  if (!chunk.IsValid() || !HasMaterials()) return;
  // Play's own builder makes the meshes, on an object that never comes alive, so the two cannot differ.
  const Ref<SceneObject> scratch = engine::CreateDormantObject("Preview");
  scratch->SetLocalPosition(chunk.position);
  scratch->SetLocalRotation(chunk.rotation);
  // The chunk is const and belongs to the caller, so the changes below go to a copy. Its position
  // is cleared because the scratch object already stands there.
  const auto unplaced = std::make_shared<TrackChunk>(chunk);
  unplaced->position = Vector3::kZero;
  // The preview shows the colours as authored; lights along a cave are play's own.
  unplaced->waypointModifier = nullptr;
  scratch->Add<TrackChunkBehavior>()->Init(unplaced, TrackPointGeneratorDefault(), lastChunk);
  for (const auto& renderer : scratch->FindAllInChildren<engine::MeshRenderer>()) {
    if (renderer->mesh)
      engine::DrawAidMesh(renderer->mesh, renderer->Object().WorldMatrix(), renderer->SharedMaterial());
  }
  scratch->DestroyNow();
}

void TrackChunkEditorBehavior::InitFromChunk(std::shared_ptr<TrackChunk> newChunk) {
  chunk = std::move(newChunk);
  Object().SetPosition(chunk->position);
  Object().SetRotation(chunk->rotation);
  // Removes the markers of an earlier call, which would otherwise pile up beside the new ones.
  Clear();
  AddMarker("Start Position", Object(), chunk->startPosition.position, {});
  const Ref<SceneObject> holder = SceneObject::Create("Waypoints", Object());
  if (!chunk->waypoints) return;
  for (const TrackWaypoint& waypoint : *chunk->waypoints) {
    // The count is read before the marker joins the holder, so the names start at Waypoint-0.
    AddMarker(fmt::format("Waypoint-{}", holder->ChildCount()), *holder, waypoint.position,
              waypoint.rotation);
  }
}

void TrackChunkEditorBehavior::Step() {
  if (chunk && !engine::Env().playing) DrawTrack(*chunk, nullptr);
}

void TrackChunkEditorBehavior::DrawAids() {
  // The waypoints are local to the chunk, and the pose comes from the chunk, so moving this object
  // does not move the aids.
  if (chunk)
    DrawWaypointAids(chunk->interpolatedWaypoints,
                     engine::Matrix4::Compose(chunk->position, chunk->rotation));
}

}  // namespace tamber
