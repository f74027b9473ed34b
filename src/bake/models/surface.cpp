/*
 * Turns a scalar field, negative inside, into triangles and then refines, simplifies and shades
 * them. Polygonise samples the field on a grid and places vertices where it changes sign. Divide
 * cuts an existing surface along the zero border of another field and marks the pieces inside.
 * WeldedSurface merges equal corners so that the simplifier sees connected triangles, and
 * ShadeFromField derives normals from the field, keeping creases sharp. Field values are treated
 * roughly as distances, which is what lets whole regions be skipped.
 */
#include "bake/models/surface.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace tamber::bake {
namespace {

// Four probes at the corners of a tetrahedron are enough. Their directions add up to zero, so the
// field's constant part cancels and the sum points towards growing values, which is outwards.
vec3 Gradient(const Field& field, vec3 point, float step) {
  vec3 sum(0);
  for (const vec3 way : {vec3(1, -1, -1), vec3(-1, -1, 1), vec3(-1, 1, -1), vec3(1, 1, 1)}) {
    sum += way * field(point + way * step);
  }
  return Unit(sum);
}

/// Where the field is zero between two points on opposite sides of its surface, as a share of the way.
float Crossing(const Field& field, vec3 a, float atA, vec3 b, float atB) {
  float low = 0, high = 1;
  for (int i = 0; i < 3; ++i) {
    // The guess assumes a straight line between the bracket's ends: values -1 and 3 put it at
    // 0.25. Keeping it within 0.1 to 0.9 makes the bracket shrink each time. The ends must differ
    // in sign, or the division could be by zero.
    const float t = glm::mix(low, high, std::clamp(atA / (atA - atB), 0.1f, 0.9f));
    const float value = field(glm::mix(a, b, t));
    const bool sideOfA = (value < 0) == (atA < 0);
    (sideOfA ? low : high) = t;
    (sideOfA ? atA : atB) = value;
  }
  return glm::mix(low, high, atA / (atA - atB));
}

/// Dual contouring: one vertex in each cell that the surface passes through, one quad across each grid edge
/// that it cuts. A vertex sits where the tangent planes of its cell meet, so creases stay sharp.
class Contourer {
 public:
  // The grid reaches more than a cell past the extent on each side. CrossEdge relies on that: an
  // edge cut at index 0 would refer to cells outside the grid.
  Contourer(const Field& field, const Extent& extent, float cell)
      : field(field),
        cell(cell),
        origin(extent.low - cell * 1.63f),
        size((extent.high - origin) / cell + 3.0f),
        values(size.x * size.y * size.z) {}

  Surface Run() {
    Visit(size, kBlock, [&](glm::ivec3 at) { SampleBlock(at); });
    Visit(size - 1, 1, [&](glm::ivec3 at) {
      for (int axis = 0; axis < 3; ++axis) CrossEdge(at, axis);
    });
    // Vertices settle only after every edge is visited, since up to then their cells are still
    // collecting planes.
    for (auto& [index, vertex] : vertices) Settle(vertex);

    Surface surface;
    for (const std::array<int, 4>& quad : quads) {
      std::array<Corner, 4> c;
      for (int i = 0; i < 4; ++i) c[i] = {vertices[quad[i]].position, vec3(0)};
      const auto offSurface = [&](int i) {
        return std::abs(field((c[i].position + c[i + 2].position) / 2.0f));
      };
      // The triangles share the diagonal from c[0] to c[2]. Turning the quad by one corner picks
      // the other diagonal, if its middle is nearer the surface, and keeps the winding.
      if (offSurface(1) < offSurface(0)) std::ranges::rotate(c, c.begin() + 1);
      surface.push_back({c[0], c[1], c[2]});
      surface.push_back({c[0], c[2], c[3]});
    }
    return surface;
  }

 private:
  static constexpr int kBlock = 3;

  struct Vertex {
    // Until Settle runs, this is the sum of the crossing points and not a place.
    vec3 position{0};
    std::vector<vec4> planes;
  };

  template <class Action>
  static void Visit(glm::ivec3 end, int step, Action action) {
    for (int z = 0; z < end.z; z += step) {
      for (int y = 0; y < end.y; y += step) {
        for (int x = 0; x < end.x; x += step) action({x, y, z});
      }
    }
  }

  int Index(glm::ivec3 at) const { return at.x + size.x * (at.y + size.y * at.z); }
  vec3 Position(glm::ivec3 at) const { return origin + vec3(at) * cell; }

  void SampleBlock(glm::ivec3 first) {
    const float middle = field(Position(first + 1));
    // Samples joined to this block by a grid edge lie within 2.45 cells of its middle. Beyond 4
    // cells the surface can't come between them if the field grows no faster than distance, so the
    // middle's value stands in for the whole block.
    const bool clear = std::abs(middle) > cell * (kBlock + 1);
    Visit(glm::min(size - first, kBlock), 1, [&](glm::ivec3 offset) {
      values[Index(first + offset)] = clear ? middle : field(Position(first + offset));
    });
  }

  void CrossEdge(glm::ivec3 at, int axis) {
    glm::ivec3 along(0), u(0), v(0);
    along[axis] = u[(axis + 1) % 3] = v[(axis + 2) % 3] = 1;
    const float from = values[Index(at)], to = values[Index(at + along)];
    if ((from < 0) == (to < 0)) return;
    const vec3 a = Position(at), b = Position(at + along);
    const vec3 point = glm::mix(a, b, Crossing(field, a, from, b, to));
    const vec3 normal = Gradient(field, point, cell * 0.02f);

    // The four cells around the edge, each named by the index of its lowest corner. They run
    // anticlockwise seen from the far end, so the quad faces outwards when the field rises along
    // the axis and is reversed when it falls.
    std::array quad{Index(at - u - v), Index(at - v), Index(at), Index(at - u)};
    if (to < 0) std::ranges::reverse(quad);
    quads.push_back(quad);
    for (const int index : quad) {
      vertices[index].position += point;
      vertices[index].planes.emplace_back(normal, -glm::dot(normal, point));
    }
  }

  // Solves for the least-squares step from the mean crossing point to all planes. With planes x =
  // 0 and y = 0 met at (0, -0.2) and (-0.2, 0), the mean is (-0.1, -0.1), the step 0.1 / 1.02 =
  // 0.098 each way, and the vertex lands within 0.002 of the crease.
  void Settle(Vertex& vertex) const {
    const vec3 middle = vertex.position / static_cast<float>(vertex.planes.size());
    // The pull towards the middle decides the directions that the planes leave open.
    mat3 stiffness(0.02f);
    vec3 force(0);
    for (const vec4 plane : vertex.planes) {
      stiffness += glm::outerProduct(vec3(plane), vec3(plane));
      force -= vec3(plane) * glm::dot(plane, vec4(middle, 1));
    }
    // Nearly parallel planes can meet far away, so the step is held to one cell along each axis.
    vertex.position = middle + glm::clamp(glm::inverse(stiffness) * force, -cell, cell);
  }

  const Field& field;
  float cell;
  // The initialisers need this order: size is computed from origin, and values from size.
  vec3 origin;
  glm::ivec3 size;
  std::vector<float> values;
  std::unordered_map<int, Vertex> vertices;
  std::vector<std::array<int, 4>> quads;
};

/// Whether and where an edge splits depends on that edge alone, so neighbours agree without knowing each
/// other.
class Divider {
 public:
  Divider(const Field& field, float precision, const std::function<void(Corner&)>& mark)
      : field(field), precision(precision), mark(mark) {}

  Surface Run(const Surface& surface) {
    for (const Triangle& t : surface) Refine({Probe(t[0]), Probe(t[1]), Probe(t[2])});
    // Gives the result away, so a Divider runs once.
    return std::move(result);
  }

 private:
  struct Sample {
    Corner corner;
    float value;
  };
  using Samples = std::array<Sample, 3>;

  Sample Probe(const Corner& corner) const { return {corner, field(corner.position)}; }

  // Triangles that share an edge walk it in opposite directions. Sorting its ends first makes both
  // compute the same point, bit for bit, and so leaves no cracks.
  static bool Before(const Sample& a, const Sample& b) {
    const vec3 p = a.corner.position, q = b.corner.position;
    return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
  }

  static Corner Between(Corner a, const Corner& b, float t) {
    a.position = glm::mix(a.position, b.position, t);
    // Equal normals are left alone, as mixing them could add rounding noise. Finish and zone stay
    // those of `a`.
    if (a.normal != b.normal) a.normal = glm::mix(a.normal, b.normal, t);
    return a;
  }

  Corner OnBorder(const Sample& a, const Sample& b) const {
    if (Before(b, a)) return OnBorder(b, a);
    const float t = Crossing(field, a.corner.position, a.value, b.corner.position, b.value);
    // Kept off the ends, so that a border through a corner doesn't give two corners in one place.
    return Between(a.corner, b.corner, std::clamp(t, 0.001f, 0.999f));
  }

  /// The middle of an edge near which the border may curve or hide.
  std::optional<Sample> Bisect(const Sample& a, const Sample& b, float length) const {
    if (Before(b, a)) return Bisect(b, a, length);
    // With a precision of 0.01, edges under 0.04 stay whole, which ends the recursion. So do edges
    // whose ends are both further from the border than the edge is long.
    if (length < precision * 4 || std::min(std::abs(a.value), std::abs(b.value)) > length) return {};
    const Sample middle = Probe(Between(a.corner, b.corner, 0.5f));
    // A middle that fits the straight line between the ends means that Crossing will find the
    // border without another split.
    if (std::abs(middle.value - (a.value + b.value) / 2) < precision / 2) return {};
    return middle;
  }

  void Refine(Samples s) {
    std::array<std::pair<float, int>, 3> edges;
    for (int i = 0; i < 3; ++i)
      edges[i] = {glm::distance(s[i].corner.position, s[(i + 1) % 3].corner.position), i};
    std::ranges::sort(edges, std::greater());
    // The longest edge that needs a split gets it, and the halves start over. The other edges
    // survive whole in one half, so none that needs a split is missed before Cut.
    for (const auto& [length, i] : edges) {
      const std::optional<Sample> middle = Bisect(s[i], s[(i + 1) % 3], length);
      if (!middle) continue;
      Refine({s[i], *middle, s[(i + 2) % 3]});
      Refine({*middle, s[(i + 1) % 3], s[(i + 2) % 3]});
      return;
    }
    Cut(s);
  }

  void Cut(Samples s) {
    const auto inside = [&](int i) { return s[i].value < 0; };
    if (inside(0) == inside(1) && inside(1) == inside(2)) {
      return Emit({s[0].corner, s[1].corner, s[2].corner}, inside(0));
    }
    while (inside(1) != inside(2)) std::ranges::rotate(s, s.begin() + 1);
    // The rotation has put the corner that is alone on its side at s[0]. The border cuts off that
    // tip and leaves a four-sided rest, emitted as two triangles.
    const Corner near = OnBorder(s[0], s[1]), far = OnBorder(s[0], s[2]);
    Emit({s[0].corner, near, far}, inside(0));
    Emit({near, s[1].corner, s[2].corner}, inside(1));
    Emit({near, s[2].corner, far}, inside(1));
  }

  void Emit(Triangle triangle, bool inside) {
    // The mark changes this triangle's own copies, so a neighbour outside keeps its corners as
    // they were.
    if (inside) std::ranges::for_each(triangle, std::cref(mark));
    result.push_back(triangle);
  }

  const Field& field;
  float precision;
  const std::function<void(Corner&)>& mark;
  Surface result;
};

}  // namespace

Surface Polygonise(const Field& field, const Extent& extent, float cell) {
  return Contourer(field, extent, cell).Run();
}

void Divide(Surface& surface, const Field& field, float precision, const std::function<void(Corner&)>& mark) {
  surface = Divider(field, precision, mark).Run(surface);
}

WeldedSurface::WeldedSurface(const Surface& surface) {
  // Corners are compared by their bytes, so rounding noise and negative zeros must go.
  const auto snapped = [](vec3 v, float grid) { return glm::round(v * grid) / grid + 0.0f; };
  std::vector<Corner> all;
  for (Triangle t : surface) {
    for (Corner& c : t) c = {snapped(c.position, 8192), snapped(c.normal, 1024), c.finish, c.zone};
    // A triangle with two corners in one place would hide a border from the simplifier.
    if (t[0].position == t[1].position || t[1].position == t[2].position || t[2].position == t[0].position)
      continue;
    all.insert(all.end(), t.begin(), t.end());
  }
  if (all.empty()) return;
  indices.resize(all.size());
  // Without an index buffer as input, the remap table gives the welded corner for each original
  // one and so serves as the index buffer itself. Corners in one place that differ in normal,
  // finish or zone stay separate.
  corners.resize(meshopt_generateVertexRemap(indices.data(), nullptr, all.size(), all.data(), all.size(),
                                             sizeof(Corner)));
  meshopt_remapVertexBuffer(corners.data(), all.data(), all.size(), sizeof(Corner), indices.data());
}

Surface WeldedSurface::Simplified(float error) const {
  if (indices.empty()) return {};
  constexpr size_t kLeastIndices = 6 * 3;
  const float* positions = &corners[0].position.x;
  // The simplifier takes its error relative to the mesh's extent: at a scale of 10, an error of
  // 0.05 is passed as 0.005.
  const float scale = meshopt_simplifyScale(positions, corners.size(), sizeof(Corner));
  std::vector<unsigned> kept(indices.size());
  kept.resize(meshopt_simplify(kept.data(), indices.data(), indices.size(), positions, corners.size(),
                               sizeof(Corner), std::min(kLeastIndices, indices.size()), error / scale, 0,
                               nullptr));
  Surface surface;
  for (size_t i = 0; i < kept.size(); i += 3) {
    const Triangle triangle{corners[kept[i]], corners[kept[i + 1]], corners[kept[i + 2]]};
    // Triangles without an area have no direction, which ShadeFromField needs.
    if (Facing(triangle) != vec3(0)) surface.push_back(triangle);
  }
  return surface;
}

void ShadeFromField(Surface& surface, const Field& field, float cell) {
  constexpr float kCreaseCosine = 0.7f;
  std::map<std::array<float, 3>, std::vector<std::pair<Corner*, float>>> fans;
  for (Triangle& triangle : surface) {
    for (Corner& corner : triangle) {
      const vec3 inwards = Centre(triangle) - corner.position;
      // Sampling up to a cell inside the triangle, and not at the corner, lets each side of a
      // crease read its own slope.
      const vec3 within = corner.position + Unit(inwards) * std::min(glm::length(inwards), cell);
      corner.normal = Gradient(field, within, cell * 0.05f);
      // Beside a crease the field may answer for the other side of it.
      if (glm::dot(corner.normal, Unit(Facing(triangle))) < 0.3f) corner.normal = Unit(Facing(triangle));
      const vec3 p = corner.position;
      fans[{p.x, p.y, p.z}].emplace_back(&corner, glm::length(Facing(triangle)));
    }
  }
  for (auto& [position, fan] : fans) {
    // The corner with the largest weight leads. Normals within about 45 degrees of it share one
    // average, and the rest form further groups in the same way. At a cube's corner the three
    // directions have a cosine of 0, so each keeps its own normal.
    std::ranges::stable_sort(fan, std::greater(), &std::pair<Corner*, float>::second);
    for (auto first = fan.begin(); first != fan.end();) {
      const vec3 lead = first->first->normal;
      const auto last = std::stable_partition(first + 1, fan.end(), [&](const auto& other) {
        return glm::dot(other.first->normal, lead) > kCreaseCosine;
      });
      vec3 sum(0);
      for (auto each = first; each != last; ++each) sum += each->first->normal;
      for (; first != last; ++first) first->first->normal = Unit(sum);
    }
  }
}

}  // namespace tamber::bake
