/*
 * Turns a skeleton and its mesh parts into a small square image with a software rasteriser. Look
 * gathers the triangles in view space, DrawPortrait scales them to fit, and Canvas blends them
 * into a grid finer than the image, against a shared depth buffer. The closing steps have an
 * order: the disc is cut before the outline is inked, so the cut edge gets its line too, and
 * ToImage averages the samples last.
 */
#include "bake/models/portrait.h"

#include <algorithm>

#include "bake/models/shape_reader.h"

namespace tamber::bake {
namespace {

constexpr int kPixels = 192;
constexpr int kSamples = 3;  // along each side of a pixel
constexpr int kSide = kPixels * kSamples;
constexpr int kOutline = 4 * kSamples;
constexpr vec3 kInk(0.03f, 0.014f, 0.02f);

/// A vertex as the viewer sees it: x right, y up, z nearer.
struct Seen {
  vec3 position;
  vec3 normal;
  vec4 colour;
};

struct SeenTriangle {
  std::array<Seen, 3> corners;
  bool glow;
  bool translucent;
};

// The light is fixed in view space, so turning the model does not move it. For a normal of (0, 1,
// 0) the red factor is 0.56 + 0.6 * 0.66 = 0.956. Results above 1 are left to the clamp in
// ToImage.
vec3 Lit(vec3 colour, vec3 normal) {
  constexpr vec3 kSunward(-0.42f, 0.66f, 0.62f);
  const vec3 shade = glm::mix(vec3(0.5f, 0.44f, 0.5f), vec3(0.56f, 0.58f, 0.68f), normal.y / 2 + 0.5f);
  return colour * (shade + vec3(0.6f, 0.54f, 0.42f) * std::max(glm::dot(normal, kSunward), 0.0f));
}

/// Samples with premultiplied alpha, in rows from the bottom.
class Canvas {
 public:
  void Fill(const SeenTriangle& triangle) {
    const auto& [a, b, c] = triangle.corners;
    const float area = Cross(b.position - a.position, c.position - a.position);
    // Faces turned away have a negative area and are dropped, as are those seen edge-on, whose
    // zero area would be a divisor below.
    if (area <= 0) return;
    // A triangle wholly off the canvas ends up with a low beyond its high, so the loops do not
    // run.
    const vec2 low = glm::clamp(glm::min(glm::min(a.position, b.position), c.position), 0.0f, float{kSide});
    const vec2 high = glm::min(glm::max(glm::max(a.position, b.position), c.position), kSide - 1.0f);
    for (int y = static_cast<int>(low.y); y <= high.y; ++y) {
      for (int x = static_cast<int>(low.x); x <= high.x; ++x) {
        const vec3 p(x + 0.5f, y + 0.5f, 0);
        // The weight of a corner is the share of the area opposite it. The three sum to 1, and one
        // turns negative as soon as the sample lies outside.
        const vec3 w = vec3(Cross(b.position - p, c.position - p), Cross(c.position - p, a.position - p),
                            Cross(a.position - p, b.position - p)) /
                       area;
        const float near = glm::dot(w, vec3(a.position.z, b.position.z, c.position.z));
        const int index = y * kSide + x;
        if (std::min({w.x, w.y, w.z}) < 0 || near < nearness[index]) continue;
        const vec4 colour = a.colour * w.x + b.colour * w.y + c.colour * w.z;
        const vec3 normal = Unit(a.normal * w.x + b.normal * w.y + c.normal * w.z);
        // Mixing towards an alpha of 1 by the colour's own alpha keeps the sample premultiplied:
        // half-clear glowing red over nothing gives (0.5, 0, 0, 0.5).
        samples[index] =
            glm::mix(samples[index], vec4(triangle.glow ? vec3(colour) : Lit(colour, normal), 1), colour.a);
        // A translucent surface leaves the depth alone, so another one behind it that is drawn
        // later still shows.
        if (!triangle.translucent) nearness[index] = near;
      }
    }
  }

  /// Clears what lies outside a disc, which rounds off a close-up.
  void KeepDisc(vec2 centre, float radius) {
    // Rows count from the bottom, so the cut stops at the centre and what rises above it stays
    // whole.
    for (int y = 0; y < centre.y; ++y) {
      for (int x = 0; x < kSide; ++x) {
        if (glm::distance(vec2(x, y), centre) > radius) samples[y * kSide + x] = vec4(0);
      }
    }
  }

  void AddOutline() {
    // The marks are kept apart from the samples, since ink laid at once would give Drawn new edges
    // to find.
    std::vector<bool> inked(samples.size());
    for (int y = 1; y + 1 < kSide; ++y) {
      for (int x = 1; x + 1 < kSide; ++x) {
        const bool surrounded = Drawn(x - 1, y) && Drawn(x + 1, y) && Drawn(x, y - 1) && Drawn(x, y + 1);
        if (Drawn(x, y) && !surrounded) Stamp(x, y, inked);
      }
    }
    for (size_t i = 0; i < samples.size(); ++i) {
      // Ink fills empty samples only, so the line grows outwards and covers nothing of the figure.
      if (inked[i] && samples[i].a == 0) samples[i] = vec4(kInk, 1);
    }
  }

  Image ToImage() const {
    Image image(kPixels, kPixels);
    for (int y = 0; y < kPixels; ++y) {
      for (int x = 0; x < kPixels; ++x) {
        vec4 sum(0);
        for (int i = 0; i < kSamples * kSamples; ++i) {
          sum += samples[(y * kSamples + i / kSamples) * kSide + x * kSamples + i % kSamples];
        }
        const vec3 linear = sum.a > 0 ? glm::clamp(vec3(sum) / sum.a, 0.0f, 1.0f) : kInk;
        // The factor lets a full channel truncate to 255 even if pow lands just under 1. With 3 of
        // 9 samples covered, alpha is 85.
        const vec4 pixel = vec4(glm::pow(linear, vec3(1 / 2.2f)), sum.a / (kSamples * kSamples)) * 255.4f;
        for (int i = 0; i < 4; ++i) image.At(x, kPixels - 1 - y)[i] = static_cast<uint8_t>(pixel[i]);
      }
    }
    return image;
  }

 private:
  bool Drawn(int x, int y) const { return samples[y * kSide + x].a > 0; }

  static void Stamp(int centreX, int centreY, std::vector<bool>& inked) {
    for (int y = std::max(centreY - kOutline, 0); y <= std::min(centreY + kOutline, kSide - 1); ++y) {
      // Half the width of the round stamp in this row: 12 samples at its centre, 0 at its top and
      // bottom.
      const int half = static_cast<int>(std::sqrt(kOutline * kOutline - (y - centreY) * (y - centreY)));
      const auto row = inked.begin() + y * kSide;
      std::fill(row + std::max(centreX - half, 0), row + std::min(centreX + half + 1, kSide), true);
    }
  }

  std::vector<vec4> samples = std::vector<vec4>(kSide * kSide, vec4(0));
  std::vector<float> nearness = std::vector<float>(kSide * kSide, -kFar);
};

/// Opaque triangles first.
std::vector<SeenTriangle> Look(const Skeleton& skeleton, const std::vector<MeshPart>& parts,
                               const mat3& view) {
  std::vector<SeenTriangle> triangles;
  for (const MeshPart& part : parts) {
    const Node& node = skeleton.MeshSpace(part.node);
    const auto see = [&](size_t index) {
      const MeshVertex& v = part.vertices[part.indices[index]];
      return Seen{view * (node.position + node.rotation * v.position), view * (node.rotation * v.normal),
                  vec4(v.colour[0], v.colour[1], v.colour[2], v.colour[3]) / 65535.0f};
    };
    // The view is a mirror image, which turns triangles over.
    for (size_t i = 0; i < part.indices.size(); i += 3) {
      triangles.push_back({{see(i), see(i + 2), see(i + 1)}, part.glow, part.translucent});
    }
  }
  std::ranges::stable_sort(triangles, {}, &SeenTriangle::translucent);
  return triangles;
}

}  // namespace

Image DrawPortrait(const Skeleton& skeleton, const std::vector<MeshPart>& parts,
                   const engine::Document& settings, const Scope& scope) {
  settings.AllowOnly({"view", "focus"});
  if (parts.empty()) settings.Fail("there is nothing to draw");
  const Entry entry{settings, scope};
  const std::vector<float> angles =
      entry.Find("view") ? entry.Find("view")->Numbers(2, 2) : std::vector{24.0f, 8.0f};
  // The mirroring acts first, then the yaw, then the pitch.
  const mat3 view = glm::mat3_cast(FromEuler({angles[1], 0, 0}) * FromEuler({0, angles[0], 0})) *
                    mat3(-1, 0, 0, 0, 1, 0, 0, 0, 1);
  std::vector<SeenTriangle> triangles = Look(skeleton, parts, view);

  Extent frame;
  const std::optional<Value> focus = entry.Find("focus");
  if (focus) {
    const std::vector<float> n = focus->Numbers(4, 4);
    frame.Include(view * vec3(n[0], n[1], n[2]));
    frame = frame.Grown(focus->Words()[3].Positive() / 2);
  } else {
    for (const SeenTriangle& triangle : triangles) {
      // Depth is flattened to 0 so that a long model seen from its end is scaled by its width and
      // height alone.
      for (const Seen& corner : triangle.corners) frame.Include(vec3(vec2(corner.position), 0));
    }
  }

  // 576 - 2 * 15 = 546 samples, which leaves room for the outline and a pixel besides. A model 2
  // units tall is scaled by 273 and runs from 15 to 561.
  constexpr float kRoom = kSide - 2 * (kOutline + kSamples);
  constexpr vec3 kMiddle(kSide / 2);
  Canvas canvas;
  for (SeenTriangle& triangle : triangles) {
    for (Seen& corner : triangle.corners) {
      corner.position =
          (corner.position - (frame.low + frame.high) / 2.0f) * (kRoom / frame.Longest()) + kMiddle;
    }
    canvas.Fill(triangle);
  }
  if (focus) canvas.KeepDisc(kMiddle, kRoom / 2);
  canvas.AddOutline();
  return canvas.ToImage();
}

}  // namespace tamber::bake
