/*
 * Turns the cross-sections of one track chunk into rows of vertices for the job's MeshBuilder: a
 * flat strip, a river grid, tubes, a bare collision strip or a sheet of water. Each GenerateMesh
 * walks the track points in order, opens a strip with a Start call on the first row and joins the
 * later rows to it with Add calls. The textured kinds each keep one static texture run for the
 * whole class, which OnStartGeneratorType resets when the kind of surface changes, so it has to
 * run before GenerateMesh. The river, tube and empty kinds can also write to a separate collider
 * builder.
 */
#include "track/generators/track_mesh_generator.h"

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "leveldata/record_fields.h"
#include "track/track_material.h"

namespace tamber {
namespace {

TextureWindow FloorWindow(const TrackMaterial& material) {
  return material.isOpenRoadMaterial ? TextureWindow()
                                     : TextureWindow::Of(material.FloorTextureRect, material);
}

TextureWalk FloorWalk(TextureRun& run, const TrackMaterial& material) {
  return {run, material.FloorTextureLen, material.WAYPOINT_INTERPOLATION_RESOLUTION};
}

/// Red warns the author of a row that hardly advances or turns far from the chunk's overall heading.
Color32 RowColor(std::span<const TrackPoint> points, size_t row) {
  // Both directions are flattened first, so a climb does not count as a turn, but a nearly
  // vertical step counts as too short. A flat step of 0.4 is red, and so is one of 2 that points
  // 80 degrees away from the line between the first and last points.
  constexpr float kShortestStep = 0.5f, kWidestTurn = 75;
  // The first row has no row before it to measure a step from.
  if (row == 0) return points[0].trackColor;
  const Vector3 heading = (points.back().position() - points.front().position()).WithY(0).Normalized();
  const Vector3 step = (points[row].position() - points[row - 1].position()).WithY(0);
  const bool suspect = step.Length() < kShortestStep || Angle(heading, step) > kWidestTurn;
  return suspect ? Color32{255, 0, 0, 255} : points[row].trackColor;
}

/// Columns of about `columnWidth`, from the right edge to the left.
VerticesAttribute RiverRow(const TrackPoint& point, float columnWidth, Color32 color, float v) {
  constexpr int kMaxColumns = 1024;
  const Vector3 corners[] = {point.right, point.rightSegment, point.leftSegment, point.left};
  float lengths[3];
  for (int part = 0; part < 3; ++part) lengths[part] = Distance(corners[part], corners[part + 1]);
  const float width = lengths[0] + lengths[1] + lengths[2];

  // The right edge counts towards the first part, so that part holds one vertex more than it has
  // columns.
  VerticesAttribute row{{{point.right, color, {0, v}}}, {1, 0, 0}};
  float walked = 0;
  for (int part = 0; part < 3; ++part) {
    // A part 5 long with columns 2 wide rounds 2.5 up to 3 columns, with vertices at 2, 4 and 5. A
    // part without length adds none. The limit holds for each part by itself.
    const int columns = engine::CeilToInt(lengths[part] / columnWidth);
    if (columns < 0 || columns > kMaxColumns) throw LevelDataError("A river is too wide for its columns");
    const Vector3 direction = (corners[part + 1] - corners[part]).Normalized();
    for (int column = 1; column <= columns; ++column) {
      // The last column takes the corner itself, so rounding leaves no gap there, and it is as
      // wide as whatever remains.
      const float along = column == columns ? lengths[part] : columnWidth * column;
      const Vector3 position = column == columns ? corners[part + 1] : corners[part] + direction * along;
      // A row whose parts all lack length has no columns, so a width of 0 is never divided by.
      row.vertices.push_back({position, color, {engine::Clamp01((walked + along) / width), v}});
    }
    row.counts[part] += columns;
    walked += lengths[part];
  }
  return row;
}

/// Repeats the first vertex of each part until the part has its wanted count.
void PadRiverRow(VerticesAttribute& row, const std::array<int, 3>& wanted, Color32 color) {
  // No wanted count may be below the row's own, or the number to insert turns negative. With
  // counts 3, 2, 3 and wanted 4, 2, 4, one copy goes in at 0 and one at 6, which makes 10
  // vertices. A copy lies on its original, so the outline of the row stays the same.
  size_t start = 0;
  for (int part = 0; part < 3; ++part) {
    // An empty last part starts past the row's end.
    MeshVertex copy = row.vertices[std::min(start, row.vertices.size() - 1)];
    copy.color = color;
    row.vertices.insert(row.vertices.begin() + start, wanted[part] - row.counts[part], copy);
    start += wanted[part];
  }
}

/// The middle of a lane's top face, `offset` from the road's middle, and the direction across it.
std::pair<Vector3, Vector3> LaneAnchor(const TrackPoint& point, float offset) {
  // The fallback serves where two corners coincide and give no direction.
  const auto direction = [](Vector3 from, Vector3 to, Vector3 fallback) {
    const Vector3 unit = (to - from).Normalized();
    return unit == Vector3::kZero ? fallback : unit;
  };
  const Vector3 middle = (point.rightSegment - point.leftSegment).Normalized();
  const float halfMiddle = Distance(point.leftSegment, point.rightSegment) / 2;
  // Past the middle part, the rest of the offset follows the slope of the side. With a middle part
  // 4 wide, an offset of -3 ends 1 unit out from leftSegment. Nothing stops it at the road's edge,
  // so a lane farther out carries on along the same line.
  if (offset < -halfMiddle) {
    const Vector3 across = direction(point.left, point.leftSegment, middle);
    return {point.leftSegment + across * (offset + halfMiddle), across};
  }
  if (offset > halfMiddle) {
    const Vector3 across = direction(point.rightSegment, point.right, middle);
    return {point.rightSegment + across * (offset - halfMiddle), across};
  }
  const Vector3 across =
      direction(point.leftSegment, point.rightSegment, (point.right - point.left).Normalized());
  return {(point.leftSegment + point.rightSegment) / 2 + across * offset, across};
}

}  // namespace

// The labels read none, default, default 3D, water and empty. Water comes before empty here,
// unlike in the enum.
LEVEL_FACTORY(TrackMeshGeneratorFactory)
TrackMeshGeneratorFactory::TrackMeshGeneratorFactory() {
  Offer<TrackMeshGenerator>("无");
  Offer<TrackMeshGeneratorDefault>("默认");
  Offer<TrackMeshGeneratorDefault3D>("默认3D");
  Offer<TrackMeshGeneratorWater>("水");
  Offer<TrackMeshGeneratorEmpty>("空");
}

// This clears only the flat strip's run; the tube and water kinds have their own.
void TrackMeshGeneratorDefault::OnStartGeneratorType(const TrackMeshGenerator* last, const MeshJob&) {
  if (!IsSameKind(last)) run = {};
}

// On the river material the grid goes to the job's builder and the strip to the collider builder,
// if one is set. On other materials the strip goes to the job's builder even when there is a
// collider builder.
void TrackMeshGeneratorDefault::GenerateMesh(const MeshJob& job) {
  const bool river = job.trackMaterial.type == TrackMaterialType::River;
  if (river) BuildRiver(job);
  MeshBuilder& builder = river && colliderBuilder ? *colliderBuilder : job.builder;
  const TextureWindow window = FloorWindow(job.trackMaterial);
  TextureWalk walk = FloorWalk(run, job.trackMaterial);
  for (size_t i = 0; i < job.trackPoints.size(); ++i) {
    // The texture is shared out by the break points of the row before.
    const TrackPoint &point = job.trackPoints[i], &before = job.trackPoints[i == 0 ? 0 : i - 1];
    // Row 0 is measured against itself. With 1 to the left break point, 2 between the break points
    // and 1 to the right edge, the inner vertices land at a quarter and three quarters of the
    // window.
    const float leftPart = Distance(point.left, before.leftSegment);
    const float rightPart = Distance(point.right, before.rightSegment);
    // The lower bound keeps a row whose corners all coincide from dividing by 0.
    const float width =
        std::max(leftPart + Distance(before.leftSegment, before.rightSegment) + rightPart, 1e-5f);
    const Color32 color = RowColor(job.trackPoints, i);
    const float v = window.V(walk.Mirrored(i));
    const MeshBuilder::Row<4> row{{{point.left, color, {window.u0, v}},
                                   {point.leftSegment, color, {window.U(leftPart / width), v}},
                                   {point.rightSegment, color, {window.U(1 - rightPart / width), v}},
                                   {point.right, color, {window.u1, v}}}};
    i == 0 ? builder.StartDefaultTrack(row) : builder.AddDefaultTrack(row);
  }
}

void TrackMeshGeneratorDefault::BuildRiver(const MeshJob& job) {
  TextureWalk walk = FloorWalk(run, job.trackMaterial);
  // All rows are gathered before any is written, because padding needs the largest count of each
  // part over the whole chunk. Equal rows let AddEndless join each one to the row before, and let
  // GroundWave get the row length by dividing the vertex count by the number of track points.
  std::vector<VerticesAttribute> rows;
  std::array<int, 3> widest{};
  for (size_t i = 0; i < job.trackPoints.size(); ++i) {
    rows.push_back(RiverRow(job.trackPoints[i], job.trackMaterial.RIVER_MESH_WIDTH,
                            RowColor(job.trackPoints, i), walk.Wrapping(i)));
    for (int part = 0; part < 3; ++part) widest[part] = std::max(widest[part], rows.back().counts[part]);
  }
  const Color32 lastColor = RowColor(job.trackPoints, rows.size() - 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    PadRiverRow(rows[i], widest, lastColor);
    // RiverRow runs from right to left, while the builder's triangles face up for rows that run
    // from left to right. The row is reversed in place, and only after padding, because its counts
    // follow the order from the right.
    const std::vector<MeshVertex>& row = VerticesAttribute::Reverse(rows[i].vertices);
    i == 0 ? job.builder.StartEndless(row) : job.builder.AddEndless(row);
  }
}

void TrackMeshGeneratorDefault3D::ListFields(RecordFields& fields) const {
  // modelCount is not listed, so it keeps its default unless code sets it.
  STORED_FIELDS(trackDis, trackWidth, trisCount, showLeftTrack, showCenterTrack, showRightTrack, PipeScale,
                showLeftTrackStartPipeHead, showLeftTrackEndPipeHead, showCenterTrackStartPipeHead,
                showCenterTrackEndPipeHead, showRightTrackStartPipeHead, showRightTrackEndPipeHead);
}

void TrackMeshGeneratorDefault3D::OnStartGeneratorType(const TrackMeshGenerator* last, const MeshJob&) {
  if (!IsSameKind(last)) run = {};
}

// A lane past 2 is hidden, so raising modelCount above 3 shows no further tubes by itself.
bool TrackMeshGeneratorDefault3D::ShowsLane(int lane) const {
  return lane == 0 ? showLeftTrack : lane == 1 ? showCenterTrack : lane == 2 && showRightTrack;
}

void TrackMeshGeneratorDefault3D::GenerateMesh(const MeshJob& job) {
  const TextureWindow window = FloorWindow(job.trackMaterial);
  TextureWalk walk = FloorWalk(run, job.trackMaterial);
  // Rows are computed for all lanes together, so that the texture walk is asked once for each row
  // and the lanes share its v.
  std::vector<std::vector<VerticesAttribute>> rows;
  for (size_t i = 0; i < job.trackPoints.size(); ++i) {
    rows.push_back(GetModelAttribute(job.trackPoints[i], window.u0, window.u1, window.V(walk.Mirrored(i))));
  }
  const Color32 colliderColor = RowColor(job.trackPoints, rows.size() - 1);
  // Each lane has to be finished before the next starts, because the builder joins a row to
  // whatever was appended last.
  for (int lane = 0; lane < modelCount; ++lane) {
    if (!ShowsLane(lane)) continue;
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::vector<MeshVertex>& ring = rows[i][lane].vertices;
      i == 0 ? job.builder.StartEndless(ring) : job.builder.AddEndless(ring);
      if (!colliderBuilder) continue;
      // The first two ring vertices are the edges of the top face. With trackDis 2 and trackWidth
      // 1, the face is 1 wide and the strip 2, so on a flat road the strips of lanes at -2, 0 and
      // 2 cover -3 to 3 without a gap.
      const Vector3 centre = (ring[0].position + ring[1].position) / 2;
      const Vector3 reach = (ring[1].position - ring[0].position).Normalized() * (trackDis / 2);
      const MeshBuilder::Row<2> strip{{{centre - reach, colliderColor}, {centre + reach, colliderColor}}};
      i == 0 ? colliderBuilder->StartSharedQuads1(strip) : colliderBuilder->AddSharedQuads1(strip);
    }
  }
}

std::vector<VerticesAttribute> TrackMeshGeneratorDefault3D::GetModelAttribute(const TrackPoint& trackPoint,
                                                                              float uvFromX, float uvToX,
                                                                              float uvY) const {
  const int sides = Sides();
  // Turning the way back along one side by the inner angle gives the way along the next: 90
  // degrees for 4 sides, 60 for 3.
  const Quaternion corner = Quaternion::AngleAxis(InnerAngle(), Cross(trackPoint.tangent, trackPoint.normal));
  std::vector<VerticesAttribute> lanes(std::max(modelCount, 0));
  for (int lane = 0; lane < modelCount; ++lane) {
    // Three lanes 2 apart lie at -2, 0 and 2. An even number has no middle lane and shifts by half
    // a step, so four lie at -3, -1, 1 and 3.
    const float offset = trackDis * (lane - modelCount / 2) + (modelCount % 2 == 0 ? trackDis / 2 : 0);
    const auto [anchor, across] = LaneAnchor(trackPoint, offset);
    std::vector<MeshVertex>& ring = lanes[lane].vertices;
    ring.resize(sides + 1);
    // The last vertex is a copy of the first, not a computed one, so the ring closes even where
    // the inner angle loses its fraction, as with 7 sides (128 for about 128.57). It is a vertex
    // of its own because its u is the far end of the window.
    ring[0].position = ring[sides].position = anchor - across * (trackWidth / 2);
    ring[1].position = anchor + across * (trackWidth / 2);
    for (int i = 2; i < sides; ++i) {
      const Vector3 back = (ring[i - 2].position - ring[i - 1].position).Normalized();
      ring[i].position = ring[i - 1].position + corner * back * trackWidth;
    }
    for (int i = 0; i <= sides; ++i) {
      ring[i].color = trackPoint.trackColor;
      ring[i].uv = {engine::Lerp(uvFromX, uvToX, static_cast<float>(i) / sides), uvY};
    }
  }
  return lanes;
}

std::shared_ptr<engine::Mesh> TrackMeshGeneratorDefault3D::GetPipeMesh(const engine::Mesh& mesh) const {
  auto scaled = std::make_shared<engine::Mesh>();
  for (const Vector3 position : mesh.positions) scaled->positions.push_back(position * PipeScale);
  scaled->uvs = mesh.uvs;
  // Baked models carry their paint and shading in the vertices.
  scaled->colors = mesh.colors;
  scaled->triangles = mesh.triangles;
  // Normals depend on positions and triangles, so both have to be filled in by now.
  scaled->RecomputeNormals();
  scaled->Changed();
  return scaled;
}

void TrackMeshGeneratorEmpty::ListFields(RecordFields& fields) const { STORED_FIELDS(needCollider); }

void TrackMeshGeneratorEmpty::GenerateMesh(const MeshJob& job) {
  // Without a collider builder the flag has no effect. The job's builder stays untouched either
  // way.
  if (!needCollider || !colliderBuilder) return;
  for (size_t i = 0; i < job.trackPoints.size(); ++i) {
    const TrackPoint& point = job.trackPoints[i];
    const std::array row{point.left, point.leftSegment, point.rightSegment, point.right};
    i == 0 ? colliderBuilder->StartEmptyTrackCollider(row) : colliderBuilder->AddEmptyTrackCollider(row);
  }
}

void TrackMeshGeneratorWater::OnStartGeneratorType(const TrackMeshGenerator* last, const MeshJob&) {
  if (!IsSameKind(last)) run = {};
}

void TrackMeshGeneratorWater::GenerateMesh(const MeshJob& job) {
  constexpr float kOpenSeaWidth = 1000;
  const auto* water = dynamic_cast<const TrackMaterialWater*>(&job.trackMaterial);
  // The message says that the road type should be set to Water. The builder receives nothing in
  // this case.
  if (!water) return engine::LogError("错误: 道路类型应设为Water类型!");

  const TrackPoint& first = job.trackPoints.front();
  // The first row sets the repeats across for the whole chunk: 30 wide at a texture width of 10
  // gives 3. Wider rows stretch the texture instead of repeating it more often. The chunk needs at
  // least one track point.
  const float uMax = first.width() / water->WaterTextureWidth;
  const auto rowAt = [uMax](const TrackPoint& point, Color32 color, float v) {
    return MeshBuilder::Row<2>{{{point.left, color, {0, v}}, {point.right, color, {uMax, v}}}};
  };
  TextureWalk walk(run, water->WaterTextureLen, water->WAYPOINT_INTERPOLATION_RESOLUTION);
  const float startV = walk.Mirrored(0);
  job.builder.StartSharedQuads1(rowAt(first, first.trackColor, startV));

  // If every later row is at least 1000 wide and matches the first row's colour, alpha aside, one
  // quad from the first row to the last replaces them all, and the shape of the rows between is
  // dropped. A chunk with a single point passes too, as it has no later row to test.
  const bool openSea = std::ranges::all_of(job.trackPoints.subspan(1), [&](const TrackPoint& point) {
    const Color32 a = point.trackColor, b = first.trackColor;
    return point.width() >= kOpenSeaWidth && a.r == b.r && a.g == b.g && a.b == b.b;
  });
  if (openSea) return job.builder.AddSharedQuads1(rowAt(job.trackPoints.back(), first.trackColor, startV));
  for (size_t i = 1; i < job.trackPoints.size(); ++i) {
    job.builder.AddSharedQuads1(rowAt(job.trackPoints[i], job.trackPoints[i].trackColor, walk.Mirrored(i)));
  }
}

}  // namespace tamber
