#pragma once

#include "engine/core/fields.h"
#include "leveldata/record.h"

namespace tamber {

/// A field that gets a child object while its record is edited.
struct DataSerializableArrayInfo {
  RecordRows Get() const { return field->getRecords(field->In(*data)); }
  void Set(const RecordRows& rows) const { field->setRecords(field->In(*data), rows); }

  /// The record that owns the field.
  RecordPointer data;
  const RecordField* field = nullptr;
  /// Also the child's name.
  std::string niceFieldName;
};
using DataSerializableNonInlineInfo = DataSerializableArrayInfo;

/// Tells the authoring components about a record's attributed fields.
class ReflectionUtils {
 public:
  /// Its arrays of records, and those of the records nested directly in it as "Outer.Inner".
  static std::vector<DataSerializableArrayInfo> GetArrayFields(const RecordPointer& record);
  /// The nested records that are present and edited as objects of their own.
  static std::vector<DataSerializableNonInlineInfo> GetNonInlineFields(const RecordPointer& record);

  /// Null unless the field is attributed and of exactly that type.
  static const RecordField* GetField(const IDataSerializable* record, std::string_view name,
                                     const engine::Type& type);
  template <class Value>
  static Value* FindValue(IDataSerializable* record, std::string_view name) {
    const RecordField* field = GetField(record, name, engine::TypeOf<Value>());
    return field ? static_cast<Value*>(field->In(*record)) : nullptr;
  }
  template <class Value>
  static Value GetFieldValue(IDataSerializable* record, std::string_view name, const Value& fallback) {
    const Value* value = FindValue<Value>(record, name);
    return value ? *value : fallback;
  }
};

}  // namespace tamber
