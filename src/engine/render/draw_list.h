#pragma once

#include <span>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/view.h"

namespace engine {

class Renderer;

/// A corner of an unlit triangle that is made anew for each frame. Its colour is premultiplied.
struct LooseVertex {
  Vector3 position;
  Vector2 uv;
  Color32 color;
};

/// What one view shows, gathered without a graphics device. It points at meshes, materials and textures, so
/// it is drawn before the game moves on.
class DrawList {
 public:
  /// A part of a mesh or, without a mesh, a run of loose triangles.
  struct Item {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    Matrix4 toView;
    /// In the mesh's indices or the loose vertices.
    int first = 0;
    int count = 0;
    int firstBone = 0;
    int boneCount = 0;
    int queue = 0;
    float depth = 0;
    bool seeThrough = true;
    bool mirrored = false;
    bool depthTest = true;
    /// Whether the fog can reach any of it.
    bool fogged = false;
  };

  explicit DrawList(const View& view) : view(view) {}

  /// Unless it is out of sight.
  void Add(const Renderer& renderer);
  /// Every live renderer on the view's layers, and the aids.
  void AddWorld();
  /// Every live renderer on and under an object.
  void AddTree(const SceneObject& root);

  // For Renderer::Draw. `bones` carry the mesh into the view's space in place of `toView`.
  void AddPart(const Mesh& mesh, size_t part, const Material& material, const Matrix4& toView,
               std::span<const Matrix4> bones = {});
  /// Starts a run of quads, sorted as one by the depth of `center`. A material gives its queue and depth
  /// test.
  void BeginQuads(const Texture* texture, Vector3 center, const Material* material = nullptr,
                  int defaultQueue = Material::kTransparentQueue);
  /// `glow` 1 only adds light.
  void AddQuad(Vector3 center, Vector3 halfRight, Vector3 halfUp, const Color& color, float glow = 0,
               const Rect& region = {0, 0, 1, 1});

  /// By queue; solid things near to far with copies of a mesh together, then the rest far to near.
  void Sort();
  /// Whether one draw call can take both.
  static bool CanJoin(const Item& a, const Item& b);

  const View view;
  std::vector<Item> items;
  std::vector<LooseVertex> looseVertices;
  std::vector<Matrix4> bonePoses;
};

}  // namespace engine
