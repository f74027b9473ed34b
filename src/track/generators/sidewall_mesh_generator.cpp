/*
 * Builds the walls, tunnels and slopes along the road, one row of vertices for each cross-section.
 * The base class's chunk entry point calls the end hook of the generator before, then the start
 * hook here, then GenerateMesh. Wall, cave and hill each keep a static texture run, shared by all
 * objects of that class, which the start hook clears when another kind came before. The offsets
 * must be set by then, because caps and rows alike are shifted by them.
 */
#include "track/generators/sidewall_mesh_generator.h"

#include "leveldata/record_fields.h"
#include "track/track_material.h"

namespace tamber {

LEVEL_FACTORY(SidewallMeshGeneratorFactory)
SidewallMeshGeneratorFactory::SidewallMeshGeneratorFactory() {
  Offer<SidewallMeshGenerator>("无");
  Offer<SidewallMeshGeneratorCave>("洞穴");
  Offer<SidewallMeshGeneratorWall>("墙壁");
  Offer<SidewallMeshGeneratorEmpty>("空");
  Offer<SidewallMeshGeneratorHill>("山坡");
}

void SidewallMeshGenerator::Offset(Vector2 left, Vector2 right) {
  offset_left = left;
  offset_right = right;
}

// Subtracts along the tangent where ShiftedRight adds, so a positive x means outwards on both
// sides.
Vector3 SidewallMeshGenerator::ShiftedLeft(Vector3 position, const TrackPoint& point) const {
  return position - point.tangent * offset_left.x + point.normal * offset_left.y;
}

Vector3 SidewallMeshGenerator::ShiftedRight(Vector3 position, const TrackPoint& point) const {
  return position + point.tangent * offset_right.x + point.normal * offset_right.y;
}

void SidewallMeshGeneratorWall::ListFields(RecordFields& fields) const { STORED_FIELDS(sideWallHeight); }

// The cast gives null for any other kind, and heights must match exactly. Two separate wall
// objects of equal height therefore join without caps.
bool SidewallMeshGeneratorWall::IsSameWall(const SidewallMeshGenerator& other) const {
  const auto* wall = dynamic_cast<const SidewallMeshGeneratorWall*>(&other);
  return wall && wall->sideWallHeight == sideWallHeight;
}

TextureWindow SidewallMeshGeneratorWall::Window(const TrackMaterial& material) const {
  TextureWindow window = TextureWindow::Of(material.WallTextureRect, material);
  // A low wall shows only the upper part of the texture instead of squeezing it: height 50 against
  // a minimum of 100 moves the bottom edge to the window's middle. From the minimum up, the whole
  // window is stretched over the wall.
  if (sideWallHeight < material.WallTextureMinHeight) {
    window.vBottom = window.V(sideWallHeight / material.WallTextureMinHeight);
  }
  return window;
}

void SidewallMeshGeneratorWall::OnStartGeneratorType(const SidewallMeshGenerator* last, const MeshJob& job) {
  // The run is settled before the caps, which read their texture column from it. A wall of another
  // height keeps the run but still gets caps, and the very first chunk gets none because there is
  // no last generator.
  if (!IsSameKind(last)) run = {};
  if (last && !IsSameWall(*last)) AddCaps(job, MeshBuilder::TriangleOrder::Clockwise);
}

void SidewallMeshGeneratorWall::OnEndGeneratorType(const SidewallMeshGenerator& next, const MeshJob& job) {
  // Runs on the old wall with the new chunk's job, so the cap sits on that chunk's first
  // cross-section but uses this wall's own height and offsets. The order is the reverse of the
  // start cap's, so the two face opposite ways.
  if (!IsSameWall(next)) AddCaps(job, MeshBuilder::TriangleOrder::Counterclockwise);
}

void SidewallMeshGeneratorWall::AddCaps(const MeshJob& job, MeshBuilder::TriangleOrder order) const {
  const TrackPoint& point = job.trackPoints.front();
  const TextureWindow window = Window(job.trackMaterial);
  // One U serves the whole cap, so a single column of the texture is stretched across it.
  const float u = window.U(run.lastUVoffset);
  const Vector2 top{u, window.vTop}, low{u, window.vBottom};
  const Vector3 drop = point.normal * -sideWallHeight;
  const auto addCap = [&, color = point.sidewallColor](Vector3 left, Vector3 right) {
    job.builder.AddQuadNCT(
        {{{left, color, top}, {right, color, top}, {right + drop, color, low}, {left + drop, color, low}}},
        order);
  };
  // The cap is split at these two points, so its top edge passes through them even where they lie
  // off the straight line between the road's edges.
  const Vector3 leftBreak = ShiftedLeft(point.leftSegment, point);
  const Vector3 rightBreak = ShiftedRight(point.rightSegment, point);
  addCap(ShiftedLeft(point.left, point), leftBreak);
  addCap(rightBreak, ShiftedRight(point.right, point));
  addCap(leftBreak, rightBreak);
}

void SidewallMeshGeneratorWall::GenerateMesh(const MeshJob& job) {
  const TrackMaterial& material = job.trackMaterial;
  const TextureWindow window = Window(material);
  TextureWalk walk(run, material.WallTextureLen, material.WAYPOINT_INTERPOLATION_RESOLUTION);
  // World down rather than the road's normal, so the skirts hang straight on a banked road.
  const Vector3 drop = Vector3::kDown * sideWallHeight;
  for (size_t i = 0; i < job.trackPoints.size(); ++i) {
    const TrackPoint& point = job.trackPoints[i];
    const Vector3 left = ShiftedLeft(point.left, point), right = ShiftedRight(point.right, point);
    const Color32 color = point.sidewallColor;
    // Here U runs along the track and V down the wall. The offset is asked for once in each row,
    // since every call after row 0 moves it on.
    const float u = window.U(walk.Mirrored(i));
    const Vector2 top{u, window.vTop}, low{u, window.vBottom};
    const MeshBuilder::Row<4> row{
        {{left + drop, color, low}, {left, color, top}, {right, color, top}, {right + drop, color, low}}};
    i == 0 ? job.builder.StartSidewallWall(row) : job.builder.AddSidewallWall(row);
  }
}

void SidewallMeshGeneratorCave::ListFields(RecordFields& fields) const {
  STORED_FIELDS(roofWidthPercent, roofHeight, isTopCenter);
}

void SidewallMeshGeneratorCave::OnStartGeneratorType(const SidewallMeshGenerator* last, const MeshJob&) {
  if (!IsSameKind(last)) run = {};
}

void SidewallMeshGeneratorCave::GenerateMesh(const MeshJob& job) {
  const TrackMaterial& material = job.trackMaterial;
  const TextureWindow window = TextureWindow::Of(material.CaveTextureRect, material);
  TextureWalk walk(run, material.CaveTextureLen, material.WAYPOINT_INTERPOLATION_RESOLUTION);
  // Half the difference puts the apex midway between the shifted walls. With x offsets of 2 on the
  // left and 6 on the right, the walls move to -2 and +6 and the apex moves by +2.
  const Vector2 apexShift = isTopCenter ? Vector2() : (offset_right - offset_left) * 0.5f;
  for (size_t i = 0; i < job.trackPoints.size(); ++i) {
    const TrackPoint& point = job.trackPoints[i];
    // Each side gives up half of what the roof lacks: width 20 at a share of 0.8 moves both sides
    // in by 2 and leaves a roof of 16.
    const Vector3 inset = point.tangent * (point.width() * (1 - roofWidthPercent) * 0.5f);
    const Vector3 roofLeft = point.left + inset + point.normal * point.height;
    const Vector3 roofRight = point.right - inset + point.normal * point.height;
    const Vector3 apex =
        (roofLeft + roofRight) / 2 + point.normal * (roofHeight + apexShift.y) + point.tangent * apexShift.x;
    const MeshBuilder::Row<5> row =
        ArchRow({ShiftedRight(point.right, point), ShiftedRight(roofRight, point), apex,
                 ShiftedLeft(roofLeft, point), ShiftedLeft(point.left, point)},
                point.sidewallColor, window, material.CaveTextureWall, walk.Mirrored(i));
    i == 0 ? job.builder.StartSharedQuads4(row) : job.builder.AddSharedQuads4(row);
  }
}

void SidewallMeshGeneratorHill::ListFields(RecordFields& fields) const {
  // The stored keys have a capital W that the members lack, so they are set by hand. Changing them
  // would cut the link to existing level data.
  fields.Add("sidewallLength", sidewallLength).key = "sideWallLength";
  fields.Add("sidewallAngle", sidewallAngle).key = "sideWallAngle";
}

void SidewallMeshGeneratorHill::OnStartGeneratorType(const SidewallMeshGenerator* last, const MeshJob&) {
  // The cast of a null `last` is null too, so a hill with nothing before it starts at its own full
  // length and does not taper.
  const auto* hill = dynamic_cast<const SidewallMeshGeneratorHill*>(last);
  if (!hill) run = {};
  sidewallLengthFrom = hill ? hill->sidewallLength : sidewallLength;
}

void SidewallMeshGeneratorHill::GenerateMesh(const MeshJob& job) {
  const TrackMaterial& material = job.trackMaterial;
  const TextureWindow window = TextureWindow::Of(material.HillTextureRect, material);
  TextureWalk walk(run, material.HillTextureLen, material.WAYPOINT_INTERPOLATION_RESOLUTION);
  const float radians = sidewallAngle * engine::kDegreesToRadians;
  // Splits the length into a part outwards and a part upwards: the default 200 at 15 degrees
  // reaches about 193 out and 52 up.
  const Vector2 slope{std::cos(radians), std::sin(radians)};
  const size_t count = job.trackPoints.size();
  // Each row adds one share of the taper to the one before.
  const float taper = count > 1 ? (sidewallLength - sidewallLengthFrom) / static_cast<float>(count - 1) : 0;
  float length = sidewallLengthFrom;
  for (size_t i = 0; i < count; ++i, length += taper) {
    const TrackPoint& point = job.trackPoints[i];
    const Vector3 out = point.tangent * (slope.x * length), up = point.normal * (slope.y * length);
    const Vector3 left = ShiftedLeft(point.left, point), right = ShiftedRight(point.right, point);
    const Color32 color = point.sidewallColor;
    // V runs along the track here and U up the slope, the other way round from the wall.
    const float v = window.V(walk.Mirrored(i));
    const Vector2 foot{window.u0, v}, top{window.u1, v};
    const MeshBuilder::Row<4> row{{{left - out + up, color, top},
                                   {left, color, foot},
                                   {right, color, foot},
                                   {right + out + up, color, top}}};
    i == 0 ? job.builder.StartSidewallHill(row) : job.builder.AddSidewallHill(row);
  }
}

}  // namespace tamber
