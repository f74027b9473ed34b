/*
 * Picks out the attributed fields of a record that hold other records, for the editing objects
 * that mirror them. Both list queries filter what NestingFields finds by shape. Each result pairs
 * the field with the record that owns it, so that Get and Set reach the right instance.
 */
#include "leveldata/authoring/reflection_utils.h"

#include "leveldata/authoring/data_serializable_behavior.h"

namespace tamber {
namespace {

std::vector<DataSerializableArrayInfo> NestingFields(const RecordPointer& record) {
  std::vector<DataSerializableArrayInfo> fields;
  for (const RecordField& field : record->Layout()) {
    if (!field.hasAttribute || field.shape == RecordField::Shape::Value) continue;
    fields.push_back({record, &field, DataSerializableBehavior::NiceFieldName(field.name)});
  }
  return fields;
}

bool IsSingle(const DataSerializableArrayInfo& info) {
  return info.field->shape == RecordField::Shape::Record;
}

}  // namespace

std::vector<DataSerializableArrayInfo> ReflectionUtils::GetArrayFields(const RecordPointer& record) {
  std::vector<DataSerializableArrayInfo> arrays;
  for (const DataSerializableArrayInfo& outer : NestingFields(record)) {
    if (!IsSingle(outer)) {
      // A single nested record comes from Get() as row 0, place 0, and an absent one as no rows,
      // so the empty test must come before nested[0][0].
      arrays.push_back(outer);
    } else if (const RecordRows nested = outer.Get(); !nested.empty()) {
      for (const DataSerializableArrayInfo& inner : NestingFields(nested[0][0])) {
        // The search goes one level down: a record nested inside the nested one is passed over,
        // along with its arrays.
        if (!IsSingle(inner))
          arrays.push_back({inner.data, inner.field, outer.niceFieldName + "." + inner.niceFieldName});
      }
    }
  }
  return arrays;
}

std::vector<DataSerializableNonInlineInfo> ReflectionUtils::GetNonInlineFields(const RecordPointer& record) {
  std::vector<DataSerializableNonInlineInfo> fields = NestingFields(record);
  std::erase_if(fields, [](const DataSerializableNonInlineInfo& info) {
    return !IsSingle(info) || info.field->attribute.inlineEditing || info.Get().empty();
  });
  return fields;
}

const RecordField* ReflectionUtils::GetField(const IDataSerializable* record, std::string_view name,
                                             const engine::Type& type) {
  const RecordField* field = record ? record->FindField(name) : nullptr;
  // Types are compared by identity, because FindValue casts the field's address to this type
  // without a further check.
  return field && field->hasAttribute && &field->type() == &type ? field : nullptr;
}

}  // namespace tamber
