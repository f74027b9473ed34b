/*
 * Parses the bytes of a binary glTF file and turns its accessors into plain vectors, so that tests
 * can compare geometry and animation without handling buffers. Read does the decoding, and the
 * other readers build on it: Faces joins its streams into triangles, Key picks one value of a
 * channel and Seconds takes a last key time.
 */
#pragma once

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <glm/glm.hpp>

namespace tamber::bake {

/// A baked file read back as any glTF viewer would, in the file's own right-handed space.
class Glb : public tinygltf::Model {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
    glm::vec4 joints;
    glm::vec4 weights;
  };
  using Face = std::array<Vertex, 3>;

  // A parse error fails the test but does not end it, so later lookups run on whatever was loaded.
  explicit Glb(const std::string& bytes) {
    std::string error, warning;
    EXPECT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromMemory(
        this, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        << error;
  }

  // Components beyond the accessor's width stay 0, so a scalar such as an index or a key time is
  // found in x.
  std::vector<glm::vec4> Read(int index) const {
    const tinygltf::Accessor& accessor = accessors.at(index);
    // Requires tightly packed elements that begin where their view does, in the first buffer.
    const unsigned char* data = &buffers[0].data.at(bufferViews[accessor.bufferView].byteOffset);
    const size_t width = tinygltf::GetNumComponentsInType(accessor.type);
    std::vector<glm::vec4> values(accessor.count, glm::vec4(0));
    for (size_t i = 0; i < accessor.count * width; ++i) {
      float& value = values[i / width][i % width];
      if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
        value = reinterpret_cast<const float*>(data)[i];
      } else if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        value = reinterpret_cast<const uint16_t*>(data)[i] / (accessor.normalized ? 65535.0f : 1);
      } else {
        // Every remaining component type is read as unsigned bytes; a normalised 255 becomes 1.
        value = data[i] / (accessor.normalized ? 255.0f : 1);
      }
    }
    return values;
  }

  const tinygltf::Node& NodeNamed(const std::string& name) const {
    // An unknown name yields the index one past the last node, for which at() throws.
    return nodes.at(std::ranges::find(nodes, name, &tinygltf::Node::name) - nodes.begin());
  }

  std::vector<Face> Faces(const std::string& node = "root") const {
    std::vector<Face> faces;
    for (const tinygltf::Primitive& primitive : meshes.at(NodeNamed(node).mesh).primitives) {
      std::map<std::string, std::vector<glm::vec4>> streams;
      for (const auto& [name, accessor] : primitive.attributes) streams[name] = Read(accessor);
      const std::vector<glm::vec4> indices = Read(primitive.indices);
      for (size_t i = 0; i < indices.size(); ++i) {
        const auto get = [&](const char* name) {
          // A primitive without the stream gives zeros, so unskinned faces have weights of 0.
          return streams.contains(name) ? streams[name].at(static_cast<size_t>(indices[i].x)) : glm::vec4(0);
        };
        if (i % 3 == 0) faces.emplace_back();
        faces.back()[i % 3] = {get("POSITION"), get("NORMAL"), get("COLOR_0"), get("JOINTS_0"),
                               get("WEIGHTS_0")};
      }
    }
    return faces;
  }

  /// The key nearest to a share of the clip's length.
  glm::vec4 Key(size_t clip, const std::string& node, const std::string& path, float share) const {
    for (const tinygltf::AnimationChannel& channel : animations.at(clip).channels) {
      if (nodes[channel.target_node].name != node || channel.target_path != path) continue;
      const std::vector<glm::vec4> keys = Read(animations[clip].samplers[channel.sampler].output);
      // Picks by position in the list, which equals a share of the time when keys are evenly
      // spaced: of 5 keys, a share of 0.25 gives keys[1].
      return keys[std::lround(share * (keys.size() - 1))];
    }
    ADD_FAILURE() << "no channel for the " << path << " of " << node;
    return {};
  }

  // Reads the first sampler only, so its last key has to lie at the end of the clip.
  float Seconds(const tinygltf::Animation& clip) const { return Read(clip.samplers.at(0).input).back().x; }
  static std::string Wrap(const tinygltf::Animation& clip) {
    return clip.extras.Get("wrap").Get<std::string>();
  }
};

}  // namespace tamber::bake
