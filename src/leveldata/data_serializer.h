#pragma once

#include <optional>
#include <type_traits>

#include "leveldata/record.h"

namespace engine {
class SceneObject;
}

namespace tamber {

class DataObject;

/// Turns a tree of records into level-data bytes and back. A record names its fields once: in write mode each
/// call stores the field, in read mode it overwrites it, and a key that is missing or of another kind leaves
/// the field alone. One call runs at a time. Damaged bytes, and a call from inside another, throw
/// LevelDataError.
class DataSerializer {
 public:
  /// Empty when the records hold too many distinct strings.
  static std::string Serialize(IDataSerializable& data, const IDataSerializableFactory* factory = nullptr);
  static std::string Serialize(IDataSerializable& data, const IDataSerializableFactory& factory) {
    return Serialize(data, &factory);
  }
  /// Null for bytes of a newer version, or when the factory does not know the root's type id.
  static RecordPointer Deserialize(std::string_view bytes, const IDataSerializableFactory& factory);
  /// The same, and null too when the root is not a T.
  template <class T>
  static std::shared_ptr<T> Deserialize(std::string_view bytes, const IDataSerializableFactory& factory) {
    return std::dynamic_pointer_cast<T>(Deserialize(bytes, factory));
  }
  /// Fills an existing record. Bytes of a newer version leave it as it is.
  static void Deserialize(IDataSerializable& data, std::string_view bytes);

  bool WriteMode() const { return written != nullptr; }
  bool ReadMode() const { return !WriteMode(); }

  void Serialize(std::string_view id, int& value);
  void Serialize(std::string_view id, bool& value);
  void Serialize(std::string_view id, float& value);
  void Serialize(std::string_view id, NullableText& value);
  void Serialize(std::string_view id, NullableList<int>& value);
  void Serialize(std::string_view id, NullableList<float>& value);
  void Serialize(std::string_view id, NullableList<std::string>& value);
  void Serialize(std::string_view id, Vector2& value);
  void Serialize(std::string_view id, Vector3& value);
  void Serialize(std::string_view id, engine::Vector4& value);
  void Serialize(std::string_view id, Quaternion& value);
  void Serialize(std::string_view id, engine::Color& value);
  void Serialize(std::string_view id, Color32& value);
  void Serialize(std::string_view id, NullableList<Vector3>& value);
  void Serialize(std::string_view id, NullableList<Quaternion>& value);
  /// An object's local pose is written and never read back.
  void Serialize(std::string_view id, const engine::SceneObject& pose);
  /// By member name; a stored name that is no member fails the read.
  template <class Enum>
  requires std::is_enum_v<Enum>
  void Serialize(std::string_view id, Enum& value) {
    value = static_cast<Enum>(SerializeEnum(id, static_cast<int>(value), EnumTableOf(value)));
  }

  // Nested records. What is read is always new from the factory, and null where that knows no such type id.
  // Each gives whether the field was read.
  bool Serialize(std::string_view id, RecordPointer& value, const IDataSerializableFactory& factory);
  bool Serialize(std::string_view id, NullableList<RecordPointer>& value,
                 const IDataSerializableFactory& factory);
  bool Serialize(std::string_view id, Nullable<RecordRows>& value, const IDataSerializableFactory& factory);

 private:
  class Call;

  DataSerializer(DataObject* written, const DataObject* read) : written(written), read(read) {}

  static const DataObject& WriteRecord(IDataSerializable& record, const IDataSerializableFactory* factory);
  static std::vector<const DataObject*> WriteRow(const std::vector<RecordPointer>& records,
                                                 const IDataSerializableFactory& factory);
  static RecordPointer ReadRecord(const DataObject& node, const IDataSerializableFactory& factory);
  static std::vector<RecordPointer> ReadRow(const std::vector<const DataObject*>& nodes,
                                            const IDataSerializableFactory& factory);

  int SerializeEnum(std::string_view id, int value, const engine::EnumTable& table);
  template <class Value>
  void SerializeAsFloats(std::string_view id, Value& value);
  template <class Value>
  void SerializeListAsFloats(std::string_view id, NullableList<Value>& values);

  /// The node of the record at hand; one of the two is set.
  DataObject* written;
  const DataObject* read;
};

}  // namespace tamber
