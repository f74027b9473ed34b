/*
 * Lays a track by taking the segment's chunks in order and giving each its own model object under
 * the parent, posed where the previous chunk ended.
 */
#pragma once

#include "engine/render/camera.h"
#include "track/segment.h"
#include "track/track_chunk_behavior.h"

namespace tamber {

/// Builds the chunks of one track end to end, as a road piece does.
inline std::vector<engine::Ref<TrackChunkBehavior>> LayTrack(Segment& segment, int trackId,
                                                             engine::Ref<engine::SceneObject> parent = {}) {
  std::vector<engine::Ref<TrackChunkBehavior>> built;
  ChunkPose pose;
  segment.Init(0);
  while (segment.HasNextChunk(trackId)) {
    const std::shared_ptr<TrackChunk> chunk = segment.GetNextChunk(trackId);
    if (!chunk->InitForMaterial(false)) throw LevelDataError("the scene lacks a track material");
    const engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("model", parent);
    model->SetLocalPosition(pose.position);
    model->SetLocalRotation(pose.rotation);
    built.push_back(model->Add<TrackChunkBehavior>());
    built.back()->Init(chunk, TrackPointGeneratorDefault());
    // The pose feeds the next pass, so the chunks must be laid in track order. It is a local pose,
    // so moving the parent moves the whole track.
    pose = chunk->PoseOfNext(pose);
  }
  return built;
}

}  // namespace tamber
