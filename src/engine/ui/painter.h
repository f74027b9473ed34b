#pragma once

#include "engine/render/overlay.h"
#include "engine/ui/widget.h"

namespace engine {

/// Draws for one object, in that object's own space, with what was handed down to it.
class Painter {
 public:
  Painter(Overlay& overlay, const SceneObject& object, const Inherited& state);

  /// `region` is in texture coordinates, v up.
  void Quad(const std::shared_ptr<Texture>& texture, const Rect& area, const Rect& region,
            const Color& color);
  /// Three corners each. Their colours are ignored.
  void Triangles(const std::shared_ptr<Texture>& texture, std::span<OverlayVertex> corners,
                 const Color& color);
  void Model(const SceneObject& root);
  /// Says that what was painted since there were `firstVertex` vertices fills all of `area` with opaque
  /// pixels before `color` shades it, so that whatever lies under may be left undrawn.
  void Covers(size_t firstVertex, const Rect& area, const Color& color);
  size_t VertexCount() const { return overlay.Vertices().size(); }
  /// What is costly to make may be left for a later frame: see Overlay::partial.
  bool Partial() const { return overlay.partial; }

 private:
  Overlay& overlay;
  Color tint;
  Matrix4 worldToScreen;
  Matrix4 localToScreen;
  std::optional<Rect> clip;
};

}  // namespace engine
