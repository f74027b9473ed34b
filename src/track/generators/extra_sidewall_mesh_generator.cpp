/*
 * Sweeps a five-point arch along the chunk's cross-sections and hands it to the mesh builder row
 * by row. The texture position lives in a run shared by all arches of this class, so it carries on
 * from chunk to chunk until another kind comes between.
 */
#include "track/generators/extra_sidewall_mesh_generator.h"

#include "leveldata/record_fields.h"
#include "track/track_material.h"

namespace tamber {

LEVEL_RECORD(ExtraSidewallMeshGeneratorBigCave, ExtraSidewallMeshGeneratorFactory, width, heightAboveFloor,
             heightAboveFloorMiddle, heightBelowFloor)

ExtraSidewallMeshGeneratorFactory::ExtraSidewallMeshGeneratorFactory() {
  Offer<ExtraSidewallMeshGenerator>("无");
  Offer<ExtraSidewallMeshGeneratorBigCave>("大洞穴");
}

void ExtraSidewallMeshGeneratorBigCave::OnStartGeneratorType(const ExtraSidewallMeshGenerator* last,
                                                             const MeshJob&) {
  if (!IsSameKind(last)) run = {};
}

void ExtraSidewallMeshGeneratorBigCave::GenerateMesh(const MeshJob& job) {
  const TrackMaterial& material = job.trackMaterial;
  const TextureWindow window = TextureWindow::Of(material.BigCaveTextureRect, material);
  // One row stands for four cross-sections, so the texture's step is worked out from four times
  // their spacing.
  TextureWalk walk(run, material.BigCaveTextureLen,
                   MESH_GENERATION_STEP * material.WAYPOINT_INTERPOLATION_RESOLUTION);
  // With the default sizes the walls' tops are at 30, the apex at 130, and the feet at 30 - 400 =
  // -370.
  const Vector3 wall = Vector3::kDown * (heightAboveFloor + heightBelowFloor);
  const size_t last = job.trackPoints.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    // The last cross-section gets a row even off the step, so the arch reaches the chunk's end: 10
    // points give rows at 0, 4, 8 and 9.
    if (i % MESH_GENERATION_STEP != 0 && i != last) continue;
    const TrackPoint& point = job.trackPoints[i];
    const Vector3 middle = point.position() + Vector3::kUp * heightAboveFloorMiddle;
    // Flattening the tangent keeps both walls level with each other on a banked road.
    const Vector3 out = point.tangent.WithY(0).Normalized() * width;
    const MeshBuilder::Row<5> row =
        ArchRow({middle + out + wall, middle + out, middle + Vector3::kUp * heightAboveFloor, middle - out,
                 middle - out + wall},
                point.sidewallColor, window, material.BigCaveTextureWall, walk.Mirrored(i));
    i == 0 ? job.builder.StartSharedQuads4(row) : job.builder.AddSharedQuads4(row);
  }
}

}  // namespace tamber
