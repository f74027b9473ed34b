/*
 * Turns a design into indexed triangle lists, one for each combination of node, translucency and
 * glow. The design is sculpted first, then occlusion is summed over all faces, and only then are
 * corners shaded and emitted, because a corner's shade averages the faces that meet there. Decal
 * corners are blended from the face under them and so follow the same bones and shade. Corners
 * stay in model space until `Add` moves them into their node's space.
 */
#include "bake/models/mesher.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

#include "bake/models/sculptor.h"

namespace tamber::bake {
namespace {

/// As a share of the model's size.
constexpr float kOcclusionRadius = 0.09f;
/// What is left of the light in a closed crevice: a little cool, like all shade in the game.
constexpr vec3 kCreviceTint(0.36f, 0.30f, 0.42f);

/// A corner with everything that a decal inherits from it.
struct Shaded {
  vec3 position{0};
  vec3 normal{0};
  float occlusion = 0;
  std::vector<float> weights;  ///< One for each bone.
};

// A solid's share falls off exponentially with how much farther away it is than the nearest one.
// With a largest blend of 0.3 the softness is 0.1, so a solid 0.1 farther off gets e^-1, about
// 0.37, against 1 for the nearest. That 1 also keeps the total above zero for the division at the
// end.
std::vector<float> BoneWeights(const Skeleton& skeleton, const Body& body, vec3 point) {
  std::vector<float> weights(skeleton.BoneCount());
  float nearest = kFar, softness = 1e-3f;
  for (const Solid& solid : body.solids) {
    nearest = std::min(nearest, solid.Distance(point));
    softness = std::max(softness, solid.blend / 3);
  }
  for (const Solid& solid : body.solids) {
    float share = std::exp((nearest - solid.Distance(point)) / softness);
    // Each joint hands the part before it to its bone and passes the rest down the chain. Shares
    // before the joints of 0.25 and 0.5 give three bones 0.25, 0.375 and 0.375, so nothing of the
    // solid's share is lost.
    for (size_t joint = 1; joint < solid.bones.size(); ++joint) {
      const float before = glm::smoothstep(-1.0f, 1.0f, BeforeJoint(skeleton, solid.bones, joint, point));
      weights[solid.bones[joint - 1]] += share * before;
      share *= 1 - before;
    }
    weights[solid.bones.back()] += share;
  }
  const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
  for (float& weight : weights) weight /= total;
  return weights;
}

/// Ambient occlusion, from probes into the distance fields of the opaque bodies.
class Occluder {
 public:
  // With occlusion turned off no sums are gathered, and `At` answers 0 for each corner. The bodies
  // are kept as pointers into the design, which must outlive this object.
  Occluder(const Design& design, const Sculpture& sculpture) : radius(sculpture.size * kOcclusionRadius) {
    if (design.occlusion == 0) return;
    for (const Body& body : design.bodies) {
      if (!design.finishes[body.solids[0].finish].Translucent()) bodies.emplace_back(&body, body.Bounds());
    }
    // Each face speaks for its corners from a little way in, so that a corner buried in another body does
    // not blacken the whole face.
    for (const Face& face : sculpture.faces) {
      const float area = glm::length(Facing(face.triangle));
      for (const Corner& corner : face.triangle) {
        const vec3 point = glm::mix(corner.position, Centre(face.triangle), 0.45f);
        const std::optional<float> shade = Probe(*face.body, point, corner.normal);
        // The pair holds a weighted sum and its weight. A buried probe votes for half shade with a
        // twentieth of the weight, so it decides only where nothing better exists: a shade of 0.2
        // beside a buried face of equal size gives 0.225 / 1.05, about 0.21.
        sums[KeyOf(corner)] += shade ? vec2(*shade, 1) * area : vec2(0.5f, 1) * (area * 0.05f);
      }
    }
  }

  /// From 0 in the open to 1 in a closed crevice.
  float At(const Corner& corner) const {
    const auto found = sums.find(KeyOf(corner));
    return found == sums.end() || found->second.y == 0 ? 0 : found->second.x / found->second.y;
  }

 private:
  using Key = std::array<long, 6>;

  // Rounding lets corners of neighbouring faces meet in one sum despite small float differences.
  // The normal is part of the key, so the two sides of a hard edge keep separate shades.
  static Key KeyOf(const Corner& corner) {
    Key key;
    for (int i = 0; i < 3; ++i) {
      key[i] = std::lround(corner.position[i] * 512);
      key[i + 3] = std::lround(corner.normal[i] * 16);
    }
    return key;
  }

  /// None where the point is inside another body.
  std::optional<float> Probe(const Body& own, vec3 point, vec3 normal) const {
    constexpr int kProbes = 12;
    constexpr float kGoldenAngle = 2.39996f;
    std::vector<const std::pair<const Body*, Extent>*> near;
    for (const auto& entry : bodies) {
      const float gap = entry.second.Distance(point);
      // Probes end within one radius of the point, so a body skipped for its distance is at least
      // half a radius from each of them. A body that is not fused does not shade itself.
      if (gap > radius * 1.5f || (entry.first == &own && !own.Fused())) continue;
      if (gap == 0 && entry.first != &own && entry.first->Distance(point) < 0) return {};
      near.push_back(&entry);
    }
    // The helper axis changes when the normal is nearly vertical, since a cross product of almost
    // parallel vectors would vanish.
    const vec3 u = Unit(glm::cross(normal, std::abs(normal.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0)));
    const vec3 v = glm::cross(normal, u);
    float blocked = 0;
    for (int i = 0; i < kProbes; ++i) {
      // The square root spreads the probes evenly over a disc. Spread runs from about 0.17 to
      // 0.83, so rise stays above 0.55 and no probe grazes the surface.
      const float spread = 0.85f * std::sqrt((i + 0.5f) / kProbes);
      const float rise = std::sqrt(1 - spread * spread);
      const vec3 way =
          (u * std::cos(i * kGoldenAngle) + v * std::sin(i * kGoldenAngle)) * spread + normal * rise;
      const float length = radius * (i % 3 + 1) / 3;
      const vec3 probe = point + way * length;
      // The clearance that counts as unobstructed grows with the probe's height over the surface.
      // For length 0.3 and rise 0.8 it is 0.144, so a body 0.072 away blocks half of this probe.
      const float open = length * rise * 0.6f;
      float clearance = open;
      for (const auto* entry : near) {
        // The cheap extent test comes first, so the exact distance is measured only where it could
        // lower the clearance.
        if (entry->second.Distance(probe) < open)
          clearance = std::min(clearance, entry->first->Distance(probe));
      }
      blocked += std::min(1 - clearance / open, 1.0f);
    }
    return blocked / kProbes;
  }

  float radius;
  std::vector<std::pair<const Body*, Extent>> bodies;
  std::map<Key, vec2> sums;
};

// Takes the weights by value because each pick is zeroed to find the next strongest. Bone indices
// must fit into a byte.
void PackWeights(std::vector<float> weights, MeshVertex& vertex) {
  std::array<float, 4> strongest;
  for (int i = 0; i < 4; ++i) {
    const auto best = std::ranges::max_element(weights);
    vertex.bones[i] = static_cast<uint8_t>(best - weights.begin());
    strongest[i] = std::exchange(*best, 0.0f);
  }
  const float total = std::accumulate(strongest.begin(), strongest.end(), 0.0f);
  // The strongest bone takes what rounding down leaves over, which keeps the sum at exactly 255:
  // 0.6, 0.25 and 0.15 become 154, 63 and 38.
  vertex.weights[0] = 255;
  for (int i = 1; i < 4; ++i) {
    vertex.weights[i] = static_cast<uint8_t>(std::max(strongest[i], 0.0f) / total * 255);
    vertex.weights[0] -= vertex.weights[i];
    // Unused slots all name bone 0, so that vertices differing only there can merge in `Index`.
    if (vertex.weights[i] == 0) vertex.bones[i] = 0;
  }
}

// meshoptimizer compares vertices as raw bytes, so padding inside `MeshVertex` would keep equal
// vertices apart. The input has no indices yet: each three vertices in a row are a triangle.
void Index(MeshPart& part) {
  const std::vector<MeshVertex> all = std::move(part.vertices);
  std::vector<unsigned>& indices = part.indices;
  indices.resize(all.size());
  part.vertices.resize(meshopt_generateVertexRemap(indices.data(), nullptr, all.size(), all.data(),
                                                   all.size(), sizeof(MeshVertex)));
  meshopt_remapVertexBuffer(part.vertices.data(), all.data(), all.size(), sizeof(MeshVertex), indices.data());
  // Translucent triangles keep the order in which they were authored.
  if (!part.translucent) {
    meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), part.vertices.size());
  }
}

class Mesher {
 public:
  explicit Mesher(const Design& design)
      : design(design), sculpture(Sculpt(design)), occluder(design, sculpture) {}

  std::vector<MeshPart> Run() {
    for (const Face& face : sculpture.faces) {
      for (const Corner& corner : face.triangle) Add(face.body->node, corner.finish, Shade(face, corner));
    }
    for (const Fragment& fragment : sculpture.fragments) {
      for (const Anchor& anchor : fragment.corners) {
        Add(fragment.decal->node, fragment.decal->finish, OnDecal(fragment, anchor));
      }
    }
    std::vector<MeshPart> result;
    for (auto& [key, part] : parts) {
      // The map's order puts lower nodes first and, within a node, opaque parts before translucent
      // ones.
      std::tie(part.node, part.translucent, part.glow) = key;
      Index(part);
      result.push_back(std::move(part));
    }
    return result;
  }

 private:
  Shaded Shade(const Face& face, const Corner& corner) const {
    return {corner.position, corner.normal, occluder.At(corner),
            BoneWeights(design.skeleton, *face.body, corner.position)};
  }

  Shaded OnDecal(const Fragment& fragment, const Anchor& anchor) const {
    const Face& face = sculpture.faces[anchor.face];
    const vec3 shares = anchor.shares;
    Shaded mixed{.weights = std::vector<float>(design.skeleton.BoneCount())};
    for (int i = 0; i < 3; ++i) {
      const Shaded corner = Shade(face, face.triangle[i]);
      mixed.position += corner.position * shares[i];
      mixed.normal += corner.normal * shares[i];
      mixed.occlusion += corner.occlusion * shares[i];
      for (size_t b = 0; b < corner.weights.size(); ++b) mixed.weights[b] += corner.weights[b] * shares[i];
    }
    // Opposed corner normals can cancel out, and then the face's own direction stands in.
    mixed.normal = mixed.normal == vec3(0) ? Unit(Facing(face.triangle)) : Unit(mixed.normal);
    // The lift grows with the layer, so that stacked decals do not share a plane with the surface
    // or each other.
    mixed.position += Unit(vec3(fragment.decal->toModel[2])) * (sculpture.size * kDecalLift * fragment.layer);
    return mixed;
  }

  void Add(int nodeIndex, int finishIndex, const Shaded& corner) {
    const Finish& finish = design.finishes[finishIndex];
    const Node& node = design.skeleton.MeshSpace(nodeIndex);
    // The finish is sampled at the model-space position, before the corner moves into its node's
    // space.
    vec4 colour = finish.At(corner.position);
    if (!finish.glow) {
      // At half occlusion and full strength the colour is multiplied by (0.68, 0.65, 0.71), while
      // alpha stays. Glowing finishes skip this.
      colour *= vec4(glm::mix(vec3(1), kCreviceTint, std::min(corner.occlusion * design.occlusion, 1.0f)), 1);
    }
    const quat toNode = glm::inverse(node.rotation);
    MeshVertex vertex{toNode * (corner.position - node.position), toNode * corner.normal};
    for (int i = 0; i < 4; ++i)
      vertex.colour[i] = static_cast<uint16_t>(meshopt_quantizeUnorm(colour[i], 16));
    PackWeights(corner.weights, vertex);
    parts[{nodeIndex, finish.Translucent(), finish.glow}].vertices.push_back(vertex);
  }

  // Members are initialised in this order: sculpting needs the design, and the occluder needs
  // both.
  const Design& design;
  Sculpture sculpture;
  Occluder occluder;
  std::map<std::tuple<int, bool, bool>, MeshPart> parts;
};

}  // namespace

std::vector<MeshPart> BuildMesh(const Design& design) { return Mesher(design).Run(); }

}  // namespace tamber::bake
