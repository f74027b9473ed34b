// The template key `merge: true`: bakes the still meshes under an object into a few chunks, once for each
// template, so that a road piece is cheap to copy and to draw.

#include <algorithm>
#include <optional>

#include "engine/io/document.h"
#include "engine/render/renderer.h"
#include "engine/scene/template_hooks.h"

namespace engine {
namespace {

/// Short enough for the frustum and the fog to drop chunks, long enough to keep draw calls few.
constexpr float kChunkLength = 250;
/// Beyond this to either side, scenery leaves a portrait view much sooner than the verge does.
constexpr float kVergeWidth = 90;

/// What meshes must have in common to be merged.
struct ChunkKey {
  bool operator==(const ChunkKey&) const = default;

  /// Empty for meshes longer than a chunk, which would keep their neighbours in view.
  std::optional<int> row;
  int side;
  Layer layer;
  float drawDistance;
  Material look;
};

struct Chunk {
  ChunkKey key;
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

/// Whether nothing can move it, hide it or look for it, as far as a template tells.
bool IsPlainScenery(const SceneObject& object) {
  return object.IsActiveSelf() && object.tag.empty() &&
         std::ranges::all_of(object.ComponentList(), [](const std::unique_ptr<Component>& owned) {
           const Component& component = *owned;
           return typeid(component) == typeid(MeshRenderer) && component.IsEnabled();
         });
}

void AppendPart(Mesh& to, const Mesh& packedOrNot, size_t part, const Matrix4& matrix, const Color& tint) {
  // Chunks merged once more, when a template that merges extends another.
  const std::optional<Mesh> unpacked =
      packedOrNot.IsPacked() ? std::optional(packedOrNot.Unpacked()) : std::nullopt;
  const Mesh& from = unpacked ? *unpacked : packedOrNot;
  const Vector3 x = matrix.TransformVector(Vector3::kRight), y = matrix.TransformVector(Vector3::kUp),
                z = matrix.TransformVector(Vector3::kForward);
  const float handedness = Sign(Dot(x, Cross(y, z)));
  const size_t count = from.positions.size();
  std::vector<int> places(count, -1);
  const auto take = [&](int vertex) {
    int& place = places.at(vertex);
    if (place >= 0) return place;
    const Vector3 n = from.normals.size() < count ? Vector3::kUp : from.normals[vertex];
    const Vector3 normal = Cross(y, z) * n.x + Cross(z, x) * n.y + Cross(x, y) * n.z;
    to.positions.push_back(matrix.TransformPoint(from.positions[vertex]));
    to.normals.push_back(normal * (handedness / std::max(normal.Length(), 1e-20f)));
    to.uvs.push_back(from.uvs.size() < count ? Vector2{} : from.uvs[vertex]);
    to.colors.push_back(
        Color32::From(from.colors.size() < count ? tint : from.colors[vertex].ToColor() * tint));
    return place = to.VertexCount() - 1;
  };
  const auto [first, end] = from.PartRange(part);
  const int second = handedness > 0 ? 1 : 2;
  for (int i = first; i + 2 < end; i += 3) {
    for (const int corner : {0, second, 3 - second}) to.triangles.push_back(take(from.triangles[i + corner]));
  }
}

class Merger {
 public:
  /// Takes in the plain scenery below `parent`, and drops the objects that this leaves without a purpose.
  /// False when it found none.
  bool TakeChildren(SceneObject& parent, const Matrix4& parentToRoot) {
    bool tookAny = false;
    for (const Ref<SceneObject>& child : parent.Children()) {
      if (!IsPlainScenery(*child)) continue;
      const Matrix4 toRoot = parentToRoot * Matrix4::Compose(child->LocalPosition(), child->LocalRotation(),
                                                             child->LocalScale());
      bool took = TakeChildren(*child, toRoot);
      for (const Ref<MeshRenderer>& renderer : child->FindAll<MeshRenderer>()) {
        if (renderer->mesh) Take(*renderer, toRoot);
        renderer->RemoveNow();
        took = true;
      }
      if (took && child->ChildCount() == 0) child->DestroyNow();
      tookAny |= took;
    }
    return tookAny;
  }

  void AddChunksTo(SceneObject& root) {
    for (const Chunk& chunk : chunks) {
      SceneObject& object = *SceneObject::Create("Merged", root);
      object.layer = chunk.key.layer;
      MeshRenderer& renderer = *object.Add<MeshRenderer>();
      if (!chunk.key.look.texture) chunk.mesh->uvs.clear();
      chunk.mesh->Changed();
      // Many pieces keep their chunks for the whole game, and most of the time parked and off the device.
      chunk.mesh->Pack();
      renderer.mesh = chunk.mesh;
      renderer.drawDistance = chunk.key.drawDistance;
      renderer.isStatic = true;
      renderer.SetSharedMaterial(chunk.key.look.Copy());
    }
  }

 private:
  void Take(const MeshRenderer& renderer, const Matrix4& toRoot) {
    const Bounds box = renderer.LocalBounds().Transformed(toRoot);
    for (size_t part = 0; part < renderer.mesh->PartCount(); ++part) {
      ChunkKey key{FloorToInt(box.center.z / kChunkLength),
                   (box.center.x > kVergeWidth) - (box.center.x < -kVergeWidth), renderer.Object().layer,
                   renderer.drawDistance, renderer.MaterialOfPart(part)};
      if (box.size.z > 2 * kChunkLength) key.row.reset();
      // Colour goes into the vertices, so that differently painted things share a chunk.
      const Color tint = key.look.color.WithAlpha(1);
      key.look.color = Color::kWhite.WithAlpha(key.look.color.a);
      key.look.name.clear();
      const auto known = std::ranges::find(chunks, key, &Chunk::key);
      const Chunk& chunk = known != chunks.end() ? *known : chunks.emplace_back(Chunk{std::move(key)});
      AppendPart(*chunk.mesh, *renderer.mesh, part, toRoot, tint);
    }
  }

  std::vector<Chunk> chunks;
};

void ApplyMergeKey(SceneObject& object, const Document& value) {
  if (!value.Bool()) return;
  Merger merger;
  merger.TakeChildren(object, {});
  merger.AddChunksTo(object);
}

[[maybe_unused]] const bool kMergeKeyRegistered =
    RegisterTemplateKey("merge", ApplyMergeKey, TemplateStage::Last);

}  // namespace
}  // namespace engine
