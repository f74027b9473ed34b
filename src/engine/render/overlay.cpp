#include "engine/render/overlay.h"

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

std::multimap<OverlayOrder, void (*)(Overlay&)>& Sources() {
  static std::multimap<OverlayOrder, void (*)(Overlay&)> sources;
  return sources;
}

}  // namespace

void Overlay::AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const OverlayVertex> corners,
                           const std::optional<Rect>& clip) {
  if (corners.empty()) return;
  const Batch* last = batches.empty() ? nullptr : &batches.back();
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
  AddTriangles(texture, corners, clip);
}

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
  [[maybe_unused]] static const bool added = (AddOverlaySource(OverlayOrder::OverInterface, fill), true);
  tint = {color, std::move(texture)};
}

}  // namespace engine
