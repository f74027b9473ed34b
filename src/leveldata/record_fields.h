/*
 * Turns a record's members into a list of RecordField entries whose function pointers remember
 * each member's type. Nested decides at compile time whether a type holds records, and converts
 * between the member and rows of RecordPointer. RecordFields::Add stores those conversions with
 * the member's offset and a matching SerializeField. Later, SerializeField gets the raw address
 * back, casts it to the type and calls either the serializer or SerializeNested. The macros at the
 * end shorten the listing of fields and the registration of factories.
 */
#pragma once

// Include this from the .cpp that lists a record's fields.

#include <algorithm>
#include <optional>

#include "engine/core/fields.h"
#include "leveldata/data_serializer.h"

namespace tamber {
namespace detail {

/// How a field's type holds nested records: `Element` is their class, Get and Set are RecordField's.
template <class T>
struct Nested {
  // The fallback has no Element, Get or Set, so code must test kShape with if constexpr before it
  // names them.
  static constexpr auto kShape = RecordField::Shape::Value;
};

template <std::derived_from<IDataSerializable> T>
struct Nested<T> {
  using Element = T;
  static constexpr auto kShape = RecordField::Shape::Record;

  // Boxing copies, so a change to the boxed record reaches the field only through Set.
  static RecordPointer Box(const T& value) { return std::make_shared<T>(value); }
  // A null record gives a default T; a record of an unrelated class makes the reference cast throw
  // std::bad_cast.
  static T Unbox(const RecordPointer& record) { return record ? dynamic_cast<const T&>(*record) : T(); }
  static RecordRows Get(const T& value) { return {{Box(value)}}; }
  static void Set(T& value, const RecordRows& rows) { value = Unbox(rows.empty() ? nullptr : rows[0].at(0)); }
};

template <std::derived_from<IDataSerializable> T>
struct Nested<std::shared_ptr<T>> {
  using Element = T;
  static constexpr auto kShape = RecordField::Shape::Record;

  static RecordPointer Box(const std::shared_ptr<T>& value) { return value; }
  static std::shared_ptr<T> Unbox(const RecordPointer& record) {
    // Here a record of an unrelated class gives null instead of throwing.
    return std::dynamic_pointer_cast<T>(record);
  }
  static RecordRows Get(const std::shared_ptr<T>& value) {
    return value ? RecordRows{{value}} : RecordRows();
  }
  // No rows clear the pointer, and so does a row that holds a null record. A first row without
  // elements makes at(0) throw.
  static void Set(std::shared_ptr<T>& value, const RecordRows& rows) {
    value = Unbox(rows.empty() ? nullptr : rows[0].at(0));
  }
};

// A slot is one record, by value or by pointer. Lists do not qualify, which keeps the list and
// table specializations below apart.
template <class Slot>
concept HoldsRecord = Nested<Slot>::kShape == RecordField::Shape::Record;

template <HoldsRecord Slot>
struct NestedRow {
  using Element = typename Nested<Slot>::Element;

  // A null pointer slot becomes a null entry, so the records keep their positions in the row.
  static std::vector<RecordPointer> Box(const std::vector<Slot>& slots) {
    std::vector<RecordPointer> row(slots.size());
    std::ranges::transform(slots, row.begin(), Nested<Slot>::Box);
    return row;
  }
  static std::vector<Slot> Unbox(const std::vector<RecordPointer>& row) {
    std::vector<Slot> slots;
    slots.reserve(row.size());
    for (const RecordPointer& record : row) slots.push_back(Nested<Slot>::Unbox(record));
    return slots;
  }
};

template <HoldsRecord Slot>
struct Nested<NullableList<Slot>> : NestedRow<Slot> {
  static constexpr auto kShape = RecordField::Shape::Array;

  // A null list gives no rows, an empty list one row with nothing in it; Set relies on that
  // difference to restore either.
  static RecordRows Get(const NullableList<Slot>& list) {
    return list.IsNull() ? RecordRows() : RecordRows{NestedRow<Slot>::Box(list)};
  }
  static void Set(NullableList<Slot>& list, const RecordRows& rows) {
    list = rows.empty() ? NullableList<Slot>() : NullableList<Slot>(NestedRow<Slot>::Unbox(rows[0]));
  }
};

template <HoldsRecord Slot>
struct Nested<std::shared_ptr<std::vector<Slot>>> : NestedRow<Slot> {
  using List = std::shared_ptr<std::vector<Slot>>;
  static constexpr auto kShape = RecordField::Shape::Array;

  static RecordRows Get(const List& list) {
    return list ? RecordRows{NestedRow<Slot>::Box(*list)} : RecordRows();
  }
  // Always makes a new list, so another holder of the old pointer keeps the old contents.
  static void Set(List& list, const RecordRows& rows) {
    list = rows.empty() ? nullptr : std::make_shared<std::vector<Slot>>(NestedRow<Slot>::Unbox(rows[0]));
  }
};

template <HoldsRecord Slot>
struct Nested<NullableList<std::vector<Slot>>> : NestedRow<Slot> {
  using Table = NullableList<std::vector<Slot>>;
  static constexpr auto kShape = RecordField::Shape::Array2;

  // Two rows of three records give two rows of three. Null and empty tables look the same here,
  // which is why SerializeField passes IsNull() along.
  static RecordRows Get(const Table& table) {
    RecordRows rows(table.size());
    std::ranges::transform(table, rows.begin(), NestedRow<Slot>::Box);
    return rows;
  }
  // Zero rows leave a table that is empty but not null.
  static void Set(Table& table, const RecordRows& rows) {
    table = std::vector<std::vector<Slot>>(rows.size());
    std::ranges::transform(rows, table.begin(), NestedRow<Slot>::Unbox);
  }
};

/// `isNull` tells a table without rows from none at all.
void SerializeNested(DataSerializer& serializer, const RecordField& field, void* value, bool isNull);

}  // namespace detail

/// Collects a record's stored fields, in the order of their keys:
///
///     void TrackWaypoint::ListFields(RecordFields& fields) const {
///       fields.Add("halfWidth", halfWidth, {.editorName = "道路半宽", .defaultValueFloat = 5});
///       STORED_FIELDS(position, rotation);
///     }
///
/// An enumeration is stored by member name, unless it is marked with STORED_AS_NUMBER.
class RecordFields {
 public:
  // The address must be that of the most derived object, since RecordField::In adds the offsets to
  // that same address.
  explicit RecordFields(const void* record) : record(static_cast<const char*>(record)) {}

  template <class Value>
  RecordField& Add(std::string_view name, const Value& member) {
    using Nested = detail::Nested<Value>;
    // The reference holds until the next Add, which may move the list's elements.
    RecordField& field = AddAt(name, &member);
    field.type = &engine::TypeOf<Value>;
    field.serialize = &SerializeField<Value>;
    field.shape = Nested::kShape;
    if constexpr (Nested::kShape != RecordField::Shape::Value) {
      // This factory gives every record the id 0 and builds plain Elements, so a pointer field
      // that may hold subclasses needs a factory of its own in the attribute.
      field.attribute.factory = &DefaultDataSerializableFactory<typename Nested::Element>::Instance();
      field.getRecords = [](const void* value) { return Nested::Get(*static_cast<const Value*>(value)); };
      field.setRecords = [](void* value, const RecordRows& rows) {
        Nested::Set(*static_cast<Value*>(value), rows);
      };
    }
    return field;
  }
  /// A field that the editing tools show.
  template <class Value>
  RecordField& Add(std::string_view name, const Value& member, const DataSerializable& attribute) {
    return Annotate(Add(name, member), attribute);
  }
  /// A list of records that its own editor component edits in place of the general tools.
  template <class Factory, class Value>
  void AddHidden(std::string_view name, const Value& member) {
    Add(name, member, {.factory = &FactoryOf<Factory>(), .visible = false});
  }
  // The comma fold runs from left to right, so the first name goes with the first member: for
  // (position, rotation) the second TakeName call yields "rotation". There must be as many names
  // as members.
  template <class... Values>
  void AddEach(std::string_view commaSeparatedNames, const Values&... members) {
    (Add(TakeName(commaSeparatedNames), members), ...);
  }

  std::vector<RecordField> list;

 private:
  // The address must point to a Value; Add ensures this by storing the instance made for the
  // member's own type.
  template <class Value>
  static void SerializeField(DataSerializer& serializer, const RecordField& field, void* address) {
    Value& value = *static_cast<Value*>(address);
    // Only a table needs its null state passed on; the other shapes show null as having no rows.
    if constexpr (detail::Nested<Value>::kShape == RecordField::Shape::Array2) {
      detail::SerializeNested(serializer, field, address, value.IsNull());
    } else if constexpr (detail::Nested<Value>::kShape != RecordField::Shape::Value) {
      detail::SerializeNested(serializer, field, address, false);
    } else if constexpr (requires { IsStoredAsNumber(value); }) {
      int number = static_cast<int>(value);
      serializer.Serialize(field.key, number);
      // If the key is missing, number still holds the old value and the cast back changes nothing.
      value = static_cast<Value>(number);
    } else {
      serializer.Serialize(field.key, value);
    }
  }

  static std::string_view TakeName(std::string_view& names);
  static RecordField& Annotate(RecordField& field, const DataSerializable& attribute);
  RecordField& AddAt(std::string_view name, const void* member);

  const char* record;
};

template <class Value>
Value* RecordField::As(IDataSerializable& record) const {
  // The type is known by the address of its TypeOf function, so the match is exact: asking an int
  // field for a float gives null, with no conversion.
  return type == &engine::TypeOf<Value> ? static_cast<Value*>(In(record)) : nullptr;
}

}  // namespace tamber

/// Inside ListFields: members that are stored under their own names.
#define STORED_FIELDS(...) fields.AddEach(#__VA_ARGS__, __VA_ARGS__)

/// Lets FindFactory find a factory class. In a .cpp, inside the namespace.
#define LEVEL_FACTORY(Factory)                                \
  [[maybe_unused]] static const bool k##Factory##Registered = \
      RegisterFactory([]() -> const IDataSerializableFactory& { return FactoryOf<Factory>(); });

/// The whole definition of a record whose fields are all stored under their own names.
#define LEVEL_RECORD(Class, Factory, ...) \
  LEVEL_FACTORY(Factory)                  \
  void Class::ListFields(RecordFields& fields) const { STORED_FIELDS(__VA_ARGS__); }
