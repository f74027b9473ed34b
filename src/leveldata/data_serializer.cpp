/*
 * Moves records to and from level data through one set of Serialize overloads that work in both
 * directions. A serializer is bound to a single node, either to write or to read, and a record's
 * own Serialize names its fields to it in either case. Nested records make WriteRecord or
 * ReadRecord bind a further serializer to a further node, so the recursion follows the tree. Nodes
 * live in the shared pools, which a Call returns at the end of each entry point; by then the bytes
 * must be made or the records filled.
 */
#include "leveldata/data_serializer.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <bit>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "leveldata/data_serializer_pool.h"

namespace tamber {
namespace {

/// Vectors, rotations and colours are stored as their floats, in the order of their members.
namespace DataSerializerHelpers {

// Value must consist of floats alone, without padding: a type of 12 bytes gives an array of three.
template <class Value>
using Floats = std::array<float, sizeof(Value) / sizeof(float)>;

template <class Value>
void Append(std::vector<float>& floats, const Value& value) {
  for (const float component : std::bit_cast<Floats<Value>>(value)) floats.push_back(component);
}

// Reads as many floats as Value has, so the caller must make sure that they are there.
template <class Value>
Value Take(const float* first) {
  Floats<Value> components;
  std::copy_n(first, components.size(), components.begin());
  return std::bit_cast<Value>(components);
}

}  // namespace DataSerializerHelpers

// Null and empty stay apart: a null list gives a null entry, which is left out of the bytes, while
// an empty list is stored with a count of 0.
template <class T>
DataObject::Array<T> ArrayOf(const NullableList<T>& values) {
  return values.IsNull() ? nullptr : std::make_shared<std::vector<T>>(values);
}

/// A copy, because short arrays go back to their pool.
template <class T>
void CopyIfStored(const DataObject::Array<T>& stored, NullableList<T>& values) {
  if (stored) values = *stored;
}

}  // namespace

/// Spans one call of an entry point, and returns the pools however it ends.
class DataSerializer::Call {
 public:
  // A nested call would return the pools at its end and take away the nodes that the outer call
  // still uses. The throw comes before the flag is set, and the destructor doesn't run for a
  // constructor that throws, so the outer call keeps its flag and its nodes.
  explicit Call(std::string_view entryPoint) {
    if (inside) {
      const std::string message = fmt::format("Nested {}() not supported", entryPoint);
      engine::LogError(message);
      throw LevelDataError(message);
    }
    inside = true;
  }
  ~Call() {
    DataSerializerPool::ReturnAllAllocatedObjects();
    inside = false;
  }

 private:
  // One plain flag serves the whole process, as the pools do, so entry points must not run on two
  // threads at once.
  static inline bool inside = false;
};

std::string DataSerializer::Serialize(IDataSerializable& data, const IDataSerializableFactory* factory) {
  const Call call("Serialize");
  return DataObject::ToBytes(WriteRecord(data, factory));
}

// Gives null both for data of a newer version and for a root type that the factory can't build.
RecordPointer DataSerializer::Deserialize(std::string_view bytes, const IDataSerializableFactory& factory) {
  const Call call("Deserialize");
  const DataObject* root = DataObject::FromBytes(bytes);
  return root ? ReadRecord(*root, factory) : nullptr;
}

// Fills a record that already exists, so the root's type id isn't looked at. With data of a newer
// version the record is left as it was.
void DataSerializer::Deserialize(IDataSerializable& data, std::string_view bytes) {
  const Call call("Deserialize");
  DataSerializer reader(nullptr, DataObject::FromBytes(bytes));
  if (reader.read) data.Serialize(reader);
}

void DataSerializer::Serialize(std::string_view id, int& value) {
  if (written) return written->SetInt(id, value);
  // The present value is the fallback, so a field that is missing from older data keeps what the
  // record was constructed with. The other overloads follow the same rule.
  value = read->GetInt(id, value);
}

void DataSerializer::Serialize(std::string_view id, bool& value) {
  if (written) return written->SetInt(id, value);
  // Any number other than 0 reads as true.
  value = read->GetInt(id, value) != 0;
}

void DataSerializer::Serialize(std::string_view id, float& value) {
  if (written) return written->SetFloat(id, value);
  value = read->GetFloat(id, value);
}

void DataSerializer::Serialize(std::string_view id, NullableText& value) {
  if (written) return written->SetString(id, value.IsNull() ? std::nullopt : DataObject::Text(value));
  // An empty string that was stored does replace the value; only a missing entry or one of another
  // kind leaves it alone.
  if (DataObject::Text stored = read->GetString(id)) value = std::move(*stored);
}

void DataSerializer::Serialize(std::string_view id, NullableList<int>& value) {
  if (written) return written->SetIntArray(id, ArrayOf(value));
  CopyIfStored(read->GetIntArray(id), value);
}

void DataSerializer::Serialize(std::string_view id, NullableList<float>& value) {
  if (written) return written->SetFloatArray(id, ArrayOf(value));
  CopyIfStored(read->GetFloatArray(id), value);
}

void DataSerializer::Serialize(std::string_view id, NullableList<std::string>& value) {
  if (written) return written->SetStringArray(id, ArrayOf(value));
  CopyIfStored(read->GetStringArray(id), value);
}

template <class Value>
void DataSerializer::SerializeAsFloats(std::string_view id, Value& value) {
  if (written) {
    const auto floats = std::make_shared<std::vector<float>>();
    DataSerializerHelpers::Append(*floats, value);
    return written->SetFloatArray(id, floats);
  }
  const DataObject::Array<float> stored = read->GetFloatArray(id);
  // The length must match exactly: a type of three floats takes a stored array of 3, and keeps its
  // value when it finds 2 or 4.
  if (stored && stored->size() * sizeof(float) == sizeof(Value)) {
    value = DataSerializerHelpers::Take<Value>(stored->data());
  }
}

template <class Value>
void DataSerializer::SerializeListAsFloats(std::string_view id, NullableList<Value>& values) {
  constexpr size_t kWidth = sizeof(Value) / sizeof(float);
  if (written) {
    const auto floats = values.IsNull() ? nullptr : std::make_shared<std::vector<float>>();
    // This relies on a null list having no elements, because floats is null then as well.
    for (const Value& value : values) DataSerializerHelpers::Append(*floats, value);
    return written->SetFloatArray(id, floats);
  }
  const DataObject::Array<float> stored = read->GetFloatArray(id);
  if (!stored) return;
  // The division drops an incomplete last element: 7 floats at a width of 3 give two values, and
  // the seventh float is ignored. It also keeps every index below within the stored array.
  values = std::vector<Value>(stored->size() / kWidth);
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = DataSerializerHelpers::Take<Value>(&(*stored)[i * kWidth]);
}

void DataSerializer::Serialize(std::string_view id, Vector2& value) { SerializeAsFloats(id, value); }
void DataSerializer::Serialize(std::string_view id, Vector3& value) { SerializeAsFloats(id, value); }
void DataSerializer::Serialize(std::string_view id, engine::Vector4& value) { SerializeAsFloats(id, value); }
void DataSerializer::Serialize(std::string_view id, Quaternion& value) { SerializeAsFloats(id, value); }
void DataSerializer::Serialize(std::string_view id, engine::Color& value) { SerializeAsFloats(id, value); }

void DataSerializer::Serialize(std::string_view id, NullableList<Vector3>& value) {
  SerializeListAsFloats(id, value);
}

void DataSerializer::Serialize(std::string_view id, NullableList<Quaternion>& value) {
  SerializeListAsFloats(id, value);
}

void DataSerializer::Serialize(std::string_view id, Color32& value) {
  if (written) return written->SetIntArray(id, ArrayOf<int>({value.r, value.g, value.b, value.a}));
  const DataObject::Array<int> stored = read->GetIntArray(id);
  if (!stored || stored->size() != 4) return;
  // The cast keeps the low eight bits, so a stored 256 becomes 0 and -1 becomes 255.
  const auto channel = [&](int index) { return static_cast<uint8_t>((*stored)[index]); };
  value = {channel(0), channel(1), channel(2), channel(3)};
}

// Works in one direction only: while reading, the pose is left untouched. The three parts are run
// together in one array with nothing to mark their borders, so their order is part of the stored
// format.
void DataSerializer::Serialize(std::string_view id, const engine::SceneObject& pose) {
  if (!written) return;
  const auto floats = std::make_shared<std::vector<float>>();
  DataSerializerHelpers::Append(*floats, pose.LocalPosition());
  DataSerializerHelpers::Append(*floats, pose.LocalScale());
  DataSerializerHelpers::Append(*floats, pose.LocalRotation());
  written->SetFloatArray(id, floats);
}

int DataSerializer::SerializeEnum(std::string_view id, int value, const engine::EnumTable& table) {
  using Member = engine::EnumTable::Member;
  const std::span<const Member> members = table.Members();
  if (written) {
    // The name is stored instead of the number, so members can be renumbered without harm to
    // stored data, but not renamed. A value without a member is stored as null and thus left out,
    // and reading then keeps the value passed in.
    const auto member = std::ranges::find(members, value, &Member::value);
    written->SetString(id, member == members.end() ? std::nullopt : DataObject::Text(member->name));
    return value;
  }
  const DataObject::Text name = read->GetString(id);
  if (!name) return value;
  const auto member = std::ranges::find(members, *name, &Member::name);
  // A missing entry is accepted above, but a name that the table doesn't know stops the whole
  // read.
  if (member == members.end())
    throw LevelDataError(fmt::format("{} has no member \"{}\"", table.TypeName(), *name));
  return member->value;
}

// The node belongs to the pool, so the reference is good only until the current Call ends. Without
// a factory the node's type is left as the pool gave it.
const DataObject& DataSerializer::WriteRecord(IDataSerializable& record,
                                              const IDataSerializableFactory* factory) {
  DataSerializer writer(&DataSerializerPool::GetDataObject(), nullptr);
  if (factory) writer.written->type = factory->GetSerializableType(record);
  record.Serialize(writer);
  return *writer.written;
}

DataObject::Row DataSerializer::WriteRow(const std::vector<RecordPointer>& records,
                                         const IDataSerializableFactory& factory) {
  DataObject::Row nodes;
  for (const RecordPointer& record : records) {
    // Null records are skipped, because ToBytes refuses a null node in an array. The later ones
    // move up: A, null, B is stored as A, B.
    if (record) nodes.push_back(&WriteRecord(*record, &factory));
  }
  return nodes;
}

RecordPointer DataSerializer::ReadRecord(const DataObject& node, const IDataSerializableFactory& factory) {
  const RecordPointer record = factory.GetInstance(node.type);
  // A type that can't be built costs this record and what is nested in it, not the whole read.
  if (!record) {
    engine::LogError(fmt::format("Unable to build IDataSerializableObject of type {}", node.type));
    return nullptr;
  }
  DataSerializer reader(nullptr, &node);
  record->Serialize(reader);
  return record;
}

std::vector<RecordPointer> DataSerializer::ReadRow(const DataObject::Row& nodes,
                                                   const IDataSerializableFactory& factory) {
  std::vector<RecordPointer> records;
  // A record that couldn't be built keeps its place as null, so the others keep their index: A,
  // unknown, B becomes A, null, B.
  for (const DataObject* node : nodes) records.push_back(ReadRecord(*node, factory));
  return records;
}

bool DataSerializer::Serialize(std::string_view id, RecordPointer& value,
                               const IDataSerializableFactory& factory) {
  if (written) {
    if (value) written->SetDataObject(id, &WriteRecord(*value, &factory));
    return false;
  }
  const DataObject* node = read->GetDataObject(id);
  if (node) value = ReadRecord(*node, factory);
  // True means that a node was stored, not that value now holds a record; it is null if the
  // factory couldn't build one.
  return node != nullptr;
}

bool DataSerializer::Serialize(std::string_view id, NullableList<RecordPointer>& value,
                               const IDataSerializableFactory& factory) {
  if (written) {
    // A null list adds no entry at all, so reading it back leaves the list as the record had it.
    // An empty list is stored and replaces it.
    if (!value.IsNull())
      written->SetDataObjectArray(id, std::make_shared<DataObject::Row>(WriteRow(value, factory)));
    return false;
  }
  const DataObject::Array<const DataObject*> nodes = read->GetDataObjectArray(id);
  if (nodes) value = ReadRow(*nodes, factory);
  return nodes != nullptr;
}

bool DataSerializer::Serialize(std::string_view id, Nullable<RecordRows>& value,
                               const IDataSerializableFactory& factory) {
  if (written) {
    if (value.IsNull()) return false;
    const auto rows = std::make_shared<std::vector<DataObject::Row>>();
    for (const std::vector<RecordPointer>& row : value) rows->push_back(WriteRow(row, factory));
    written->SetDataObjectArray2(id, rows);
    return false;
  }
  const DataObject::Array<DataObject::Row> rows = read->GetDataObjectArray2(id);
  if (!rows) return false;
  // Assigning an empty set of rows first drops the old ones and makes value non-null, so zero
  // stored rows read back as empty and not as null.
  value = RecordRows();
  for (const DataObject::Row& row : *rows) value.push_back(ReadRow(row, factory));
  return true;
}

}  // namespace tamber
