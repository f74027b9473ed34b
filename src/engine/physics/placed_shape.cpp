/*
 * Measures distances and sweeps between placed shapes. A convex form is a box core without margin
 * plus a radius, and a mesh is taken triangle by triangle. Nearest and Sweep let ForEachPiece pick
 * the pieces of the other shape near the path and keep the best result; Measure finds the gap
 * between two cores and takes off both radii, and SweepPiece repeats it step by step along the
 * motion. The first shape must be convex, as its mesh is not looked at.
 */
#include "engine/physics/placed_shape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/render/mesh.h"

namespace engine {
namespace {

/// A sweep ends when it is this close to its skin.
constexpr double kArrived = 1e-6;
/// Motion at less than this sine to a surface runs along it, not into it.
constexpr double kGrazing = 1e-5;
constexpr int kMaxSweepSteps = 32;

/// The core of a convex shape, or one triangle of a mesh.
struct Piece {
  // Only a reference, so the core has to outlive the piece.
  const btConvexShape& core;
  btTransform pose;
  double radius = 0;
};

btBoxShape CoreOf(const PlacedShape& shape) {
  btBoxShape core(btVector3(1, 1, 1));
  core.setMargin(0);
  // Set after the margin, because setMargin would add the old margin to it. Set directly, the
  // extents may be zero, as for the point core of a sphere.
  core.setImplicitShapeDimensions(shape.coreExtents);
  return core;
}

/// For cores that cut each other, where there are no nearest points to give a direction.
Approach MeasureCut(const Piece& mover, const Piece& other) {
  const btVector3 away = mover.pose.getOrigin() - other.pose.getOrigin();
  // The gap of 0 and the upward normal stand if no penetration is found below.
  Approach cut{.point = mover.pose.getOrigin()};
  if (other.core.getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    // The shortest way out of one triangle often leads into its neighbour, so leave by the face.
    const auto& triangle = static_cast<const btTriangleShape&>(other.core);
    triangle.calcNormal(cut.normal);
    // Turns the normal to the side where the mover's centre is. `away` and the corners are both
    // relative to the mesh's centre, so they can be subtracted.
    if (cut.normal.dot(away - triangle.m_vertices1[0]) < 0) cut.normal = -cut.normal;
    return cut;
  }
  btGjkEpaSolver2::sResults found;
  if (btGjkEpaSolver2::Penetration(&mover.core, mover.pose, &other.core, other.pose, away, found, false)) {
    // Bullet gives the depth as a negative distance, and the normal in the first shape's own
    // frame.
    cut.gap = found.distance;
    cut.normal = mover.pose.getBasis() * found.normal;
  }
  return cut;
}

Approach Measure(const Piece& mover, const Piece& other) {
  btGjkEpaSolver2::sResults found;
  // Witness points closer than kArrived give no reliable direction, so such cores are treated as
  // cutting each other.
  const bool apart = btGjkEpaSolver2::Distance(&mover.core, mover.pose, &other.core, other.pose,
                                               btVector3(0, 1, 0), found) &&
                     found.distance > kArrived;
  Approach approach;
  if (apart) {
    approach.gap = found.distance;
    approach.normal = (found.witnesses[0] - found.witnesses[1]).normalized();
    // Moved out from the core to the rounded surface.
    approach.point = found.witnesses[1] + approach.normal * other.radius;
  } else {
    approach = MeasureCut(mover, other);
  }
  // Two spheres of radius 0.5 with centres 3 apart have a gap of 2. With centres 0.8 apart it is
  // -0.2, an overlap, though the cores are still apart.
  approach.gap -= mover.radius + other.radius;
  return approach;
}

/// The gap between convex shapes shrinks ever more slowly, so going on at its present rate never overshoots.
std::optional<Approach> SweepPiece(Piece mover, const btVector3& motion, const Piece& other, double skin) {
  const btVector3 start = mover.pose.getOrigin();
  const double slowest = kGrazing * motion.length();
  double fraction = 0;
  for (int step = 1;; ++step) {
    Approach approach = Measure(mover, other);
    // How much of the gap the whole motion would close at the present rate. For a ball of radius
    // 0.5 sent 10 units straight at a wall 5 away, with no skin, the gap is 4.5 and this is 10, so
    // the first step goes to 0.45 and arrives.
    const double closing = -approach.normal.dot(motion);
    // Leaving and sliding are free, even from inside. Between convex shapes a gap that has stopped
    // shrinking does not shrink again on a straight way, so the sweep can end here.
    if (closing <= slowest) return std::nullopt;
    approach.fraction = fraction;
    // A start within the skin or overlapping returns at once with fraction 0. When the steps run
    // out, the place reached so far counts as a hit, which errs towards stopping early.
    if (approach.gap - skin < kArrived || step == kMaxSweepSteps) return approach;
    fraction += (approach.gap - skin) / closing;
    if (fraction > 1) return std::nullopt;
    mover.pose.setOrigin(start + motion * fraction);
  }
}

template <class Visit>
class TriangleVisitor : public btTriangleCallback {
 public:
  TriangleVisitor(const PlacedShape& shape, const Visit& visit) : shape(shape), visit(visit) {}

  void processTriangle(btVector3* corners, int, int) override {
    const auto place = [&](int corner) {
      // Turned and scaled but not moved: the position goes into the piece's pose, as MeasureCut
      // expects.
      return shape.pose.getBasis() * (corners[corner] * shape.meshScale);
    };
    const btTriangleShape triangle(place(0), place(1), place(2));
    visit(Piece{triangle, btTransform(btMatrix3x3::getIdentity(), shape.Center())});
  }

 private:
  const PlacedShape& shape;
  const Visit& visit;
};

/// Visits the convex pieces of `shape` that may reach into `region`.
template <class Visit>
void ForEachPiece(const PlacedShape& shape, const btDbvtVolume& region, const Visit& visit) {
  if (!shape.mesh) return visit(Piece{CoreOf(shape), shape.pose, shape.radius});
  const btVector3& scale = shape.meshScale;
  // A mesh flattened to zero on some axis has no pieces, and the divisions below need a scale
  // without zeros.
  if (!shape.mesh->Shape() || scale.x() * scale.y() * scale.z() == 0) return;
  btVector3 low, high;
  btTransformAabb(region.Mins(), region.Maxs(), 0, shape.pose.inverse(), low, high);
  const btVector3 center = (low + high) / 2 / scale;
  // A mirrored scale must not turn the box inside out. On an axis with scale -2, a region from 2
  // to 6 has centre -2 and extent 1, so it searches -3 to -1.
  const btVector3 extents = (high - low) / 2 / scale.absolute();
  TriangleVisitor<Visit> visitor(shape, visit);
  shape.mesh->Shape()->processAllTriangles(&visitor, center - extents, center + extents);
}

}  // namespace

TriangleTree::TriangleTree(const Mesh& mesh) {
  for (size_t first = 0; first + 2 < mesh.triangles.size(); first += 3) {
    const auto corner = [&](size_t i) { return ToBullet(mesh.positions.at(mesh.triangles[first + i])); };
    const btVector3 a = corner(0), b = corner(1), c = corner(2);
    // Leaves out triangles with an area of 5e-7 or less, which have no usable normal.
    if ((b - a).cross(c - a).length2() > 1e-12) triangles.addTriangle(a, b, c);
  }
  // The Bullet shape points to `triangles`, so a tree must stay where it was built.
  if (triangles.getNumTriangles() > 0) shape.emplace(&triangles, /*useQuantizedAabbCompression=*/false);
}

PlacedShape PlacedShape::Sphere(const btVector3& center, double radius) {
  PlacedShape sphere;
  sphere.pose.setOrigin(center);
  sphere.radius = radius;
  return sphere;
}

btDbvtVolume PlacedShape::Volume() const {
  btVector3 center(0, 0, 0), extents = coreExtents;
  if (const btBvhTriangleMeshShape* triangles = mesh ? mesh->Shape() : nullptr) {
    center = (triangles->getLocalAabbMax() + triangles->getLocalAabbMin()) / 2 * meshScale;
    extents = (triangles->getLocalAabbMax() - triangles->getLocalAabbMin()) / 2 * meshScale.absolute();
  }
  // The absolute basis gives the upright box around a turned one: a core line of half length 1
  // turned 45 degrees reaches about 0.71 along two axes. The radius is the same in all directions
  // and is added afterwards.
  return btDbvtVolume::FromCE(pose * center,
                              pose.getBasis().absolute() * extents + btVector3(radius, radius, radius));
}

btDbvtVolume PlacedShape::SweptVolume(const btVector3& motion, double margin) const {
  btDbvtVolume volume = Volume();
  // Stretches the box only on the side the motion points to; the margin then goes on all sides.
  volume.SignedExpand(motion);
  volume.Expand(btVector3(margin, margin, margin));
  return volume;
}

std::optional<Approach> Nearest(const PlacedShape& convex, const PlacedShape& other, double reach) {
  const btBoxShape core = CoreOf(convex);
  std::optional<Approach> nearest;
  ForEachPiece(other, convex.SweptVolume(btVector3(0, 0, 0), reach), [&](const Piece& piece) {
    const Approach approach = Measure({core, convex.pose, convex.radius}, piece);
    // `reach` is the bar until a first piece passes it. A gap exactly equal to it counts, so
    // touching is found even with a reach of 0.
    if (approach.gap <= (nearest ? nearest->gap : reach)) nearest = approach;
  });
  return nearest;
}

std::optional<Approach> Sweep(const PlacedShape& convex, const btVector3& motion, const PlacedShape& other,
                              double skin) {
  const btBoxShape core = CoreOf(convex);
  std::optional<Approach> first;
  ForEachPiece(other, convex.SweptVolume(motion, skin), [&](const Piece& piece) {
    const std::optional<Approach> hit = SweepPiece({core, convex.pose, convex.radius}, motion, piece, skin);
    if (hit && (!first || hit->fraction < first->fraction)) first = hit;
  });
  return first;
}

}  // namespace engine
