#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class DrawList;

/// Something that the cameras draw while it is live. The other components of its object hear WhenVisible and
/// WhenInvisible, from the cameras' frustums alone, so also without a display.
class Renderer : public Component {
 public:
  static void Describe(Fields<Renderer>& fields);

  /// Changing this one changes every renderer that shares it. It may be null.
  const std::shared_ptr<Material>& SharedMaterial() const { return material; }
  void SetSharedMaterial(std::shared_ptr<Material> shared);
  /// This renderer's own copy, made on first use.
  Material& OwnMaterial();
  /// One for each part of the mesh; the first is the one above.
  std::vector<std::shared_ptr<Material>> SharedMaterials() const;
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> shared);
  /// The last one stands in for missing ones, and plain white for none.
  const Material& MaterialOfPart(size_t part) const;

  virtual Bounds LocalBounds() const = 0;
  Bounds WorldBounds() const;
  /// Live, and inside the frustum of a camera.
  bool IsVisible() const;
  /// Adds what it looks like now. It never changes the game.
  virtual void Draw(DrawList& list) const = 0;

  /// Not drawn further away than this; 0 for no limit.
  float drawDistance = 0;
  // Stored level data carries these. Light is baked into vertex colours and shadows are blobs, so drawing
  // does not read them.
  int lightmapIndex = -1;
  Vector4 lightmapScaleOffset{1, 1, 0, 0};
  bool castShadows = false;
  bool receiveShadows = false;
  bool isStatic = false;

 protected:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void WhenCopied(const Component& original) override;

 private:
  friend class RendererList;

  std::shared_ptr<Material> material;
  std::vector<std::shared_ptr<Material>> laterMaterials;
  bool ownsMaterial = false;
  bool seen = false;
  int listIndex = -1;
};

class MeshRenderer : public Renderer {
 public:
  static void Describe(Fields<MeshRenderer>& fields);

  Bounds LocalBounds() const override;
  void Draw(DrawList& list) const override;

  std::shared_ptr<Mesh> mesh;

 protected:
  void WhenDisabled() override;
};

/// A mesh that bends with its bones, which are ordinary objects.
class SkinnedRenderer : public MeshRenderer {
 public:
  static constexpr size_t kMaxBones = 64;
  static void Describe(Fields<SkinnedRenderer>& fields);

  /// The rest pose's, with room to move.
  Bounds LocalBounds() const override;
  void Draw(DrawList& list) const override;

  std::vector<Ref<SceneObject>> bones;
  /// From the mesh's space into each bone's, at rest.
  std::shared_ptr<const std::vector<Matrix4>> bindPoses;

 private:
  void WhenCopied(const Component& original) override;
};

/// A flat, unlit picture in the object's xy plane, centred on it.
class SpriteRenderer : public Renderer {
 public:
  static void Describe(Fields<SpriteRenderer>& fields);

  Bounds LocalBounds() const override { return {{}, {size.x, size.y, faceCamera ? size.x : 0}}; }
  void Draw(DrawList& list) const override;

  std::shared_ptr<Texture> texture;
  /// The part of the texture shown, in 0..1.
  Rect region{0, 0, 1, 1};
  Vector2 size{1, 1};
  Color color = Color::kWhite;
  bool additive = false;
  bool faceCamera = false;
};

/// A soft dark spot in the object's xz plane, just above it. The object's owner keeps it on the ground.
class BlobShadow : public Renderer {
 public:
  static void Describe(Fields<BlobShadow>& fields);

  Bounds LocalBounds() const override { return {{}, {size.x, 1, size.y}}; }
  void Draw(DrawList& list) const override;

  Vector2 size{8, 8};
  Color color{0.08f, 0.1f, 0.22f, 0.45f};
};

}  // namespace engine
