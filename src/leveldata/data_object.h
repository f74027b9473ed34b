#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tamber {

/// The kinds of entry, which are also their codes in the bytes. A node holds only those up to ObjectArray2.
enum class DataType {
  Int = 0,
  Float = 1,
  String = 2,
  Object = 3,
  IntArray = 4,
  FloatArray = 5,
  StringArray = 6,
  ObjectArray = 7,
  ObjectArray2 = 8,
  Int_Zero = 100,
  Int_One = 101,
  Int_MinusOne = 102,
  Null = 998,
  EndOfObject = 999,
};

/// One node of the level-data tree: a type id and keyed entries in the order they were added. A node does not
/// own the nodes under it; those that were read belong to DataSerializerPool until it is next returned.
class DataObject {
 public:
  /// Stamped on what is written, and the newest that is read.
  static constexpr int VERSION = 4097;
  static constexpr int VERSION_USE_SHORT_DATA_TYPE = 4097;
  static constexpr int VERSION_USE_STRING_TABLE = 4097;

  using Text = std::optional<std::string>;
  template <class T>
  using Array = std::shared_ptr<std::vector<T>>;
  using Row = std::vector<const DataObject*>;

  struct DataValue {
    DataType Type() const { return static_cast<DataType>(value.index()); }

    std::string key;
    /// In the order of DataType. An entry whose value is null is not written.
    std::variant<int32_t, float, Text, const DataObject*, Array<int32_t>, Array<float>, Array<std::string>,
                 Array<const DataObject*>, Array<Row>>
        value;
  };

  /// Empty, with an error on the log, when the tree holds more distinct strings than a stream can.
  static std::string ToBytes(const DataObject& root);
  /// Null for a newer version. Throws LevelDataError on damaged bytes.
  static const DataObject* FromBytes(std::string_view bytes);

  DataObject() { data.reserve(8); }

  /// The first entry with that key, or null.
  const DataValue* FindValue(std::string_view key) const;
  /// A duplicated key is reported and kept behind the first.
  void AddValue(DataValue value);
  void Clear();

  // A Get gives its fallback when the first entry with the key is missing or of another kind.
  int32_t GetInt(std::string_view key, int32_t fallback) const { return Get(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const { return Get(key, fallback); }
  Text GetString(std::string_view key, Text fallback = {}) const { return Get(key, fallback); }
  const DataObject* GetDataObject(std::string_view key, const DataObject* fallback = {}) const {
    return Get(key, fallback);
  }
  Array<int32_t> GetIntArray(std::string_view key, Array<int32_t> fallback = {}) const {
    return Get(key, fallback);
  }
  Array<float> GetFloatArray(std::string_view key, Array<float> fallback = {}) const {
    return Get(key, fallback);
  }
  Array<std::string> GetStringArray(std::string_view key, Array<std::string> fallback = {}) const {
    return Get(key, fallback);
  }
  Array<const DataObject*> GetDataObjectArray(std::string_view key,
                                              Array<const DataObject*> fallback = {}) const {
    return Get(key, fallback);
  }
  Array<Row> GetDataObjectArray2(std::string_view key, Array<Row> fallback = {}) const {
    return Get(key, fallback);
  }

  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, Text value) { Set(key, std::move(value)); }
  void SetDataObject(std::string_view key, const DataObject* value) { Set(key, value); }
  void SetIntArray(std::string_view key, Array<int32_t> value) { Set(key, std::move(value)); }
  void SetFloatArray(std::string_view key, Array<float> value) { Set(key, std::move(value)); }
  void SetStringArray(std::string_view key, Array<std::string> value) { Set(key, std::move(value)); }
  void SetDataObjectArray(std::string_view key, Array<const DataObject*> value) {
    Set(key, std::move(value));
  }
  void SetDataObjectArray2(std::string_view key, Array<Row> value) { Set(key, std::move(value)); }

  int32_t type = 0;
  std::vector<DataValue> data;

 private:
  template <class T>
  T Get(std::string_view key, const T& fallback) const {
    const DataValue* entry = FindValue(key);
    const T* value = entry ? std::get_if<T>(&entry->value) : nullptr;
    return value ? *value : fallback;
  }
  template <class T>
  void Set(std::string_view key, T value) {
    AddValue({std::string(key), std::move(value)});
  }
};

}  // namespace tamber
