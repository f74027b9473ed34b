/*
 * Makes a river surface wave by rewriting the heights of its built mesh at short intervals.
 * Creation stores the built positions and the row length and starts a repeating call; each update
 * then adds the lift that the scene's WaveCurve gives for the present time. Nothing moves until a
 * camera is set, since a row is lifted only while its first vertex lies in that camera's depth
 * range.
 */
#include "track/ground_wave.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "track/track_chunk_behavior.h"

namespace tamber {

ENGINE_COMPONENT(WaveCurve)
ENGINE_COMPONENT(GroundWave)

void WaveCurve::Describe(engine::Fields<WaveCurve>& fields) {
  fields.Add("speed_H", &WaveCurve::speed_H);
  fields.Add("L", &WaveCurve::L);
  fields.Add("Curve1", &WaveCurve::Curve1);
  fields.Add("Curve_H", &WaveCurve::Curve_H);
  fields.Add("speed_W", &WaveCurve::speed_W);
  fields.Add("W", &WaveCurve::W);
  fields.Add("Height", &WaveCurve::Height);
}

float WaveCurve::Lift(Vector2 uv, float time) const {
  // The phase wraps at the curve's last key: with an end time of 2, phase 5 is sampled at 1. An
  // end time of 0 would make fmod fail, so such a curve is sampled at 0.
  const auto sample = [](const engine::Curve& curve, float phase) {
    return curve.Evaluate(curve.EndTime() > 0 ? std::fmod(phase, curve.EndTime()) : 0);
  };
  return Height *
         (sample(Curve1, time * speed_H + L * uv.y) + sample(Curve_H, time * speed_W + W * (uv.x + uv.y)));
}

void GroundWave::WhenCreated() {
  const engine::Ref<engine::MeshRenderer> renderer = Object().Find<engine::MeshRenderer>();
  const engine::Ref<TrackChunkBehavior> trackChunk = Object().FindInParents<TrackChunkBehavior>();
  if (!renderer || !renderer->mesh || !trackChunk || trackChunk->trackPoints.empty()) return;
  mesh = renderer->mesh;
  baseHeight = mesh->positions;
  waypointsLength = static_cast<int>(trackChunk->trackPoints.size());
  // This is the true row length only if all rows are equally long, which is what BuildRiver's
  // padding is for.
  verticlesCountInRow = mesh->VertexCount() / waypointsLength;
  Enabled = renderer->IsVisible();
  waveCurve = engine::FindInScene<WaveCurve>();
  if (waveCurve) CallRepeating(0, kUpdateSeconds, [this] { UpdateCurve(); });
}

void GroundWave::UpdateCurve() {
  if (!Enabled || !waveCurve || verticlesCountInRow == 0) return;
  // A reused chunk component has built another surface into the mesh.
  if (mesh->uvs.size() != baseHeight.size()) return;
  const WaveCurve& waves = *waveCurve;
  const float wavetime = engine::GameTime();
  // Starting from the built heights keeps lifts from adding up between updates, and puts rows that
  // have left the view back in place.
  mesh->positions = baseHeight;
  for (int row = 1; row + 1 < waypointsLength; ++row) {
    const int first = row * verticlesCountInRow;
    if (!IsVertexInView(first)) continue;
    for (int i = first; i < first + verticlesCountInRow; ++i) {
      mesh->positions[i].y += waves.Lift(mesh->uvs[i], wavetime);
    }
  }
  mesh->Changed();
}

bool GroundWave::CheckPointInCamera(Vector3 position) const {
  if (!mainCamera) return false;
  const float depth = mainCamera->WorldToScreen(position).z;
  return depth >= 0 && depth <= mainCamera->farClip;
}

void GroundWave::CalcVerticle(int& start, int& end) const {
  const int count = static_cast<int>(baseHeight.size()), row = verticlesCountInRow;
  start = end = -1;
  for (int i = 0; row > 0 && i < count && start < 0; i += row) {
    if (IsVertexInView(i)) start = i;
  }
  for (int i = count - 1; row > 0 && i >= 0 && end < 0; i -= row) {
    if (IsVertexInView(i)) end = i + row;
  }
  // With nothing in view, end stays negative and start does not, so the range is empty.
  start = std::max(start, row);
  end = std::min(end, count - 2 * row - 1);
}

}  // namespace tamber
