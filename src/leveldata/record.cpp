/*
 * Drives the storing, copying, defaulting and lookup of records from one field list per class, and
 * keeps the register of factories. Layout() has ListFields describe a class on first use and
 * caches the result; the other record methods walk that list and reach each member by its offset.
 * Nested fields go through detail::SerializeNested, which turns the member into rows of record
 * pointers for the serializer and puts back what was read.
 */
#include "leveldata/record.h"

#include <map>
#include <mutex>

#include "leveldata/record_fields.h"

namespace tamber {
namespace {

// A static inside a function is built on first call, so static initializers in other .cpp files
// can register in whatever order they run.
std::vector<const IDataSerializableFactory& (*)()>& RegisteredFactories() {
  static std::vector<const IDataSerializableFactory& (*)()> factories;
  return factories;
}

}  // namespace

void* RecordField::In(IDataSerializable& record) const {
  // Offsets count from the start of the most derived object, which dynamic_cast to void* finds
  // even where the IDataSerializable base lies elsewhere in it.
  return static_cast<char*>(dynamic_cast<void*>(&record)) + offset;
}

void IDataSerializable::Serialize(DataSerializer& dataSerializer) {
  for (const RecordField& field : Layout()) field.serialize(dataSerializer, field, field.In(*this));
}

std::span<const RecordField> IDataSerializable::Layout() const {
  // The baker reads authored records on several threads.
  static std::mutex mutex;
  // Map nodes never move and a finished list is not changed again, so the returned spans stay
  // valid after the lock is released.
  static std::map<const std::type_info*, std::vector<RecordField>> layouts;
  const std::lock_guard lock(mutex);
  const auto [layout, isNew] = layouts.try_emplace(&typeid(*this));
  if (isNew) {
    RecordFields fields(dynamic_cast<const void*>(this));
    // This runs under the lock, which is not recursive: a ListFields that asked for a Layout would
    // lock it twice.
    ListFields(fields);
    layout->second = std::move(fields.list);
  }
  return layout->second;
}

const RecordField* IDataSerializable::FindField(std::string_view name) const {
  const std::span<const RecordField> fields = Layout();
  const auto found = std::ranges::find(fields, name, &RecordField::name);
  return found == fields.end() ? nullptr : &*found;
}

void IDataSerializable::CopyStoredFields(const IDataSerializable& other) {
  const char* source = static_cast<const char*>(dynamic_cast<const void*>(&other));
  for (const RecordField& field : Layout()) field.type().copy(field.In(*this), source + field.offset);
}

bool RegisterFactory(const IDataSerializableFactory& (*factory)()) {
  // Only the function is kept; the factory itself is built when AllFactories or FindFactory first
  // calls it.
  RegisteredFactories().push_back(factory);
  return true;
}

std::vector<const IDataSerializableFactory*> AllFactories() {
  std::vector<const IDataSerializableFactory*> factories;
  for (const auto factory : RegisteredFactories()) factories.push_back(&factory());
  std::ranges::sort(factories, {}, &IDataSerializableFactory::Name);
  return factories;
}

const IDataSerializableFactory* FindFactory(std::string_view name) {
  for (const auto factory : RegisteredFactories()) {
    if (factory().Name() == name) return &factory();
  }
  return nullptr;
}

void ApplyAttributeDefaults(IDataSerializable& record) {
  for (const RecordField& field : record.Layout()) {
    if (!field.hasAttribute) continue;
    const DataSerializable& given = field.attribute;
    // Acts only where the field has exactly the type of the value: a float field with
    // defaultValueFloat 5 ignores the int call and becomes 5. An attribute that names no default
    // still overwrites, here with 0.
    const auto set = [&]<class Value>(const Value& value) {
      if (Value* member = field.As<Value>(record)) *member = value;
    };
    set(given.defaultValueInt);
    set(given.defaultValueFloat);
    set(given.defaultValueString ? NullableText(given.defaultValueString) : NullableText());
    set(Vector2{given.defaultValueV1, given.defaultValueV2});
    set(Vector3{given.defaultValueV1, given.defaultValueV2, given.defaultValueV3});
    set(Color32{255, 255, 255, 255});
  }
}

std::string_view RecordFields::TakeName(std::string_view& names) {
  // From "position, rotation" the first call takes "position" and leaves ", rotation"; the second
  // skips the comma and space and takes the rest. At least one name must be left.
  names.remove_prefix(names.find_first_not_of(", "));
  const std::string_view name = names.substr(0, names.find(','));
  names.remove_prefix(name.size());
  return name;
}

RecordField& RecordFields::Annotate(RecordField& field, const DataSerializable& attribute) {
  const IDataSerializableFactory* usualFactory = field.attribute.factory;
  field.hasAttribute = true;
  field.attribute = attribute;
  // The attribute replaces the old one whole, so the factory that Add chose is put back unless the
  // new one brings its own.
  if (!attribute.factory) field.attribute.factory = usualFactory;
  return field;
}

RecordField& RecordFields::AddAt(std::string_view name, const void* member) {
  RecordField& field = list.emplace_back();
  field.name = field.key = name;
  field.offset = static_cast<const char*>(member) - record;
  return field;
}

void detail::SerializeNested(DataSerializer& serializer, const RecordField& field, void* value, bool isNull) {
  const IDataSerializableFactory& factory = *field.attribute.factory;
  // In read mode the rows start empty, and the member is set only if the serializer reports the
  // field as read; otherwise it keeps its value.
  RecordRows rows = serializer.WriteMode() ? field.getRecords(value) : RecordRows();
  if (field.shape == RecordField::Shape::Record) {
    RecordPointer record = rows.empty() ? nullptr : rows[0][0];
    if (serializer.Serialize(field.key, record, factory)) field.setRecords(value, {{record}});
  } else if (field.shape == RecordField::Shape::Array) {
    NullableList<RecordPointer> row;
    if (!rows.empty()) row = std::move(rows[0]);
    if (serializer.Serialize(field.key, row, factory)) field.setRecords(value, RecordRows(1, row));
  } else {
    Nullable<RecordRows> table;
    // A null table and an empty one both give zero rows, so only isNull can keep the first one
    // null here.
    if (!isNull) table = std::move(rows);
    if (serializer.Serialize(field.key, table, factory)) field.setRecords(value, table);
  }
}

}  // namespace tamber
