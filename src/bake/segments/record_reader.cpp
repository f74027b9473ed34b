/*
 * Builds level records from documents. Expand merges presets into a node, Make creates a record of
 * the right kind, and Fill looks up a field for each key. FillField reads plain values directly
 * but calls Make again for nested records, so these recurse as deep as the document does. Unknown
 * kinds, presets and fields are reported at the node that names them.
 */
#include "bake/segments/record_reader.h"

#include <fmt/core.h>

#include "leveldata/record_fields.h"

namespace tamber::bake {
namespace {

/// A kind is the end of its class's name; without one a family gives its usual member.
RecordPointer Instance(const IDataSerializableFactory& factory, const Document* kind) {
  constexpr int kUsualKind = 1;
  if (!kind) return factory.GetInstance(kUsualKind);
  for (const auto& [type, displayName] : factory.GetTypes()) {
    const RecordPointer record = factory.GetInstance(type);
    // If several class names have this ending, the first in the factory's order wins.
    if (engine::PlainName(typeid(*record)).ends_with(kind->Text())) return record;
  }
  kind->Fail(fmt::format("there is no kind \"{}\"", kind->Text()));
}

template <class Value>
void SetIfPresent(IDataSerializable& record, std::string_view name, const Value& value) {
  const RecordField* field = record.FindField(name);
  if (Value* member = field ? field->As<Value>(record) : nullptr) *member = value;
}

}  // namespace

// A single node counts as a list of one. The span points at the node, which must outlive it.
std::span<const Document> Each(const Document& node) {
  return node.IsList() || node.IsNull() ? node.Items() : std::span(&node, 1);
}

// Later merges win: the defaults of `base` lie lowest, the presets under "use" above them and the
// node's own keys on top.
Document RecordReader::Expand(const Document& node, std::string_view base) const {
  const Document* defaults = presets.Find(base);
  const Document expanded = ExpandUses(node, 0);
  // Merging over the node itself keeps its place in the file for complaints.
  return defaults ? node.Merge(ExpandUses(*defaults, 0)).Merge(expanded) : expanded;
}

Document RecordReader::ExpandUses(const Document& node, int depth) const {
  constexpr int kMaxDepth = 16;
  if (!node.IsMap()) node.Fail("expected a map");
  const Document* uses = node.Find("use");
  if (!uses) return node;
  if (depth > kMaxDepth) uses->Fail("presets use each other in a circle");
  Document expanded = node;
  for (const Document& name : Each(*uses)) {
    const Document* preset = presets.Find(name.Text());
    if (!preset) name.Fail(fmt::format("there is no preset \"{}\"", name.Text()));
    expanded = expanded.Merge(ExpandUses(*preset, depth + 1));
  }
  // The node goes in last so that its own keys beat its presets. With "use: [a, b]", b also beats
  // a.
  return expanded.Merge(node);
}

RecordPointer RecordReader::Make(const Document& node, const IDataSerializableFactory& factory,
                                 Keys otherKeys) const {
  // A bare word gives the record as the factory made it, without the rotation and scale set below.
  if (node.IsScalar()) return Instance(factory, &node);
  const RecordPointer record = Instance(factory, node.Find("kind"));
  // Set before Fill, so that the node's own values can replace them.
  SetIfPresent(*record, "localRotation", Quaternion::kIdentity);
  SetIfPresent(*record, "localScale", Vector3::kOne);
  Fill(*record, node, otherKeys);
  return record;
}

void RecordReader::Fill(IDataSerializable& record, const Document& node, Keys otherKeys) const {
  for (const Document& entry : node.Items()) {
    if (entry.Key() == "use" || entry.Key() == "kind" || std::ranges::count(otherKeys, entry.Key())) continue;
    const RecordField* field = record.FindField(entry.Key());
    if (!field) entry.Fail(engine::PlainName(typeid(record)) + " has no such field");
    FillField(record, *field, entry);
  }
}

void RecordReader::FillField(IDataSerializable& record, const RecordField& field,
                             const Document& node) const {
  if (field.shape == RecordField::Shape::Value)
    return engine::ReadValue(field.type(), field.In(record), node);
  // Returns before the count below, so even a field for one record may be null.
  if (node.IsNull()) return field.setRecords(field.In(record), {});
  std::vector<RecordPointer> row;
  for (const Document& item : Each(node))
    row.push_back(Make(item.IsMap() ? Expand(item) : item, *field.attribute.factory));
  if (field.shape == RecordField::Shape::Record && row.size() != 1) node.Fail("expected one record");
  field.setRecords(field.In(record), {row});
}

}  // namespace tamber::bake
