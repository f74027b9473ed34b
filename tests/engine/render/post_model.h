/*
 * Builds a small binary glTF in memory for tests. The buffer's numbers are appended first, in the
 * order that the accessors' byte offsets expect; then the JSON is written, changed if asked,
 * padded, and joined with the data behind the file's header. Numbers are copied as the host lays
 * them out, so a little-endian machine is assumed, as glTF stores them that way.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A binary glTF file, written by hand. A red unlit strip, 2 wide and 10 high, faces -z. Its top hangs on the
/// bone "Tip", which stands at glTF (0, 10, 0) and which the clip "Lean" carries to x = -6 in one second.
inline std::string PostGlb(std::string_view from = {}, std::string_view to = {}) {
  std::string data;
  // Nothing is padded between lists, so each offset is the sum of the sizes before it: 48 bytes of
  // positions and 12 of indices put the joints at 60.
  const auto put = [&data]<class Number>(const std::vector<Number>& numbers) {
    data.append(reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(Number));
  };
  put(std::vector<float>{1, 0, 0, -1, 0, 0, -1, 10, 0, 1, 10, 0});
  put(std::vector<uint16_t>{0, 1, 2, 0, 2, 3});
  put(std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
  put(std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0});
  // The second matrix moves down by 10, undoing the rest height of "Tip", so the unposed strip
  // keeps its shape.
  for (const float y : {0, -10}) put(std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, y, 0, 1});
  put(std::vector<float>{0, 1, 0, 10, 0, -6, 10, 0});

  std::string json = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 2], "extras": {"clips": []}}],
    "nodes": [{"name": "Foot", "children": [1]}, {"name": "Tip", "translation": [0, 10, 0]}, {"mesh": 0, "skin": 0}],
    "skins": [{"joints": [0, 1], "inverseBindMatrices": 4}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 2, "WEIGHTS_0": 3}, "indices": 1, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}, "extensions": {"KHR_materials_unlit": {}}}],
    "animations": [{"name": "Lean", "extras": {"wrap": "clamp"}, "samplers": [{"input": 5, "output": 6}],
                    "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}],
    "buffers": [{"byteLength": 252}], "bufferViews": [{"buffer": 0, "byteLength": 252}],
    "accessors": [
      {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
      {"bufferView": 0, "byteOffset": 48, "componentType": 5123, "count": 6, "type": "SCALAR"},
      {"bufferView": 0, "byteOffset": 60, "componentType": 5121, "count": 4, "type": "VEC4"},
      {"bufferView": 0, "byteOffset": 76, "componentType": 5121, "count": 4, "type": "VEC4", "normalized": true},
      {"bufferView": 0, "byteOffset": 92, "componentType": 5126, "count": 2, "type": "MAT4"},
      {"bufferView": 0, "byteOffset": 220, "componentType": 5126, "count": 2, "type": "SCALAR"},
      {"bufferView": 0, "byteOffset": 228, "componentType": 5126, "count": 2, "type": "VEC3"}]})";
  // Only the first match is replaced, and a text that the JSON lacks makes replace throw
  // std::out_of_range.
  if (!from.empty()) json.replace(json.find(from), from.size(), to);
  json.resize((json.size() + 3) / 4 * 4, ' ');

  const auto length = [](size_t size) {
    const uint32_t word = size;
    return std::string(reinterpret_cast<const char*>(&word), sizeof word);
  };
  // The length of 4 takes in the literal's closing zero, which belongs to the chunk's name.
  const std::string chunks =
      length(json.size()) + "JSON" + json + length(data.size()) + std::string("BIN", 4) + data;
  return "glTF" + length(2) + length(chunks.size() + 12) + chunks;
}

}  // namespace engine
