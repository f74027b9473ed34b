/*
 * Turns renderer components into entries of a DrawList and keeps their materials. While enabled, a
 * renderer stands in RendererList; its Draw then adds mesh parts or a quad, placed relative to the
 * list's view origin. Materials are looked up by part through MaterialOfPart, which yields
 * something to draw with even when none is set. A renderer shares its first material until
 * OwnMaterial gives it a copy, and ownsMaterial records which of the two holds.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/renderer_list.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

// Built on the first call and shared by the blob shadows from then on.
const Texture& ShadowSpot() {
  static const std::shared_ptr<Texture> spot = [] {
    constexpr int kSide = 32;
    auto texture = std::make_shared<Texture>(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // The distance of the pixel's centre from the middle, with 1 at the middle of a side: x =
        // 31 gives 31.5 / 16 - 1 = 0.97 across. The alpha therefore fades out just before the
        // edge.
        const float out = (Vector2{x + 0.5f, y + 0.5f} * (2.f / kSide) - Vector2{1, 1}).Length();
        texture->SetPixel(x, y, Color32::From({1, 1, 1, SmoothStep(1, 0, InverseLerp(0.4f, 0.97f, out))}));
      }
    }
    return texture;
  }();
  return *spot;
}

}  // namespace

void Renderer::Describe(Fields<Renderer>& fields) {
  fields.Add("material", &Renderer::material);
  fields.Add("laterMaterials", &Renderer::laterMaterials);
  fields.Add("drawDistance", &Renderer::drawDistance);
  fields.Add("lightmapIndex", &Renderer::lightmapIndex);
  fields.Add("lightmapScaleOffset", &Renderer::lightmapScaleOffset);
  fields.Add("castShadows", &Renderer::castShadows);
  fields.Add("receiveShadows", &Renderer::receiveShadows);
  fields.Add("isStatic", &Renderer::isStatic);
  fields.RunsInEditMode();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
  material = std::move(shared);
  // Without this, the next OwnMaterial would hand out the shared material to be changed.
  ownsMaterial = false;
}

Material& Renderer::OwnMaterial() {
  // Copies once, and from the plain material when none is set, so the pointer returned from is not
  // null.
  if (!std::exchange(ownsMaterial, true)) material = MaterialOfPart(0).Copy();
  return *material;
}

std::vector<std::shared_ptr<Material>> Renderer::SharedMaterials() const {
  std::vector<std::shared_ptr<Material>> all = laterMaterials;
  // A null first material keeps its place when others follow, so that index and part still agree.
  if (material || !all.empty()) all.insert(all.begin(), material);
  return all;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> shared) {
  // An empty list becomes a single null, which front() and begin() + 1 below need.
  if (shared.empty()) shared.emplace_back();
  SetSharedMaterial(shared.front());
  laterMaterials.assign(shared.begin() + 1, shared.end());
}

Bounds Renderer::WorldBounds() const { return LocalBounds().Transformed(Object().WorldMatrix()); }

void Renderer::WhenEnabled() { RendererList::Add(*this); }

void Renderer::WhenDisabled() { RendererList::Remove(*this); }

// The copy of a renderer with its own material gets one of its own too, so changing one leaves the
// other alone. This counts on ownsMaterial still being false here, or OwnMaterial would copy
// nothing.
void Renderer::WhenCopied(const Component& original) {
  if (static_cast<const Renderer&>(original).ownsMaterial) OwnMaterial();
}

const Material& Renderer::MaterialOfPart(size_t part) const {
  static const Material plain;
  // With two later materials, part 5 becomes 2 and takes laterMaterials[1]. A null in the chosen
  // slot gives the plain one, not a neighbour.
  part = std::min(part, laterMaterials.size());
  const std::shared_ptr<Material>& chosen = part == 0 ? material : laterMaterials[part - 1];
  return chosen ? *chosen : plain;
}

ENGINE_COMPONENT(MeshRenderer)

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
  fields.Extends<Renderer>();
  fields.Add("mesh", &MeshRenderer::mesh);
}

void MeshRenderer::WhenDisabled() {
  // The base call takes the renderer off the list, so an override that left it out would keep it
  // there.
  Renderer::WhenDisabled();
  // Merged scenery is large, and a parked piece is not seen again for minutes.
  if (isStatic && mesh) mesh->Unload();
}

Bounds MeshRenderer::LocalBounds() const { return mesh ? mesh->GetBounds() : Bounds{}; }

void MeshRenderer::Draw(DrawList& list) const {
  if (!mesh) return;
  const Matrix4 toView = Object().WorldMatrix(list.view.origin);
  for (size_t part = 0; part < mesh->PartCount(); ++part)
    list.AddPart(*mesh, part, MaterialOfPart(part), toView);
}

ENGINE_COMPONENT(SkinnedRenderer)

void SkinnedRenderer::Describe(Fields<SkinnedRenderer>& fields) {
  fields.Extends<MeshRenderer>();
  fields.Add("bones", &SkinnedRenderer::bones);
}

Bounds SkinnedRenderer::LocalBounds() const {
  Bounds box = MeshRenderer::LocalBounds();
  // A cube, since bones may turn the mesh any way: sides of 1, 2 and 0.5 become 3 each.
  box.size = Vector3::kOne * (1.5f * std::max({box.size.x, box.size.y, box.size.z}));
  if (!bones.empty() && bones.front() && bindPoses && !bindPoses->empty()) {
    // It follows the first bone, which a clip may carry far from the object.
    const Vector3 fromBone = bindPoses->front().TransformPoint(box.center);
    box.center = Object().PointToLocal(bones.front()->PointToWorld(fromBone));
  }
  return box;
}

void SkinnedRenderer::Draw(DrawList& list) const {
  // Without skin data for each vertex it is drawn stiff, as a plain mesh.
  if (!mesh || !bindPoses || mesh->skin.size() < mesh->positions.size()) return MeshRenderer::Draw(list);
  const Matrix4 toView = Object().WorldMatrix(list.view.origin);
  // The shortest of the three sets the count: 70 bones and 66 bind poses leave 64. A missing bone
  // keeps the object's own matrix.
  std::vector<Matrix4> poses(std::min({bones.size(), bindPoses->size(), kMaxBones}), toView);
  for (size_t i = 0; i < poses.size(); ++i) {
    // Right to left: the bind pose takes a vertex into the bone's space, and the bone's matrix
    // takes it to where the bone is now.
    if (bones[i]) poses[i] = bones[i]->WorldMatrix(list.view.origin) * (*bindPoses)[i];
  }
  for (size_t part = 0; part < mesh->PartCount(); ++part) {
    list.AddPart(*mesh, part, MaterialOfPart(part), poses.empty() ? toView : poses.front(), poses);
  }
}

void SkinnedRenderer::WhenCopied(const Component& original) {
  Renderer::WhenCopied(original);
  // Describe does not list the bind poses, so they are passed on here; being const, they can be
  // shared.
  bindPoses = static_cast<const SkinnedRenderer&>(original).bindPoses;
}

ENGINE_COMPONENT(SpriteRenderer)

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
  fields.Extends<Renderer>();
  fields.Add("texture", &SpriteRenderer::texture);
  fields.Add("region", &SpriteRenderer::region);
  fields.Add("size", &SpriteRenderer::size);
  fields.Add("color", &SpriteRenderer::color);
  fields.Add("additive", &SpriteRenderer::additive);
  fields.Add("faceCamera", &SpriteRenderer::faceCamera);
}

void SpriteRenderer::Draw(DrawList& list) const {
  const Vector3 center = Object().ExactPosition() - list.view.origin;
  const Vector3 scale = Object().WorldScale();
  const Vector3 right = faceCamera ? list.view.right : Object().Right();
  const Vector3 up = faceCamera ? list.view.up : Object().Up();
  const Material& look = MaterialOfPart(0);
  list.BeginQuads(texture ? texture.get() : look.texture.get(), center, &look);
  // The axes reach from the centre to the edges, hence the halves: size 2 at scale 3 gives 3.
  list.AddQuad(center, right * (size.x * scale.x / 2), up * (size.y * scale.y / 2), color * look.Tint(),
               additive, region);
}

ENGINE_COMPONENT(BlobShadow)

void BlobShadow::Describe(Fields<BlobShadow>& fields) {
  fields.Extends<Renderer>();
  fields.Add("size", &BlobShadow::size);
  fields.Add("color", &BlobShadow::color);
}

void BlobShadow::Draw(DrawList& list) const {
  constexpr float kLift = 0.2f;
  constexpr int kShadowQueue = (Material::kOpaqueQueue + Material::kTransparentQueue) / 2;
  const Matrix4 toView = Object().WorldMatrix(list.view.origin);
  // The lift is added after the transform, so the object's scale does not change it.
  const Vector3 center = toView.TransformPoint({}) + Object().Up() * kLift;
  list.BeginQuads(&ShadowSpot(), center, nullptr, kShadowQueue);
  // The size's y runs along the object's z; the default 8 by 8 reaches 4 each way before scaling.
  list.AddQuad(center, toView.TransformVector({size.x / 2, 0, 0}), toView.TransformVector({0, 0, size.y / 2}),
               color * MaterialOfPart(0).Tint());
}

}  // namespace engine
