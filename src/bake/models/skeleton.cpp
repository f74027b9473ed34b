/*
 * Builds the node tree from authored bones, then from plain nodes. AddBones parses each entry and
 * hands the bone and any mirror image to PutBone, which keeps parents ahead of children. Bones
 * have to be added before the first AddNode, or they would land behind plain nodes.
 */
#include "bake/models/skeleton.h"

#include <fmt/core.h>

#include <algorithm>

namespace tamber::bake {

void Skeleton::AddBones(const engine::Document& bones, const Scope& scope, float scale) {
  if (!bones.IsMap()) bones.Fail("expected a map");
  for (const engine::Document& entry : bones.Items()) {
    const std::vector<Value> words = Value(entry, scope).Words();
    if (words.size() < 3) entry.Fail("expected a parent and three numbers");
    const size_t first = words.size() - 3;
    // The parent is a name even where a variable is called the same, and may hold spaces.
    std::string parent = "root";
    if (first > 0) {
      parent = entry.Text();
      // Each round cuts the last word off, so "upper body 1 6 0" leaves "upper body".
      for (int i = 0; i < 3; ++i) parent.erase(std::min(parent.find_last_of(' '), parent.size()));
      parent.erase(parent.find_last_not_of(' ') + 1);
    }
    const vec3 at = scale * vec3(words[first].Number(), words[first + 1].Number(), words[first + 2].Number());
    const std::string& name = entry.Key();
    PutBone(entry, name, parent, at);
    // Only the right side is mirrored, so a later "armL" entry moves the left arm alone.
    if (name.ends_with('R') && OtherSide(name) != name) {
      PutBone(entry, OtherSide(name), OtherSide(parent), at * vec3(-1, 1, 1));
    }
  }
}

void Skeleton::PutBone(const engine::Document& entry, const std::string& name, const std::string& parent,
                       vec3 position) {
  constexpr int kMaxBones = 64;
  const Node bone{name, Find(parent), position};
  const int known = Find(name);
  // A moved bone keeps its index, so its new parent must have a lower one. This also refuses a
  // bone as its own parent, and any entry for "root".
  if (bone.parent < 0 || (known >= 0 && bone.parent >= known)) {
    entry.Fail(fmt::format("there is no earlier bone \"{}\"", parent));
  }
  if (known >= 0) {
    nodes[known] = bone;
    return;
  }
  ++boneCount;
  // The count includes the root, which leaves room for 63 others.
  if (boneCount > kMaxBones) entry.Fail("too many bones");
  nodes.push_back(bone);
}

int Skeleton::AddNode(Node node) {
  const std::string name = node.name;
  // A second "wheel" becomes "wheel2", a third "wheel3".
  for (int copy = 2; Find(node.name) >= 0; ++copy) node.name = name + std::to_string(copy);
  nodes.push_back(std::move(node));
  return static_cast<int>(nodes.size()) - 1;
}

int Skeleton::Find(std::string_view name) const {
  const auto found = std::ranges::find(nodes, name, &Node::name);
  return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

vec3 Skeleton::LocalPosition(int node) const {
  // The root has parent -1 and is measured against itself, which gives zero.
  const Node& parent = nodes[std::max(nodes[node].parent, 0)];
  return glm::inverse(parent.rotation) * (nodes[node].position - parent.position);
}

quat Skeleton::LocalRotation(int node) const {
  return glm::inverse(nodes[std::max(nodes[node].parent, 0)].rotation) * nodes[node].rotation;
}

std::string OtherSide(std::string name) {
  if (name.size() < 2 || std::isupper(static_cast<unsigned char>(name[name.size() - 2]))) return name;
  if (name.back() == 'R' || name.back() == 'L') name.back() = name.back() == 'R' ? 'L' : 'R';
  return name;
}

}  // namespace tamber::bake
