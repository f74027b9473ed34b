/*
 * Builds one flat strip beside the road for each call, two vertices to a row. The caller first
 * picks side, start and texture with SetRoadShoulderAttribute, and GenerateMesh reads that choice
 * from the members, so the two calls must come in pairs. Unlike the sidewalls, a strip starts its
 * texture afresh in each chunk.
 */
#include "track/generators/road_shoulder_mesh_generator.h"

#include "leveldata/record_fields.h"
#include "track/track_material.h"

namespace tamber {

LEVEL_RECORD(RoadShoulderMeshGeneratorDefult, RoadShoulderMeshGeneratorFactory, showLeftShoulder,
             showRightShoulder, needMeshCollider)

RoadShoulderMeshGeneratorFactory::RoadShoulderMeshGeneratorFactory() {
  Offer<RoadShoulderMeshGenerator>("无");
  Offer<RoadShoulderMeshGeneratorDefult>("默认");
}

void RoadShoulderMeshGeneratorDefult::SetRoadShoulderAttribute(bool isLeft, Vector2 start, int index) {
  isLeftShoulder = isLeft;
  offset = start;
  textureIndex = index;
}

void RoadShoulderMeshGeneratorDefult::GenerateMesh(const MeshJob& job) {
  if (!(isLeftShoulder ? showLeftShoulder : showRightShoulder)) return;
  const TrackMaterial& material = job.trackMaterial;
  // An index beyond the material's list makes at() throw.
  const RoadShoulderTextureAttribute& strip =
      (isLeftShoulder ? material.leftRoadShoulder : material.rightRoadShoulder).at(textureIndex);
  TextureWindow window = TextureWindow::Of(strip.textureRect, material);
  if (strip.isFlipX) std::swap(window.u0, window.u1);
  if (strip.isFlipY) std::swap(window.vTop, window.vBottom);

  const Vector2 inner = offset, outer = offset + strip.Span();
  const auto rowAt = [&](const TrackPoint& point, float share) {
    const auto beside = [&](Vector2 reach) {
      // The tangent points to the road's right, so going outwards on the left means subtracting
      // it.
      const Vector3 out = point.tangent * reach.x;
      return (isLeftShoulder ? point.left - out : point.right + out) + point.normal * reach.y;
    };
    const float v = window.V(share);
    // The left-hand vertex comes first on both sides of the road, which keeps the winding the
    // same. That vertex is the outer one on the left shoulder and the inner one on the right.
    return MeshBuilder::Row<2>{{{beside(isLeftShoulder ? outer : inner), point.trackColor, {window.u0, v}},
                                {beside(isLeftShoulder ? inner : outer), point.trackColor, {window.u1, v}}}};
  };

  TextureRun run;
  TextureWalk walk(run, strip.textureLen, material.WAYPOINT_INTERPOLATION_RESOLUTION);
  job.builder.StartSharedQuads1(rowAt(job.trackPoints.front(), 0));
  for (size_t i = 1; i < job.trackPoints.size(); ++i) {
    // Once the texture is used up, the previous cross-section is added again at share 0, so the
    // jump from 1 to 0 falls between two rows in the same place. With a step of 0.5, points 0 to 2
    // get 0, 0.5 and 1, then point 2 gets 0 and point 3 gets 0.5. Resetting `run` also resets the
    // walk, which holds a reference to it.
    if (run.lastUVoffset >= TextureWalk::kNearEnd) {
      run = {};
      job.builder.AddSharedQuads1(rowAt(job.trackPoints[i - 1], 0));
    }
    const float share = walk.Wrapping(i);
    // Landing exactly on 1 keeps small rounding errors from showing at the seam.
    job.builder.AddSharedQuads1(rowAt(job.trackPoints[i], share >= TextureWalk::kNearEnd ? 1 : share));
  }
}

}  // namespace tamber
