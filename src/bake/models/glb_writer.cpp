/*
 * Writes a skeleton, its mesh parts and its clips as one binary glTF file in memory. The
 * constructor adds the skeleton's nodes first, so a skeleton index is also a node index in the
 * file, which parts, joints and channels rely on. Accessor packs vertices, indices, matrices and
 * keys into one shared byte buffer, which Bytes attaches just before writing, so it must be called
 * last. X is negated throughout to change handedness, which also affects rotations and winding.
 */
#include "bake/models/glb_writer.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

namespace tamber::bake {
namespace {

// Subtracting from 0 keeps a zero from becoming -0.
vec3 Flipped(vec3 v) { return {0 - v.x, v.y, v.z}; }
// Mirroring in x reverses turns about y and z but not about x: 90 degrees about y becomes -90.
vec4 FlippedRotation(vec4 q) { return {q.x, 0 - q.y, 0 - q.z, q.w}; }

// Gives back an index rather than a reference, since a later addition may move the list's storage.
template <class Item>
int Append(std::vector<Item>& list, Item item) {
  list.push_back(std::move(item));
  return static_cast<int>(list.size()) - 1;
}

tinygltf::Value Extras(const std::string& name, tinygltf::Value value) {
  return tinygltf::Value(tinygltf::Value::Object{{name, std::move(value)}});
}

class GlbWriter {
 public:
  GlbWriter(const Skeleton& skeleton, const std::string& clipSet) : skeleton(skeleton) {
    file.asset.version = "2.0";
    file.asset.generator = "tamber-bake";
    file.defaultScene = 0;
    // Node 0 must be the root of the skeleton, as it is the scene's only root until SkinNode adds
    // another.
    file.scenes.emplace_back().nodes = {0};
    if (!clipSet.empty()) {
      file.scenes[0].extras =
          Extras("clips", tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(clipSet)}));
    }
    for (const Node& node : skeleton.Nodes()) {
      const int index = Append(file.nodes, {});
      const vec3 at = Flipped(skeleton.LocalPosition(index));
      const quat q = skeleton.LocalRotation(index);
      const vec4 turn = FlippedRotation({q.x, q.y, q.z, q.w});
      file.nodes[index].name = node.name;
      file.nodes[index].translation = {at.x, at.y, at.z};
      file.nodes[index].rotation = {turn.x, turn.y, turn.z, turn.w};
      // The parent's entry must exist by now, so the skeleton has to list parents before their
      // children.
      if (node.parent >= 0) file.nodes[node.parent].children.push_back(index);
    }
  }

  void AddPart(const MeshPart& part) {
    // With a single bone there is nothing to bend, so the parts of node 0 hang rigidly on it
    // unless it is marked as skinned.
    const bool mainSkin = part.node == 0 && skeleton.BoneCount() > 1;
    const bool skinned = mainSkin || skeleton.Nodes()[part.node].skinned;
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = Material(part);
    primitive.indices = Indices(part);
    // The stored item is whatever `get` returns, copied byte for byte, so its layout must match
    // the component and type given with it.
    const auto attribute = [&](const char* name, int component, int type, bool normalised, auto get) {
      std::vector<decltype(get(MeshVertex()))> values;
      for (const MeshVertex& vertex : part.vertices) values.push_back(get(vertex));
      primitive.attributes[name] = Accessor(values, component, type, TINYGLTF_TARGET_ARRAY_BUFFER);
      file.accessors.back().normalized = normalised;
    };
    attribute("POSITION", kFloat, kVec3, false, [](const MeshVertex& v) { return Flipped(v.position); });
    Extent extent;
    for (const MeshVertex& vertex : part.vertices) extent.Include(Flipped(vertex.position));
    // glTF requires bounds on positions. They describe the written, flipped values, and must be
    // set before the next attribute changes which accessor is last.
    file.accessors.back().minValues = {extent.low.x, extent.low.y, extent.low.z};
    file.accessors.back().maxValues = {extent.high.x, extent.high.y, extent.high.z};
    attribute("NORMAL", kFloat, kVec3, false, [](const MeshVertex& v) { return Flipped(v.normal); });
    attribute("COLOR_0", kShort, kVec4, true, [](const MeshVertex& v) { return v.colour; });
    if (skinned) {
      attribute("JOINTS_0", kByte, kVec4, false, [](const MeshVertex& v) { return v.bones; });
      attribute("WEIGHTS_0", kByte, kVec4, true, [](const MeshVertex& v) { return v.weights; });
    }
    // SkinNode may add a node and move the list, so it runs before this reference is taken;
    // nothing below adds nodes.
    tinygltf::Node& node = file.nodes[mainSkin ? SkinNode() : part.node];
    if (skinned) node.skin = Skin();
    // Parts on one node share a mesh, as separate primitives.
    if (node.mesh < 0) node.mesh = Append(file.meshes, {});
    file.meshes[node.mesh].primitives.push_back(std::move(primitive));
  }

  void AddClip(const Clip& clip) {
    tinygltf::Animation animation;
    animation.name = clip.name;
    animation.extras = Extras("wrap", tinygltf::Value(clip.wrap));
    // Channels with equally many samples share one time track within the clip.
    std::map<size_t, int> timelines;
    for (const Channel& channel : clip.channels) {
      const size_t count = channel.values.size();
      if (!timelines.contains(count)) timelines[count] = Timeline(count, clip.seconds);
      tinygltf::AnimationSampler sampler;
      sampler.input = timelines[count];
      sampler.output = SharedValues(channel);
      tinygltf::AnimationChannel target;
      target.sampler = Append(animation.samplers, sampler);
      target.target_node = channel.node;
      // The names must keep the order of the Property enum.
      target.target_path = std::array{"rotation", "translation", "scale"}[static_cast<int>(channel.property)];
      animation.channels.push_back(target);
    }
    file.animations.push_back(std::move(animation));
  }

  std::string Bytes() {
    // glTF does not allow an empty buffer, so a file without data has none.
    if (!data.empty()) file.buffers.emplace_back().data = data;
    std::ostringstream stream;
    tinygltf::TinyGLTF().WriteGltfSceneToStream(&file, stream, false, true);
    return stream.str();
  }

 private:
  static constexpr int kByte = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  static constexpr int kShort = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
  static constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
  static constexpr int kVec3 = TINYGLTF_TYPE_VEC3;
  static constexpr int kVec4 = TINYGLTF_TYPE_VEC4;

  // Appends the items to the shared buffer with a view and an accessor of their own, and returns
  // the accessor's index. A target of 0 leaves the view's use unstated, as for keys and matrices.
  template <class Item>
  int Accessor(const std::vector<Item>& items, int component, int type, int target = 0) {
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = items.size() * sizeof(Item);
    view.target = target;
    const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
    data.insert(data.end(), bytes, bytes + view.byteLength);
    // Padding to four bytes aligns whatever comes next: 10 bytes grow to 12. The view's length
    // leaves the padding out.
    data.resize((data.size() + 3) / 4 * 4);

    tinygltf::Accessor accessor;
    accessor.bufferView = Append(file.bufferViews, view);
    accessor.componentType = component;
    accessor.type = type;
    accessor.count = items.size();
    return Append(file.accessors, accessor);
  }

  int Indices(const MeshPart& part) {
    // Negating x turns every triangle over.
    std::vector<unsigned> indices = part.indices;
    for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    constexpr int kTarget = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;
    // glTF reserves index 0xffff in 16-bit lists, so they serve only meshes with fewer vertices
    // than that.
    if (part.vertices.size() >= 0xffff) {
      return Accessor(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, kTarget);
    }
    return Accessor(std::vector<uint16_t>(indices.begin(), indices.end()), kShort, TINYGLTF_TYPE_SCALAR,
                    kTarget);
  }

  // Colour lives in the vertices, so glow and translucency alone tell materials apart and the file
  // needs at most four, found again by name.
  int Material(const MeshPart& part) {
    const std::string name = std::string(part.glow ? "glow" : "matte") + (part.translucent ? "_clear" : "");
    const auto known = std::ranges::find(file.materials, name, &tinygltf::Material::name);
    if (known != file.materials.end()) return static_cast<int>(known - file.materials.begin());
    tinygltf::Material material;
    material.name = name;
    // glTF takes a missing factor as 1, fully metallic.
    material.pbrMetallicRoughness.metallicFactor = 0;
    if (part.translucent) material.alphaMode = "BLEND";
    if (part.glow) {
      // Assigning instead of appending keeps the name listed once when both glowing materials
      // occur.
      file.extensionsUsed = {"KHR_materials_unlit"};
      material.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
    }
    return Append(file.materials, material);
  }

  /// The node beside the root that carries the main skinned mesh.
  int SkinNode() {
    std::vector<int>& roots = file.scenes[0].nodes;
    // A second root means that the node was made for an earlier part. It is added behind the
    // skeleton's nodes, so their indices do not shift.
    if (roots.size() == 1) {
      roots.push_back(Append(file.nodes, {}));
      file.nodes.back().name = "skin";
    }
    return roots.back();
  }

  int Skin() {
    // All skinned meshes share one skin, at index 0.
    if (!file.skins.empty()) return 0;
    tinygltf::Skin& skin = file.skins.emplace_back();
    std::vector<mat4> toBone;
    for (int bone = 0; bone < skeleton.BoneCount(); ++bone) {
      skin.joints.push_back(bone);
      // The inverse bind matrix only moves a vertex to its bone, which fits bones that have no
      // turn or scale at rest.
      toBone.push_back(glm::translate(mat4(1), -Flipped(skeleton.Nodes()[bone].position)));
    }
    skin.skeleton = 0;
    skin.inverseBindMatrices = Accessor(toBone, kFloat, TINYGLTF_TYPE_MAT4);
    return 0;
  }

  // Spreads the samples evenly with both ends included: five over 2 seconds fall at 0, 0.5, 1, 1.5
  // and 2. It needs at least two samples, as it divides by count - 1.
  int Timeline(size_t count, float seconds) {
    std::vector<float> times;
    for (size_t i = 0; i < count; ++i) times.push_back(static_cast<float>(i) / (count - 1) * seconds);
    const int accessor = Accessor(times, kFloat, TINYGLTF_TYPE_SCALAR);
    // glTF requires bounds on the times of an animation.
    file.accessors[accessor].minValues = {0};
    file.accessors[accessor].maxValues = {seconds};
    return accessor;
  }

  /// Most channels hold a limb at rest, so equal ones share their data.
  int SharedValues(const Channel& channel) {
    // The property is part of the key because equal numbers are written differently: rotations and
    // positions are flipped, each in its own way, and scales are not. The map lasts for the whole
    // file, so clips share data with each other too.
    std::vector<float> key{static_cast<float>(channel.property)};
    for (const vec4 v : channel.values) key.insert(key.end(), {v.x, v.y, v.z, v.w});
    const auto known = sharedValues.find(key);
    return known != sharedValues.end() ? known->second : sharedValues[key] = Values(channel);
  }

  int Values(const Channel& channel) {
    if (channel.property == Property::Rotation) {
      std::vector<vec4> rotations;
      for (const vec4 value : channel.values) rotations.push_back(FlippedRotation(value));
      return Accessor(rotations, kFloat, kVec4);
    }
    std::vector<vec3> vectors;
    // Drops the fourth component, which only rotations use.
    for (const vec3 value : channel.values) {
      vectors.push_back(channel.property == Property::Position ? Flipped(value) : value);
    }
    return Accessor(vectors, kFloat, kVec3);
  }

  // Held by reference, so the skeleton must outlive the writer.
  const Skeleton& skeleton;
  tinygltf::Model file;
  std::vector<unsigned char> data;
  std::map<std::vector<float>, int> sharedValues;
};

}  // namespace

std::string WriteGlb(const Skeleton& skeleton, const std::vector<MeshPart>& parts,
                     const std::vector<Clip>& clips, const std::string& clipSet) {
  GlbWriter writer(skeleton, clipSet);
  for (const MeshPart& part : parts) writer.AddPart(part);
  for (const Clip& clip : clips) writer.AddClip(clip);
  return writer.Bytes();
}

}  // namespace tamber::bake
