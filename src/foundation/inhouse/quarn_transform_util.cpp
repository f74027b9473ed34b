/*
 * Orders, resets and walks scene objects without keeping any state. The sorts build on three-way
 * comparers that hand missing nodes to TrasnsCompareNull, while Find and SetLayer recurse through
 * the children.
 */
#include "foundation/inhouse/quarn_transform_util.h"

#include <algorithm>

#include "engine/io/text.h"
#include "foundation/inhouse/quarn_string_util.h"

namespace tamber {

void QuarnTransformUtil::TrasnsSortStr(std::vector<Node>& nodes) {
  std::ranges::stable_sort(nodes, [](Node x, Node y) { return TrasnsCompareString(x, y) < 0; });
}

void QuarnTransformUtil::TrasnsSortInt(std::vector<Node>& nodes) {
  std::ranges::stable_sort(nodes, [](Node x, Node y) { return TrasnsCompareInt(x, y) < 0; });
}

int QuarnTransformUtil::TrasnsCompareString(Node x, Node y) {
  return x && y ? engine::Collate(x->name, y->name) : TrasnsCompareNull(x, y);
}

int QuarnTransformUtil::TrasnsCompareInt(Node x, Node y) {
  if (!x || !y) return TrasnsCompareNull(x, y);
  const int left = QuarnStringUtil::ToInt(x->name), right = QuarnStringUtil::ToInt(y->name);
  // Yields -1, 0 or 1 without subtracting the numbers, which could overflow for values far apart.
  return (left > right) - (left < right);
}

void QuarnTransformUtil::ResetTransLocal(Node tr) {
  tr->SetLocalPosition({});
  tr->SetLocalRotation({});
  tr->SetLocalScale(engine::Vector3::kOne);
}

void QuarnTransformUtil::ResetTransLocal(Node tr, Node parentTrans) {
  // The parent comes first, so that the reset values are the last ones written and count relative
  // to the new parent.
  tr->SetParent(parentTrans);
  ResetTransLocal(tr);
}

QuarnTransformUtil::Node QuarnTransformUtil::Find(Node t, std::string_view s) {
  // A match at this level wins over deeper ones, but one deep under the first child still comes
  // before one under the second.
  if (const Node direct = t->FindChild(s)) return direct;
  for (engine::SceneObject* child : t->ChildList()) {
    if (const Node found = Find(child, s)) return found;
  }
  return {};
}

void QuarnTransformUtil::SetLayer(Node t, engine::Layer layer) {
  if (!t) return;
  t->layer = layer;
  for (engine::SceneObject* child : t->ChildList()) SetLayer(child, layer);
}

}  // namespace tamber
