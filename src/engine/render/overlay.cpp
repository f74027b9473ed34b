/*
 * Gathers what is drawn over the cameras' picture into one vertex list and a list of batches that
 * refer to ranges of it. Registered sources run in order to fill a fresh overlay; the screen tint
 * is one of them and reads its colour from state shared with its setter. A plain opaque rectangle
 * over the whole screen is remembered as a cover, and its first vertex can be given to Packed to
 * drop what lies beneath. Packed copies the rest into fewer batches without changing which
 * triangle ends up on top.
 */
#include "engine/render/overlay.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/core/environment.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Tint {
  Color color = Color::kClear;
  std::shared_ptr<Texture> texture;
};

Tint tint;

/// Cover areas may miss the screen's edges by this much from rounding; a pixel's centre lies further in.
constexpr float kEdgeSlack = 0.25f;

/// Of the corners' positions, edges included.
struct Extent {
  static Extent Of(std::span<const OverlayVertex> corners) {
    // Starts inside out, with min above max, so the first corner sets both.
    Extent bounds;
    for (const OverlayVertex& corner : corners) {
      bounds.min = {std::min(bounds.min.x, corner.position.x), std::min(bounds.min.y, corner.position.y)};
      bounds.max = {std::max(bounds.max.x, corner.position.x), std::max(bounds.max.y, corner.position.y)};
    }
    return bounds;
  }
  /// What a model draws is not known here, so it is taken to reach everywhere.
  static Extent Everywhere() {
    constexpr float kFar = std::numeric_limits<float>::max();
    return {{-kFar, -kFar}, {kFar, kFar}};
  }
  bool Meets(const Extent& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
  }

  Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
};

/// A batch being packed: the spans of the source's vertices that it draws, in order, each with its extent.
struct Run {
  struct Span {
    // `first` counts in the source overlay's vertices, not in the packed ones.
    size_t first, count;
    Extent extent;
  };

  bool Meets(const Extent& extent) const {
    return std::ranges::any_of(spans, [&](const Span& span) { return span.extent.Meets(extent); });
  }

  // Points into the source overlay, whose batches must stay put while the runs are in use.
  const Overlay::Batch* batch;
  std::vector<Span> spans;
};

// Built on first use, so a source can be added during static initialisation. Sources of equal
// order keep the sequence in which they were added.
std::multimap<OverlayOrder, void (*)(Overlay&)>& Sources() {
  static std::multimap<OverlayOrder, void (*)(Overlay&)> sources;
  return sources;
}

}  // namespace

void Overlay::AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const OverlayVertex> corners,
                           const std::optional<Rect>& clip) {
  if (corners.empty()) return;
  const Batch* last = batches.empty() ? nullptr : &batches.back();
  // Only the last batch may grow, because a batch's vertices must form one unbroken range.
  if (!last || !last->models.empty() || last->texture != texture || last->clip != clip) {
    batches.push_back({texture, clip, vertices.size()});
  }
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  batches.back().vertexCount += corners.size();
}

void Overlay::AddRect(const std::shared_ptr<Texture>& texture, const Rect& area, const Color& color,
                      const Rect& region, const std::optional<Rect>& clip) {
  const auto corner = [&](Vector2 at) {
    return OverlayVertex{area.Min() + Scale(area.Size(), at), region.Min() + Scale(region.Size(), at),
                         Color32::From(color)};
  };
  const OverlayVertex corners[] = {corner({0, 0}), corner({0, 1}), corner({1, 1}),
                                   corner({0, 0}), corner({1, 1}), corner({1, 0})};
  const size_t firstVertex = vertices.size();
  AddTriangles(texture, corners, clip);
  // Comes after the triangles are in, since Cover ignores a start with no vertices behind it. A
  // texture may have clear spots and a clip may cut the area, so neither counts as a cover here.
  if (!texture && !clip && corners[0].color.a == 255) Cover(firstVertex, area);
}

void Overlay::Cover(size_t firstVertex, const Rect& area) {
  const Vector2 screen = Env().screenSize;
  // On a screen 1920 wide, an area from 0.1 to 1919.8 still counts, as 1919.8 is above 1919.75.
  const bool whole = area.x <= kEdgeSlack && area.y <= kEdgeSlack && area.Max().x >= screen.x - kEdgeSlack &&
                     area.Max().y >= screen.y - kEdgeSlack;
  if (whole && firstVertex < vertices.size()) coverStart = firstVertex;
}

Overlay Overlay::Packed(size_t firstVertex) const {
  // The batch that holds the first vertex shown, and everything after it, models included.
  const auto shown = std::ranges::find_if(batches, [&](const Batch& batch) {
    // Models own no vertices, so a start above 0 can only be found in a triangle batch. With two
    // batches of 6 vertices, a start of 6 skips the first (6 < 6 fails) and finds the second (6 <
    // 12).
    return firstVertex == 0 || (batch.models.empty() && firstVertex < batch.firstVertex + batch.vertexCount);
  });
  std::vector<Run> runs;
  for (const Batch& batch : std::ranges::subrange(shown, batches.end())) {
    if (!batch.models.empty()) {
      // The span holds no vertices; its extent alone keeps later triangles from moving back past
      // the models.
      runs.push_back({&batch, {{batch.firstVertex, 0, Extent::Everywhere()}}});
      continue;
    }
    // The cover may have joined an older batch: with 12 vertices from 0 and a start at 6, only 6
    // to 12 are kept.
    const size_t first = std::max(batch.firstVertex, firstVertex),
                 end = batch.firstVertex + batch.vertexCount;
    const Extent extent = Extent::Of(std::span(vertices).subspan(first, end - first));
    Run* joined = nullptr;
    for (auto earlier = runs.rbegin(); earlier != runs.rend(); ++earlier) {
      const Batch& other = *earlier->batch;
      // The match is tested before the overlap: triangles that join this run go to its end, so
      // they stay above whatever they overlap within it.
      if (other.models.empty() && other.texture == batch.texture && other.clip == batch.clip) {
        joined = &*earlier;
        break;
      }
      // Where they overlap, the one added later must stay on top.
      if (earlier->Meets(extent)) break;
    }
    if (!joined) joined = &runs.emplace_back(Run{&batch, {}});
    joined->spans.push_back({first, end - first, extent});
  }

  Overlay packed;
  packed.partial = partial;
  for (const Run& run : runs) {
    packed.batches.push_back(
        {run.batch->texture, run.batch->clip, packed.vertices.size(), 0, run.batch->models});
    for (const Run::Span& span : run.spans) {
      const auto from = vertices.begin() + span.first;
      packed.vertices.insert(packed.vertices.end(), from, from + span.count);
      packed.batches.back().vertexCount += span.count;
    }
  }
  return packed;
}

// Keeps a bare pointer to `root`, which must outlive the use of this overlay.
void Overlay::AddModel(const SceneObject& root, const Matrix4& worldToScreen,
                       const std::optional<Rect>& clip) {
  if (batches.empty() || batches.back().models.empty() || batches.back().clip != clip) {
    batches.push_back({nullptr, clip, vertices.size()});
  }
  batches.back().models.push_back({&root, worldToScreen});
}

void AddOverlaySource(OverlayOrder order, void (*fill)(Overlay& overlay)) { Sources().insert({order, fill}); }

Overlay CollectOverlay(bool partial) {
  Overlay overlay;
  overlay.partial = partial;
  for (const auto& source : Sources()) Guarded("Filling the overlay", [&] { source.second(overlay); });
  return overlay;
}

void SetScreenTint(const Color& color, std::shared_ptr<Texture> texture) {
  constexpr auto fill = [](Overlay& overlay) {
    if (tint.color.a > 0)
      overlay.AddRect(tint.texture, {0, 0, Env().screenSize.x, Env().screenSize.y}, tint.color);
  };
  // Sources cannot be removed, so the static adds this one on the first call only; a second copy
  // would lay the tint on twice.
  [[maybe_unused]] static const bool added = (AddOverlaySource(OverlayOrder::OverInterface, fill), true);
  tint = {color, std::move(texture)};
}

}  // namespace engine
