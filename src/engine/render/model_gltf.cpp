// Reads glTF. Its space is right-handed with anticlockwise faces and v down, so x, the winding and v are
// flipped.

#include <fmt/core.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

#include "engine/io/document.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Spellings that an animation's "wrap" extra may use. ReadClip compares them exactly, so a word
// that is not here leaves the clip's default mode in place.
constexpr std::pair<std::string_view, WrapMode> kWraps[] = {{"once", WrapMode::Once},
                                                            {"loop", WrapMode::Loop},
                                                            {"pingpong", WrapMode::PingPong},
                                                            {"clamp", WrapMode::ClampForever}};

// The message names no file. FromGlb catches what is thrown here, puts the file name in front and
// throws it on as a ContentError.
void Require(bool condition, const char* problem) {
  if (!condition) throw std::runtime_error(problem);
}

// For indices that come from the file. glTF's -1 for "none" throws as well, so an optional index
// has to be tested before it is passed in.
template <class Item>
const Item& At(const std::vector<Item>& list, int index) {
  Require(index >= 0 && size_t(index) < list.size(), "an index is out of range");
  return list[index];
}

// Copies the bytes out instead of casting the pointer, since a number may lie at an address unfit
// for its type. A normalized signed type has one value too many at the low end: the byte -128
// gives -128 / 127, about -1.008, which is held at -1.
template <class Stored>
float ReadNumber(const char* bytes, bool normalized) {
  Stored value;
  std::memcpy(&value, bytes, sizeof value);
  return normalized ? std::max(-1.f, float(value) / float(std::numeric_limits<Stored>::max())) : float(value);
}

float ReadComponent(const char* bytes, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
      return ReadNumber<int8_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return ReadNumber<uint8_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT:
      return ReadNumber<int16_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return ReadNumber<uint16_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      return ReadNumber<uint32_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      // Ignores `normalized`, because dividing by the largest float would squash every ordinary
      // value to almost nothing.
      return ReadNumber<float>(bytes, false);
    default:
      throw std::runtime_error("unknown component type");
  }
}

Vector3 Mirrored(const Vector4& v) { return {-v.x, v.y, v.z}; }

// Overwrites as many leading parts of `value` as there are numbers and keeps the rest. An optional
// glTF list that is absent arrives empty and so yields the default, and an emissive factor of
// three numbers keeps its w of 1.
Vector4 Padded(const std::vector<double>& numbers, Vector4 value) {
  float* parts[] = {&value.x, &value.y, &value.z, &value.w};
  for (size_t i = 0; i < numbers.size() && i < 4; ++i) *parts[i] = float(numbers[i]);
  return value;
}

// Flips x on both sides of the matrix, for what goes in and what comes out. The first four values
// are the x column and every fourth one is in the x row, so the values at 1, 2, 3, 4, 8 and 12
// change sign, while the one at 0 is in both and keeps its own. Nodes pass doubles and bind poses
// floats.
Matrix4 MirroredMatrix(const auto* columns) {
  Matrix4 matrix;
  for (int i = 0; i < 16; ++i) matrix.values[i] = float((i < 4) != (i % 4 == 0) ? -columns[i] : columns[i]);
  return matrix;
}

/// glTF colours are linear light; the engine works in display values.
Color DisplayColor(const Vector4& linear) {
  // The sRGB curve, with its straight piece near black: 0.002 becomes about 0.026 and 0.5 about
  // 0.735. Alpha is a share and not light, so it stays outside the curve.
  const auto encode = [](float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
  };
  return {encode(linear.x), encode(linear.y), encode(linear.z), linear.w};
}

// A node has either a whole matrix or separate parts, and the matrix wins when it has its 16
// numbers. It is mirrored first and then taken apart, so both ways end in the same space.
void SetPose(Model::Node& node, const tinygltf::Node& source) {
  if (source.matrix.size() == 16) {
    const Matrix4 matrix = MirroredMatrix(source.matrix.data());
    const Vector3 x = matrix.TransformVector(Vector3::kRight), y = matrix.TransformVector(Vector3::kUp),
                  z = matrix.TransformVector(Vector3::kForward);
    node.position = matrix.TransformPoint({});
    node.rotation = Quaternion::LookRotation(z, y);
    // A rotation cannot hold a reflection, so the sign goes into the x scale. If the axes come out
    // as (-2,0,0), (0,1,0) and (0,0,1), the dot product is -2 and the scale is (-2, 1, 1).
    node.scale = {x.Length() * Sign(Dot(x, Cross(y, z))), y.Length(), z.Length()};
    return;
  }
  const Vector4 turn = Padded(source.rotation, {0, 0, 0, 1});
  const Vector4 scale = Padded(source.scale, {1, 1, 1});
  node.position = Mirrored(Padded(source.translation, {}));
  // Mirroring x leaves a turn about the x axis alone and reverses turns about y and z. ReadTrack
  // must flip its keys in the same way, or an animated node would not match its resting pose.
  node.rotation = {turn.x, -turn.y, -turn.z, turn.w};
  node.scale = {scale.x, scale.y, scale.z};
}

/// The container's own lengths, which the parser trusts.
void CheckChunks(std::string_view bytes) {
  constexpr size_t kFileHeader = 12, kChunkHeader = 8;
  // Asks for room for one chunk header too, so a file with nothing after its own header is
  // refused.
  Require(bytes.size() >= kFileHeader + kChunkHeader && bytes.starts_with("glTF"), "not a binary glTF file");
  for (size_t at = kFileHeader; at < bytes.size();) {
    Require(bytes.size() - at >= kChunkHeader, "the file is cut short");
    uint32_t length;
    std::memcpy(&length, bytes.data() + at, sizeof length);
    at += kChunkHeader;
    // Compares with the bytes that remain after the chunk's header, which cannot overflow as
    // adding to `at` might. In a file of 40 bytes the first chunk starts at 12 and its contents at
    // 20, so a length of 20 passes and 21 does not.
    Require(length > 0 && length <= bytes.size() - at, "the file is cut short");
    at += length;
  }
}

tinygltf::Model Parse(std::string_view bytes) {
  CheckChunks(bytes);
  tinygltf::TinyGLTF parser;
  // Pictures are decoded later from their checked buffer views, and a model may open no other file.
  parser.SetImageLoader([](auto...) { return true; }, nullptr);
  parser.SetFsCallbacks({[](const std::string&, void*) { return false; },
                         [](const std::string& path, void*) { return path; }, [](auto...) { return false; },
                         [](auto...) { return false; }, nullptr});
  tinygltf::Model file;
  std::string error, warning;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (!parser.LoadBinaryFromMemory(&file, &error, &warning, data, static_cast<unsigned>(bytes.size()))) {
    // Keeps the first line of what the parser reports. Without a line break `find` gives npos, and
    // the whole text is kept.
    throw std::runtime_error(error.empty() ? "malformed glTF" : error.substr(0, error.find('\n')));
  }
  return file;
}

// Turns one parsed file into one Model. The parsed file stays unchanged as the source, ViewBytes
// and ReadNumbers are the checked way to its bytes, and the other methods build on them.
// Materials, shapes and skins keep the order of the file, so their indices carry over; nodes are
// renumbered by ReadScene, and `places` translates.
class GltfReader {
 public:
  // `file` is declared before `places` and so is built first, which the size taken from it here
  // relies on. A place of -1 means that the scene has not reached that node.
  explicit GltfReader(std::string_view bytes) : file(Parse(bytes)), places(file.nodes.size(), -1) {}

  // The order matters: ReadShape takes its materials from the finished list, and ReadSkin needs
  // the places that ReadScene fills in. The model is moved out at the end, so a reader serves for
  // one call.
  Model Read() {
    for (const tinygltf::Material& material : file.materials) materials.push_back(ReadMaterial(material));
    for (const tinygltf::Mesh& mesh : file.meshes) model.shapes.push_back(ReadShape(mesh));
    // The default scene is -1 when the file names none, and then the first one is used. Nodes
    // outside the chosen scene are left out of the model.
    if (!file.scenes.empty()) ReadScene(At(file.scenes, std::max(file.defaultScene, 0)));
    for (const tinygltf::Skin& skin : file.skins) model.skins.push_back(ReadSkin(skin));
    for (const tinygltf::Animation& animation : file.animations)
      model.clips->clips.push_back(ReadClip(animation));
    return std::move(model);
  }

 private:
  // The result points into the buffers of `file` and copies nothing, so it must not outlive the
  // reader.
  std::string_view ViewBytes(int index) const {
    const tinygltf::BufferView& view = At(file.bufferViews, index);
    const std::vector<unsigned char>& data = At(file.buffers, view.buffer).data;
    // The offset is checked first so that the subtraction cannot wrap below zero, and no sum is
    // formed that could overflow. With a buffer of 100 bytes and an offset of 90, a length of 10
    // passes and 11 fails.
    Require(view.byteOffset <= data.size() && view.byteLength <= data.size() - view.byteOffset,
            "a buffer view leaves its buffer");
    return {reinterpret_cast<const char*>(data.data()) + view.byteOffset, view.byteLength};
  }

  /// All the numbers of an accessor, and how many make one element.
  std::pair<std::vector<float>, size_t> ReadNumbers(int index) const {
    const tinygltf::Accessor& accessor = At(file.accessors, index);
    Require(!accessor.sparse.isSparse, "sparse accessors are not supported");
    const std::string_view bytes = ViewBytes(accessor.bufferView);
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int width = tinygltf::GetNumComponentsInType(accessor.type);
    // The plain subscript is in range because ViewBytes has already checked this index.
    const int stride = accessor.ByteStride(file.bufferViews[accessor.bufferView]);
    // The helpers answer -1 for types or strides they do not accept, which ends here before it is
    // used in arithmetic.
    Require(size > 0 && width > 0 && stride >= size * width, "an accessor has a bad type or stride");
    // Bounding the count by the bytes present keeps the product below from overflowing. The last
    // element needs only its own size and not a full stride: three elements of 12 bytes with a
    // stride of 16 take 2 * 16 + 12 = 44 bytes.
    Require(accessor.count > 0 && accessor.count <= bytes.size() && accessor.byteOffset <= bytes.size() &&
                (accessor.count - 1) * stride + size * width <= bytes.size() - accessor.byteOffset,
            "an accessor leaves its buffer view");
    std::vector<float> numbers(accessor.count * width);
    for (size_t i = 0; i < numbers.size(); ++i) {
      // `i / width` is the element and `i % width` the part of it. With three floats to an element
      // and a stride of 16, number 4 is part 1 of element 1, at 16 + 4 = 20 bytes.
      const char* at = bytes.data() + accessor.byteOffset + i / width * stride + i % width * size;
      numbers[i] = ReadComponent(at, accessor.componentType, accessor.normalized);
      // Later range checks, casts to whole numbers and the sorting test on key times count on
      // there being no NaN or infinity.
      Require(std::isfinite(numbers[i]), "a number is not finite");
    }
    return {std::move(numbers), width};
  }

  /// A missing w reads as 1.
  std::vector<Vector4> ReadVectors(int index) const {
    const auto [numbers, width] = ReadNumbers(index);
    std::vector<Vector4> vectors;
    for (size_t i = 0; i < numbers.size(); i += width) {
      vectors.push_back({numbers[i], width > 1 ? numbers[i + 1] : 0, width > 2 ? numbers[i + 2] : 0,
                         width > 3 ? numbers[i + 3] : 1});
    }
    return vectors;
  }

  // An absent attribute gives an empty list, which the callers' loops pass over. One that is
  // present must have an entry for each vertex, since the mesh's lists run side by side.
  std::vector<Vector4> ReadAttribute(const tinygltf::Primitive& primitive, const char* name,
                                     size_t count) const {
    const auto found = primitive.attributes.find(name);
    if (found == primitive.attributes.end()) return {};
    std::vector<Vector4> values = ReadVectors(found->second);
    Require(values.size() == count, "a mesh's attributes differ in length");
    return values;
  }

  std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& source) const {
    auto material = std::make_shared<Material>();
    material->name = source.name;
    material->color = DisplayColor(Padded(source.pbrMetallicRoughness.baseColorFactor, {1, 1, 1, 1}));
    material->emission = DisplayColor(Padded(source.emissiveFactor, {0, 0, 0, 1}));
    material->lit = !source.extensions.contains("KHR_materials_unlit");
    material->doubleSided = source.doubleSided;
    if (source.alphaMode == "BLEND") material->blend = Blend::Alpha;
    if (source.alphaMode == "MASK") material->blend = Blend::Cutout;
    // The texture index is -1 when there is none. A texture that names no image fails in At, and
    // an image held outside the file has no buffer view and fails below.
    if (const int texture = source.pbrMetallicRoughness.baseColorTexture.index; texture >= 0) {
      const tinygltf::Image& image = At(file.images, At(file.textures, texture).source);
      Require(image.bufferView >= 0, "a picture is not embedded");
      material->texture = Texture::FromImage(ViewBytes(image.bufferView), "its picture");
    }
    // Extras hold what glTF has no word for.
    for (const std::string& key : source.extras.Keys()) {
      const tinygltf::Value& value = source.extras.Get(key);
      if (key.starts_with('_') && value.IsNumber()) material->SetFloat(key, float(value.GetNumberAsDouble()));
      if (key == "fog" && value.IsBool()) material->fog = value.Get<bool>();
      // Comes after the alpha mode, so this extra overrides BLEND and MASK.
      if (key == "additive" && value.IsBool() && value.Get<bool>()) material->blend = Blend::Additive;
    }
    return material;
  }

  // Adds one primitive's vertices behind those already in the mesh. `first` is where they start,
  // and the lists of the mesh are filled up relative to it.
  void AppendVertices(Mesh& mesh, const tinygltf::Primitive& primitive) const {
    Require(primitive.attributes.contains("POSITION"), "a mesh has no positions");
    const size_t first = mesh.positions.size();
    for (const Vector4& v : ReadVectors(primitive.attributes.at("POSITION")))
      mesh.positions.push_back(Mirrored(v));
    const size_t count = mesh.positions.size() - first;

    for (const Vector4& v : ReadAttribute(primitive, "NORMAL", count)) mesh.normals.push_back(Mirrored(v));
    for (const Vector4& v : ReadAttribute(primitive, "TEXCOORD_0", count)) mesh.uvs.push_back({v.x, 1 - v.y});
    for (const Vector4& v : ReadAttribute(primitive, "COLOR_0", count)) {
      mesh.colors.push_back(Color32::From(DisplayColor(v)));
    }
    // Fills in for a primitive without texture coordinates or colours, so that those of the next
    // primitive still land on their own vertices. After 10 earlier vertices and 5 new ones, both
    // lists are 15 long, and the colours filled in are opaque white.
    mesh.uvs.resize(first + count);
    mesh.colors.resize(first + count, {255, 255, 255, 255});

    const std::vector<Vector4> bones = ReadAttribute(primitive, "JOINTS_0", count);
    const std::vector<Vector4> weights = ReadAttribute(primitive, "WEIGHTS_0", count);
    // The check must come before the cast, as a byte could not hold a larger index.
    const auto bone = [](float index) {
      Require(index >= 0 && index < SkinnedRenderer::kMaxBones, "a vertex names a bone out of range");
      return static_cast<uint8_t>(index);
    };
    // If either the joints or the weights are absent, that list is empty, the smaller size is 0
    // and no skin entries are added.
    for (size_t i = 0; i < std::min(bones.size(), weights.size()); ++i) {
      mesh.skin.push_back({{bone(bones[i].x), bone(bones[i].y), bone(bones[i].z), bone(bones[i].w)},
                           {weights[i].x, weights[i].y, weights[i].z, weights[i].w}});
    }
  }

  // Must run after AppendVertices for the same primitive, because the vertices from `first` on are
  // what its indices may name.
  void AppendTriangles(Mesh& mesh, const tinygltf::Primitive& primitive, int first) const {
    const int count = mesh.VertexCount() - first;
    // A primitive without indices uses its vertices in order, three to a triangle. This list is
    // replaced when it has some.
    std::vector<float> indices(count);
    std::iota(indices.begin(), indices.end(), 0.f);
    if (primitive.indices >= 0) indices = ReadNumbers(primitive.indices).first;
    Require(indices.size() % 3 == 0, "a mesh ends inside a triangle");
    for (size_t i = 0; i < indices.size(); i += 3) {
      // Swapping the last two corners turns the winding round, to match the mirrored x. With
      // `first` at 10, the corners 0, 1, 2 are stored as 10, 12, 11.
      for (const float index : {indices[i], indices[i + 2], indices[i + 1]}) {
        Require(index >= 0 && index < count, "a triangle names a vertex out of range");
        mesh.triangles.push_back(first + static_cast<int>(index));
      }
    }
  }

  // All primitives of a glTF mesh become parts of one Mesh, with one material for each part in the
  // same order.
  Model::Shape ReadShape(const tinygltf::Mesh& source) const {
    Model::Shape shape{std::make_shared<Mesh>(), {}};
    Mesh& mesh = *shape.mesh;
    mesh.name = source.name;
    for (const tinygltf::Primitive& primitive : source.primitives) {
      Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "only triangle lists are supported");
      // The first part starts at 0 and is not recorded. Two primitives with 36 and 12 indices give
      // the single start 36 and two materials.
      if (!shape.materials.empty()) mesh.partStarts.push_back(static_cast<int>(mesh.triangles.size()));
      const int first = mesh.VertexCount();
      AppendVertices(mesh, primitive);
      AppendTriangles(mesh, primitive, first);
      shape.materials.push_back(primitive.material < 0 ? std::make_shared<Material>()
                                                       : At(materials, primitive.material));
    }
    // One primitive without normals is enough to leave this list short, and then the normals of
    // the whole mesh are computed, including any that were read.
    if (mesh.normals.size() != mesh.positions.size()) mesh.RecomputeNormals();
    mesh.Changed();
    return shape;
  }

  void ReadScene(const tinygltf::Scene& scene) {
    // Breadth first, and without recursion: the file may be as deep as it likes.
    std::vector<std::pair<int, int>> waiting;
    for (const int root : scene.nodes) waiting.push_back({root, -1});
    // Each pass adds one node to the model, so `place` is also that node's index there. Children
    // join the end of the queue, which puts a parent before them. If root 5 has children 2 and 7,
    // the places of 5, 2 and 7 are 0, 1 and 2.
    for (size_t place = 0; place < waiting.size(); ++place) {
      // This has to be a copy, since the pushes below may move the contents of `waiting`.
      const auto [index, parent] = waiting[place];
      const tinygltf::Node& source = At(file.nodes, index);
      // Records the place and looks at the one before it in one go. A node reached again already
      // has a place, so a loop in the file throws here instead of running forever.
      Require(std::exchange(places[index], int(place)) < 0, "a node has two parents");
      // Only the upper end is tested because -1 for none is allowed. The skins are compared with
      // the file's list, as the model's is still empty at this point.
      Require(source.mesh < std::ssize(file.meshes) && source.skin < std::ssize(file.skins),
              "an index is out of range");
      Model::Node node{.name = NodeName(index), .parent = parent, .shape = source.mesh, .skin = source.skin};
      SetPose(node, source);
      model.nodes.push_back(std::move(node));
      for (const int child : source.children) waiting.push_back({child, int(place)});
    }
    if (!scene.extras.Has("clips")) return;
    const tinygltf::Value& sets = scene.extras.Get("clips");
    for (size_t i = 0; i < sets.ArrayLen(); ++i)
      model.sharedClipSets.push_back(sets.Get(int(i)).Get<std::string>());
  }

  // Clips find their nodes by name, so ReadScene and ReadTrack must both get the name here. An
  // unnamed node 7 of the file is "node7" in both, whatever its place in the model.
  std::string NodeName(int index) const {
    const std::string& name = At(file.nodes, index).name;
    return name.empty() ? fmt::format("node{}", index) : name;
  }

  Model::Skin ReadSkin(const tinygltf::Skin& source) const {
    Require(source.joints.size() <= SkinnedRenderer::kMaxBones, "a skin has too many bones");
    Model::Skin skin;
    for (const int joint : source.joints) {
      // `places` gives -1 for a node outside the scene, which could not serve as a bone. The order
      // of the joints is kept, because the vertices name bones by their position in this list.
      Require(At(places, joint) >= 0, "a bone is not in the scene");
      skin.bones.push_back(places[joint]);
    }
    std::vector<Matrix4> poses(skin.bones.size());
    if (source.inverseBindMatrices >= 0) {
      const std::vector<float> numbers = ReadNumbers(source.inverseBindMatrices).first;
      // Surplus matrices are tolerated, but too few would make the loop below read past the end.
      Require(numbers.size() >= poses.size() * 16, "a skin lacks bind poses");
      for (size_t i = 0; i < poses.size(); ++i) poses[i] = MirroredMatrix(&numbers[i * 16]);
    }
    skin.bindPoses = std::make_shared<const std::vector<Matrix4>>(std::move(poses));
    return skin;
  }

  ClipTrack ReadTrack(const tinygltf::AnimationChannel& channel,
                      const tinygltf::AnimationSampler& sampler) const {
    ClipTrack track;
    track.target = NodeName(channel.target_node);
    if (channel.target_path == "rotation") track.channel = ClipChannel::Rotation;
    if (channel.target_path == "scale") track.channel = ClipChannel::Scale;
    const std::vector<float> times = ReadNumbers(sampler.input).first;
    const std::vector<Vector4> values = ReadVectors(sampler.output);
    // A cubic key is a tangent, its value and another tangent; only the values are followed.
    const size_t perKey = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
    Require(values.size() == times.size() * perKey && std::ranges::is_sorted(times),
            "a clip's keys are malformed");
    for (size_t i = 0; i < times.size(); ++i) {
      // `perKey / 2` picks the middle of three or the only one. For a cubic track, two keys need
      // six values, and key 1 takes number 1 * 3 + 1 = 4.
      Vector4 value = values[i * perKey + perKey / 2];
      if (track.channel == ClipChannel::Position) value.x = -value.x;
      if (track.channel == ClipChannel::Rotation) value = {value.x, -value.y, -value.z, value.w};
      // Holds the old value up to the moment of the jump by repeating it at the new key's time.
      // Keys A at 0 and B at 1 become A at 0, A at 1 and B at 1. The repeated value comes from the
      // track and is already mirrored.
      if (sampler.interpolation == "STEP" && i > 0) {
        track.times.push_back(times[i]);
        track.values.push_back(track.values.back());
      }
      track.times.push_back(times[i]);
      track.values.push_back(value);
    }
    return track;
  }

  std::shared_ptr<Clip> ReadClip(const tinygltf::Animation& source) const {
    auto clip = std::make_shared<Clip>();
    clip->name = source.name;
    clip->wholeBody = true;
    for (const auto& [name, wrap] : kWraps) {
      if (source.extras.Has("wrap") && source.extras.Get("wrap").Get<std::string>() == name)
        clip->wrap = wrap;
    }
    for (const tinygltf::AnimationChannel& channel : source.channels) {
      // Weights drive morph targets, which the shapes here do not carry.
      if (channel.target_path == "weights") continue;
      clip->tracks.push_back(ReadTrack(channel, At(source.samplers, channel.sampler)));
      // The clip lasts until the latest key of its tracks. `times` cannot be empty, since
      // ReadNumbers refuses an accessor without elements.
      clip->length = std::max(clip->length, clip->tracks.back().times.back());
    }
    return clip;
  }

  const tinygltf::Model file;
  /// For each node of the file, its index in the model.
  std::vector<int> places;
  std::vector<std::shared_ptr<Material>> materials;
  Model model;
};

}  // namespace

// Whatever standard exception the reading throws, from the parser or from a check, leaves here as
// a ContentError, such as "crate.glb: a mesh has no positions".
Model Model::FromGlb(std::string_view bytes, const std::string& fileName) {
  try {
    return GltfReader(bytes).Read();
  } catch (const std::exception& error) {
    throw ContentError(fmt::format("{}: {}", fileName, error.what()));
  }
}

}  // namespace engine
