/*
 * Restarts particle effects, searches scene trees and draws random orders, with no state of its
 * own. The object versions of the effect calls gather the emitters and hand them to the list
 * versions, which skip null entries. The searches share one breadth-first walk, so a single result
 * is the first entry of the full list.
 */
#include "foundation/common_tools.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/render/particles.h"

namespace tamber {
namespace {

using engine::Particles;
using Node = CommonTools::Node;

// An emitter that is not emitting counts its duration even if it loops, since that test comes
// first. With a rate above 0, delay 0.5, duration 2 and lifetimes up to 3 give 3.5.
float ExpectedLength(const Particles& system) {
  if (!system.emitting) return system.duration;
  if (system.loop) return 0;
  return system.delay +
         (system.rate > 0 ? std::max(system.duration, system.lifetime.high) : system.lifetime.high);
}

std::vector<Node> BreadthFirst(Node root, std::string engine::SceneObject::*property,
                               std::string_view wanted) {
  std::vector<Node> queue;
  if (root) queue.push_back(root);
  // The vector is both queue and result; an index survives the reallocation that push_back can
  // cause, where an iterator would not.
  for (size_t i = 0; i < queue.size(); ++i) {
    for (engine::SceneObject* child : queue[i]->ChildList()) queue.push_back(child);
  }
  std::erase_if(queue, [&](const Node& node) { return (*node).*property != wanted; });
  return queue;
}

Node First(const std::vector<Node>& nodes) { return nodes.empty() ? Node() : nodes.front(); }

}  // namespace

float CommonTools::PlayEffect(Node object) { return PlayEffect(object->FindAllInChildren<Particles>()); }

float CommonTools::PlayEffect(const Effect& systems) {
  float length = 0;
  for (const auto& system : systems) {
    if (!system) continue;
    system->Play();
    system->SetTime(0);
    length = std::max(length, ExpectedLength(*system));
  }
  return length;
}

void CommonTools::StopEffect(Node object) { StopEffect(object->FindAllInChildren<Particles>()); }

void CommonTools::StopEffect(const Effect& systems) {
  for (const auto& system : systems) {
    if (!system || !system->IsPlaying()) continue;
    system->Stop();
    system->Clear();
  }
}

Node CommonTools::FindChildByName(Node node, std::string_view childName) {
  return First(BreadthFirst(node, &engine::SceneObject::name, childName));
}

Node CommonTools::FindChildByTag(Node node, std::string_view tag) {
  return First(FindChildByTags(node, tag));
}

std::vector<Node> CommonTools::FindChildByTags(Node node, std::string_view tag) {
  return BreadthFirst(node, &engine::SceneObject::tag, tag);
}

void CommonTools::SetSafeActive(Node object, bool active) {
  if (object && object->IsActiveSelf() != active) object->SetActive(active);
}

std::vector<int> CommonTools::RandomRange(int minValue, int maxValue) {
  std::vector<int> remaining, drawn;
  // The 64-bit counter lets the loop end when maxValue is the largest int. A minimum above the
  // maximum gives an empty list.
  for (int64_t value = minValue; value <= maxValue; ++value) remaining.push_back(static_cast<int>(value));
  while (!remaining.empty()) {
    const auto pick = remaining.begin() + engine::Random().Int(0, static_cast<int>(remaining.size()));
    drawn.push_back(*pick);
    remaining.erase(pick);
  }
  return drawn;
}

}  // namespace tamber
