#pragma once

#include "engine/animation/clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class SceneObject;

/// What a glTF file holds, in the engine's left-handed space. Templates take one in with `model: dir/name`.
struct Model {
  struct Shape {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
  };
  struct Skin {
    /// Indices of nodes.
    std::vector<int> bones;
    std::shared_ptr<const std::vector<Matrix4>> bindPoses;
  };
  /// Indices are -1 for none. A parent comes before its children.
  struct Node {
    std::string name;
    int parent = -1;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::kOne;
    int shape = -1;
    int skin = -1;
  };

  /// By resource path, loaded once and kept. Both throw ContentError.
  static const Model& Load(std::string_view path);
  /// Starts reading the models at these resource paths on a few threads, the first ones first, so that Load
  /// finds them read or waits only for the rest.
  static void LoadAhead(const std::vector<std::string>& paths);
  static Model FromGlb(std::string_view bytes, const std::string& fileName);

  /// Gives the object the nodes as children and a ClipPlayer for the clips. A lone, still mesh goes on the
  /// object itself.
  void AddTo(SceneObject& object) const;

  std::vector<Node> nodes;
  std::vector<Shape> shapes;
  std::vector<Skin> skins;
  /// Once loaded, those of the shared sets come first, and one of its own replaces a shared one of that name.
  std::shared_ptr<ClipSet> clips = std::make_shared<ClipSet>();
  /// Resource paths.
  std::vector<std::string> sharedClipSets;
};

}  // namespace engine
