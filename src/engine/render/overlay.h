#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {

class SceneObject;
class Texture;

/// In screen units: origin at the bottom left, size Env().screenSize. v runs up.
struct OverlayVertex {
  Vector2 position;
  Vector2 uv;
  Color32 color{255, 255, 255, 255};
};

/// What is drawn over the cameras' picture, in the order added. Neighbours with the same texture and clip
/// share a draw call. A null texture is plain white, and triangles show from both sides.
class Overlay {
 public:
  struct Model {
    const SceneObject* root;
    Matrix4 worldToScreen;
  };
  /// Either triangles or models.
  struct Batch {
    std::shared_ptr<Texture> texture;
    std::optional<Rect> clip;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    std::vector<Model> models;
  };

  /// Three vertices each.
  void AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const OverlayVertex> corners,
                    const std::optional<Rect>& clip = {});
  void AddRect(const std::shared_ptr<Texture>& texture, const Rect& area, const Color& color = Color::kWhite,
               const Rect& region = {0, 0, 1, 1}, const std::optional<Rect>& clip = {});
  /// Every live renderer on `root` and below it, whatever its layer, seen along +z without perspective or
  /// fog. It covers all that was added before; only models added in a row hide each other by depth.
  void AddModel(const SceneObject& root, const Matrix4& worldToScreen = {},
                const std::optional<Rect>& clip = {});

  /// Says that the triangles added since the overlay held `firstVertex` vertices paint every point of `area`
  /// in opaque colours. When that is the whole screen, they hide all that was added before them, and the
  /// cameras' picture too. AddRect says so itself of a plain colour.
  void Cover(size_t firstVertex, const Rect& area);
  /// The first vertex of the last cover of the whole screen.
  std::optional<size_t> CoverStart() const { return coverStart; }
  /// The same picture in fewer draw calls: without what was added before `firstVertex`, and with each run of
  /// triangles moved back to the last batch with its texture and clip when nothing in between overlaps it.
  Overlay Packed(size_t firstVertex = 0) const;

  const std::vector<Batch>& Batches() const { return batches; }

  /// A window's frame may leave some of what is costly to make for the frames after it; a screenshot may not.
  bool partial = false;
  const std::vector<OverlayVertex>& Vertices() const { return vertices; }

 private:
  std::vector<Batch> batches;
  std::vector<OverlayVertex> vertices;
  std::optional<size_t> coverStart;
};

/// Sources fill the overlay of each drawn frame, lowest order first, and must not change the game.
enum class OverlayOrder { UnderInterface, Interface, OverInterface, Movie };
/// For good.
void AddOverlaySource(OverlayOrder order, void (*fill)(Overlay& overlay));
/// Asks every source. It needs no display.
Overlay CollectOverlay(bool partial = false);

/// A colour over the whole screen, the interface included, until it is set to clear again.
void SetScreenTint(const Color& color, std::shared_ptr<Texture> texture = {});

}  // namespace engine
