#pragma once

#include <string>

#include "bake/models/value.h"

namespace tamber::bake {

/// A bone, or a plain node that carries a mesh of its own or only marks a place.
struct Node {
  std::string name;
  int parent = -1;
  vec3 position{0};           ///< In model space, at rest.
  quat rotation{1, 0, 0, 0};  ///< Likewise. Bones are never turned, so all poses share the model's axes.
  bool skinned = false;       ///< Its mesh follows the bones and not the node.
};

/// The node tree of a model or clip set: "root" first, then the bones, then plain nodes. A parent comes
/// before its children.
class Skeleton {
 public:
  /// Reads entries like "armR: chest 1 6 0", each with its mirror image. Naming a bone again moves it.
  void AddBones(const engine::Document& bones, const Scope& scope, float scale);
  /// Numbers the name if it is taken.
  int AddNode(Node node);

  void Skin(int node) { nodes[node].skinned = true; }

  /// The index of a node, or -1.
  int Find(std::string_view name) const;
  const std::vector<Node>& Nodes() const { return nodes; }
  int BoneCount() const { return boneCount; }
  /// The node in whose space the vertices of a node's mesh lie.
  const Node& MeshSpace(int node) const { return nodes[nodes[node].skinned ? 0 : node]; }
  /// The rest pose of a node in its parent's space.
  vec3 LocalPosition(int node) const;
  quat LocalRotation(int node) const;

 private:
  void PutBone(const engine::Document& entry, const std::string& name, const std::string& parent,
               vec3 position);

  std::vector<Node> nodes{{"root"}};
  int boneCount = 1;
};

/// "armR" for "armL" and the reverse; any other name as it is.
std::string OtherSide(std::string name);

}  // namespace tamber::bake
