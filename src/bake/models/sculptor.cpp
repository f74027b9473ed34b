/*
 * Turns a design into a mesh that keeps within a triangle budget. The constructor measures the
 * bodies and polygonises the fused ones once; Run then looks for the finest tolerance that fits,
 * building a whole trial with At at each step, and shades the winner. At gathers the faces of the
 * bodies, leaves out those buried in others, and casts the decals on to what remains, so faces
 * must come before decals. Faces and fragments point into the design, which has to outlive the
 * sculpture.
 */
#include "bake/models/sculptor.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace tamber::bake {
namespace {

// Tolerances as shares of the model's size.
constexpr float kFinest = 0.0006f;
constexpr float kCoarsest = 0.1f;
// Each step halves the range on a logarithmic scale. From 0.0006 to 0.1 is a factor of 167, which
// 7 steps bring down to about 1.04.
constexpr int kSearchSteps = 7;
/// Cells along the side of a cube as large as a fused body's box.
constexpr float kCells = 40;
/// The simplifier measures a mean error, the tessellator the greatest.
constexpr float kMeanError = 0.65f;
/// The eye is drawn to decals, and their triangles come cheap.
constexpr float kDecalTolerance = 0.25f;

struct PatchPoint {
  vec3 at;  ///< In the decal's space.
  // The face and the weights of its three corners, so the point can be found again on the face
  // whatever space `at` is in.
  Anchor anchor;
  // Clip leaves this false on the points that it makes, so it has to be set after clipping.
  bool exposed = false;
};

/// A convex part of one face.
using Patch = std::vector<PatchPoint>;

/// The part of a patch where `side` is not negative.
template <class Side>
Patch Clip(const Patch& patch, Side side) {
  Patch result;
  // Goes round the edges, keeping points on the right side and adding one where an edge crosses.
  // An empty patch stays empty.
  for (size_t i = 0; i < patch.size(); ++i) {
    const PatchPoint& a = patch[i];
    const PatchPoint& b = patch[(i + 1) % patch.size()];
    const float atA = side(a.at), atB = side(b.at);
    if (atA >= 0) result.push_back(a);
    // A point exactly on the line gives a product of 0. It was kept above and needs no second
    // copy.
    if (atA * atB >= 0) continue;
    // Sides of 3 and -1 cross at t = 0.75. The anchor is mixed by the same share, so it stays true
    // to the position.
    const float t = atA / (atA - atB);
    result.push_back(
        {glm::mix(a.at, b.at, t), {a.anchor.face, glm::mix(a.anchor.shares, b.anchor.shares, t)}});
  }
  return result;
}

/// The depth of the visible point nearest to the decal's own plane.
float NearestDepth(const std::vector<Patch>& patches) {
  float depth = kFar;
  for (const Patch& patch : patches) {
    for (const PatchPoint& point : patch) {
      // Compares distances from the plane but keeps the sign, as Cast needs to know on which side
      // the surface lies.
      if (point.exposed && std::abs(point.at.z) < std::abs(depth)) depth = point.at.z;
    }
  }
  return depth;
}

class Sculptor {
 public:
  explicit Sculptor(const Design& design) : design(design) {
    Extent whole;
    for (const Body& body : design.bodies) {
      bounds.push_back(body.Bounds());
      whole.Include(bounds.back());
    }
    size = whole.Longest();
    // Needs a second pass, because Fuse works with `size`, which is known only after all bodies
    // are measured. Bodies that are not fused get an empty entry to keep the indices equal.
    for (const Body& body : design.bodies) fused.push_back(body.Fused() ? Fuse(body) : WeldedSurface({}));
  }

  Sculpture Run() const {
    const size_t budget = design.triangleBudget;
    float fine = size * kFinest, coarse = size * kCoarsest;
    std::optional<Sculpture> best;
    for (int step = 0; step < kSearchSteps; ++step) {
      // The geometric mean gives fine and coarse tolerances equal weight. The first trial is at
      // 0.0077 of the size.
      const float tolerance = std::sqrt(fine * coarse);
      Sculpture trial = At(tolerance);
      const bool fits = trial.TriangleCount() <= budget;
      (fits ? coarse : fine) = tolerance;
      if (fits) best = std::move(trial);
    }
    // Here no trial fitted, so `coarse` is still at its starting value, the loosest tolerance
    // allowed.
    if (!best) best = At(coarse);
    if (best->TriangleCount() > budget) {
      design.source->Fail(
          fmt::format("needs at least {} triangles, but \"tris\" is {}", best->TriangleCount(), budget));
    }
    // Normals do not affect the count, so only the chosen trial pays for them.
    Shade(*best);
    return std::move(*best);
  }

 private:
  static float Cell(const Body& body) {
    const Extent extent = body.Bounds();
    const vec3 sides = extent.high - extent.low;
    // The cube with the volume of the box, but at least a fifth of its longest side, so a thin rod
    // does not get tiny cells. A box of 10 by 0.1 by 0.1 counts as 2, not 0.46, and gets cells of
    // 0.05 at detail 1.
    const float cube = std::max(std::cbrt(sides.x * sides.y * sides.z), extent.Longest() / 5);
    return cube / (kCells * std::clamp(body.detail, 0.5f, 2.0f));
  }

  static Field FieldOf(const Body& body) {
    // Holds a reference, so the body must outlive the field.
    return [&body](vec3 point) { return body.Distance(point); };
  }

  WeldedSurface Fuse(const Body& body) const {
    const float cell = Cell(body);
    Surface surface = Polygonise(FieldOf(body), body.Bounds(), cell);
    for (Triangle& triangle : surface) {
      // The whole surface starts as the first solid's; the later ones then claim their parts.
      for (Corner& corner : triangle) corner.finish = body.solids[0].finish;
    }
    bool uniform = true;
    for (size_t i = 1; i < body.solids.size(); ++i) {
      const Solid& solid = body.solids[i];
      // While all solids so far match the first there is nothing to divide. After one that
      // differs, even a solid like the first must be handled, since it may have to win ground
      // back.
      uniform = uniform && solid.finish == body.solids[0].finish && solid.bones == body.solids[0].bones;
      if (uniform) continue;
      const auto nearerThanEarlier = [&](vec3 point) {
        float earlier = kFar;
        for (size_t j = 0; j < i; ++j) earlier = std::min(earlier, body.solids[j].Distance(point));
        // Negative where this solid is nearer than all before it.
        return solid.Distance(point) - earlier;
      };
      Divide(surface, nearerThanEarlier, cell / 2, [&](Corner& corner) {
        corner.finish = solid.finish;
        corner.zone = solid.bones == body.solids[0].bones ? 0 : solid.bones[0] + 1;
      });
    }
    for (const Solid& cut : body.cuts) {
      if (cut.finish == kOwnFinish) continue;
      // The surface follows the cut only roughly and is rounded off by the blend, so the finish
      // reaches a little beyond the cut itself.
      const auto onCut = [&](vec3 point) { return cut.Distance(point) - cell * 0.3f - cut.blend / 4; };
      Divide(surface, onCut, cell / 2, [&](Corner& corner) { corner.finish = cut.finish; });
    }
    // Paint comes after solids and cuts, so its finish wins over theirs.
    Paint(body, surface, cell / 4);
    // The search simplifies many times; what no tolerance could see goes once, here.
    return WeldedSurface(WeldedSurface(surface).Simplified(size * kFinest / 4 / body.detail));
  }

  void Paint(const Body& body, Surface& surface, float precision) const {
    for (const Solid& paint : body.paints) {
      // The small allowance catches paint whose side lies exactly in the surface.
      const auto inside = [&](vec3 point) { return paint.Distance(point) - size * 1e-4f; };
      Divide(surface, inside, precision, [&](Corner& corner) { corner.finish = paint.finish; });
    }
    // A set, so that solids that share a chain of bones do not mark its joints twice.
    std::set<std::vector<int>> chains;
    for (const Solid& solid : body.solids) chains.insert(solid.bones);
    for (const std::vector<int>& chain : chains) {
      for (size_t joint = 1; joint < chain.size(); ++joint) {
        const auto past = [&](vec3 point) { return BeforeJoint(design.skeleton, chain, joint, point); };
        // The marks add up along the chain: past both joints of {2, 5, 7} the zone has grown by
        // 500 + 700. BeforeJoint is linear in the point, so a precision as coarse as the model is
        // enough.
        Divide(surface, past, size, [&](Corner& corner) { corner.zone += 100 * chain[joint]; });
      }
    }
  }

  // Detail counts squared: at detail 2 the tolerance is a quarter.
  static float Tolerance(float detail, float tolerance) { return tolerance / (detail * detail); }

  Surface Tessellate(size_t index, float tolerance) const {
    const Body& body = design.bodies[index];
    // A small shape shows a given error more than a large one does.
    tolerance = Tolerance(body.detail, tolerance) * std::max(std::cbrt(bounds[index].Longest() / size), 0.5f);
    if (body.Fused()) return fused[index].Simplified(tolerance * kMeanError);
    Surface surface = body.solids[0].Tessellate(tolerance);
    if (body.paints.empty()) return surface;
    // Edges of paint need a fine surface whatever the trial's tolerance, so the precision is at
    // most a hundredth of the body. Simplifying then removes the triangles that this did not need.
    const float precision = std::min(tolerance, bounds[index].Longest() / 100);
    Paint(body, surface, precision / 2);
    return WeldedSurface(surface).Simplified(precision * kMeanError / 2);
  }

  /// The bodies that always hide whatever of body `index` is inside them.
  std::vector<size_t> Covers(size_t index) const {
    const Body& body = design.bodies[index];
    const std::vector<int>& bones = body.solids[0].bones;
    // A body with other bones could move away and bare what it hid at rest, so both must hang on
    // the same chain throughout.
    const auto movesAlike = [&](const Solid& solid) { return solid.bones == bones; };
    const auto opaque = [&](const Solid& solid) { return !design.finishes[solid.finish].Translucent(); };
    std::vector<size_t> covers;
    if (!std::ranges::all_of(body.solids, movesAlike)) return covers;
    for (size_t i = 0; i < design.bodies.size(); ++i) {
      const Body& other = design.bodies[i];
      if (i != index && other.node == body.node && bounds[i].Overlaps(bounds[index]) &&
          std::ranges::all_of(other.solids, movesAlike) && std::ranges::all_of(other.solids, opaque) &&
          std::ranges::all_of(other.paints, opaque)) {
        covers.push_back(i);
      }
    }
    return covers;
  }

  /// Whether the point is inside a body even as tessellated, which shaves its curves.
  bool Inside(size_t index, vec3 point, float tolerance) const {
    const Body& body = design.bodies[index];
    const float margin = 1.5f * Tolerance(body.detail, tolerance) + 2 * body.solids[0].roughness;
    // The box is the cheap test and spares the field for points far away. The margin allows for
    // flat triangles and roughness lying deeper than the field's surface.
    return bounds[index].Distance(point) == 0 && body.Distance(point) < -margin;
  }

  bool Buried(const Triangle& t, size_t cover, float tolerance) const {
    // Tests the corners, the middles of the edges and the centre. One point outside keeps the
    // whole triangle.
    for (int i = 0; i < 3; ++i) {
      if (!Inside(cover, t[i].position, tolerance) ||
          !Inside(cover, (t[i].position + t[(i + 1) % 3].position) / 2.0f, tolerance)) {
        return false;
      }
    }
    return Inside(cover, Centre(t), tolerance);
  }

  Sculpture At(float tolerance) const {
    Sculpture sculpture{.size = size};
    for (size_t i = 0; i < design.bodies.size(); ++i) {
      const std::vector<size_t> covers = Covers(i);
      for (const Triangle& triangle : Tessellate(i, tolerance)) {
        // A single cover has to hide the whole triangle; two that hide half each do not count.
        if (std::ranges::none_of(covers, [&](size_t cover) { return Buried(triangle, cover, tolerance); })) {
          // Faces are added body by body, and Shade depends on those runs staying together.
          sculpture.faces.push_back({triangle, &design.bodies[i]});
        }
      }
    }
    std::vector<std::pair<Extent, int>> layers;
    for (const Decal& decal : design.decals) {
      const size_t first = sculpture.fragments.size();
      const Extent covered = Cast(decal, tolerance, sculpture);
      // One above the highest earlier decal that it overlaps. If the second overlaps the first and
      // the third only the second, they get 1, 2 and 3; a third that overlaps only the first gets
      // 2.
      int layer = 1;
      for (const auto& [extent, below] : layers) {
        if (extent.Overlaps(covered)) layer = std::max(layer, below + 1);
      }
      // Grown slightly so that decals that just touch are also put on separate layers.
      layers.emplace_back(covered.Grown(size * 1e-4f), layer);
      for (size_t i = first; i < sculpture.fragments.size(); ++i) sculpture.fragments[i].layer = layer;
    }
    return sculpture;
  }

  bool Exposed(const Face& face, vec3 point) const {
    for (size_t i = 0; i < design.bodies.size(); ++i) {
      const Body& other = design.bodies[i];
      // Bodies on other nodes are passed over, as is see-through cover. The tolerance of 0 leaves
      // only the roughness as margin.
      if (&other != face.body && other.node == face.body->node && Inside(i, point, 0) &&
          !design.finishes[other.solids[0].finish].Translucent()) {
        return false;
      }
    }
    return true;
  }

  /// A decal lands on its own node and, if it names a bone, only on what follows that bone. It passes
  /// through glass that is added after it.
  bool LandsOn(const Decal& decal, const Body& body) const {
    // Compares places in the list, so `body` must be an element of design.bodies and not a copy.
    const bool later = &body >= design.bodies.data() + decal.bodiesBefore;
    if (later && design.finishes[body.solids[0].finish].Translucent()) return false;
    const auto follows = [&](const Solid& solid) { return std::ranges::count(solid.bones, decal.bone) > 0; };
    return body.node == decal.node && (decal.bone == 0 || std::ranges::any_of(body.solids, follows));
  }

  /// The visible parts of faces that lie in line with a figure.
  std::vector<Patch> Patches(const Decal& decal, const Polygon& figure,
                             const std::vector<Face>& faces) const {
    const std::vector<Polygon> pieces = ConvexPieces(figure);
    Extent column;
    // Endless in depth, so the box test judges only x and y. Cast limits the depth later.
    for (const vec2 point : figure) column.Include(Extent{{point, -kFar}, {point, kFar}});
    const mat4 toDecal = glm::inverse(decal.toModel);
    // Normals need the inverse transpose of the matrix for points. That matrix is itself the
    // inverse of toModel, so the transpose of toModel remains.
    const mat3 facingToDecal = glm::transpose(mat3(decal.toModel));
    std::vector<Patch> patches;
    for (size_t i = 0; i < faces.size(); ++i) {
      const Face& face = faces[i];
      // Drops faces turned more than about 87 degrees from the decal's axis, on which the figure
      // would smear.
      if (!LandsOn(decal, *face.body) || Unit(facingToDecal * Facing(face.triangle)).z < 0.05f) continue;
      Extent extent;
      Patch whole;
      for (int c = 0; c < 3; ++c) {
        // Each corner starts with a weight of 1 for itself, and Clip mixes these from there.
        whole.push_back({Apply(toDecal, face.triangle[c].position), {i, mat3(1)[c]}});
        extent.Include(whole.back().at);
      }
      if (!extent.Overlaps(column)) continue;
      for (const Polygon& piece : pieces) {
        Patch patch = whole;
        for (size_t e = 0; e < piece.size() && !patch.empty(); ++e) {
          const vec2 edge = piece[(e + 1) % piece.size()] - piece[e];
          // The pieces run anticlockwise, so the inside lies left of each edge, where the cross
          // product is positive.
          patch = Clip(patch, [&](vec3 point) { return Cross(edge, vec2(point) - piece[e]); });
        }
        for (PatchPoint& point : patch) point.exposed = Exposed(face, Apply(decal.toModel, point.at));
        // One visible point keeps the whole patch.
        if (std::ranges::any_of(patch, &PatchPoint::exposed)) patches.push_back(patch);
      }
    }
    return patches;
  }

  /// Adds the decal's fragments and returns the space that they take.
  Extent Cast(const Decal& decal, float tolerance, Sculpture& sculpture) const {
    // The tolerance is in the model's units and the outline in the decal's, so it is divided by
    // the scale between them.
    const float scale = glm::length(decal.toModel[0]);
    const Polygon figure =
        ToPolygon(decal.outline(Tolerance(decal.detail, tolerance) * kDecalTolerance / scale));
    Extent own;
    for (const vec2 point : figure) own.Include(vec3(point, 0));
    // Keeps the decal on the surface it meets first and off others in line with it. A figure 2
    // long reaches 1.4, so at a depth of 0.5 it takes z from -0.9 to 1.9.
    const float reach = decal.reach.value_or(own.Longest() * 0.7f);
    std::vector<Patch> patches = Patches(decal, figure, sculpture.faces);
    const float depth = NearestDepth(patches);

    Extent covered;
    Surface surface;
    std::vector<PatchPoint> points;
    for (Patch& patch : patches) {
      patch = Clip(patch, [&](vec3 point) { return point.z - depth + reach; });
      patch = Clip(patch, [&](vec3 point) { return depth + reach - point.z; });
      // From here on the points are in the model's space, so the clipping by depth must come
      // first.
      for (PatchPoint& point : patch) covered.Include(point.at = Apply(decal.toModel, point.at));
      // A fan from the first point, which works because patches are convex. Five points give three
      // triangles, and fewer than three points give none.
      for (size_t c = 2; c < patch.size(); ++c) {
        surface.push_back({{{patch[0].at, vec3(0)}, {patch[c - 1].at, vec3(0)}, {patch[c].at, vec3(0)}}});
      }
      points.insert(points.end(), patch.begin(), patch.end());
    }
    // Clipping leaves slivers. They can go as long as the decal stays above the layer beneath it.
    for (const Triangle& triangle : WeldedSurface(surface).Simplified(size * kDecalLift / 4)) {
      Fragment& fragment = sculpture.fragments.emplace_back(Fragment{.decal = &decal});
      for (int c = 0; c < 3; ++c) {
        const auto gap = [&](const PatchPoint& point) {
          return glm::distance(point.at, triangle[c].position);
        };
        // Simplifying returns bare positions, so each corner takes the anchor of the nearest point
        // that went in.
        fragment.corners[c] = std::ranges::min(points, {}, gap).anchor;
      }
    }
    return covered;
  }

  /// Gives the faces of fused and faceted bodies their normals.
  static void Shade(Sculpture& sculpture) {
    for (auto first = sculpture.faces.begin(); first != sculpture.faces.end();) {
      const Body& body = *first->body;
      Surface surface;
      // Collects the run of faces that belong to one body. The order must not change, as the
      // triangles are written back one for one.
      for (auto face = first; face != sculpture.faces.end() && face->body == &body; ++face) {
        surface.push_back(face->triangle);
      }
      if (body.Fused()) ShadeFromField(surface, FieldOf(body), Cell(body));
      for (Triangle& triangle : surface) {
        const vec3 flat = Unit(Facing(triangle));
        for (Corner& corner : triangle) {
          // A normal of zero would have no direction to scale, so the flat one replaces it.
          corner.normal = body.faceted || corner.normal == vec3(0) ? flat : Unit(corner.normal);
        }
        (first++)->triangle = triangle;
      }
    }
  }

  // Held by reference, like the bodies and decals that the results point to.
  const Design& design;
  float size = 0;
  std::vector<Extent> bounds;
  std::vector<WeldedSurface> fused;
};

}  // namespace

Sculpture Sculpt(const Design& design) {
  Sculpture sculpture;
  // Without bodies there is no size to measure, so the sculpture stays empty and any decal is
  // reported below.
  if (!design.bodies.empty()) sculpture = Sculptor(design).Run();
  for (const Decal& decal : design.decals) {
    // Checked on the final sculpture, since a coarser trial might lose a decal that the chosen one
    // keeps.
    if (std::ranges::count(sculpture.fragments, &decal, &Fragment::decal) == 0) {
      decal.source->Fail("the decal meets no surface that faces it; give it a \"depth\" to make it a solid");
    }
  }
  return sculpture;
}

// Positive before the joint, 0 in the plane through its pivot, negative past it. The plane halves
// the bend between the two bones. With bones 2 and 1 long the width is 0.4, so a point 0.2 before
// the plane gives 0.5. `index` must be at least 1, as the bone before it is read.
float BeforeJoint(const Skeleton& skeleton, const std::vector<int>& chain, size_t index, vec3 point) {
  constexpr float kBendShare = 0.4f;
  const auto pivot = [&](size_t i) { return skeleton.Nodes()[chain[i]].position; };
  const vec3 in = pivot(index) - pivot(index - 1);
  // The last joint has no bone after it, so its plane stands square to the one that leads in.
  const vec3 out = index + 1 < chain.size() ? pivot(index + 1) - pivot(index) : in;
  // The floor keeps bones of no length from dividing by zero.
  const float width = std::max(kBendShare * std::min(glm::length(in), glm::length(out)), 1e-3f);
  return glm::dot(pivot(index) - point, Unit(Unit(in) + Unit(out))) / width;
}

}  // namespace tamber::bake
