#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "leveldata/nullable.h"

namespace tamber {

using engine::Color32;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

class DataSerializer;
class IDataSerializable;
class IDataSerializableFactory;
class RecordFields;

using RecordPointer = std::shared_ptr<IDataSerializable>;
using RecordRows = std::vector<std::vector<RecordPointer>>;

/// Level data is damaged, or asks for something that cannot be built.
class LevelDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What the editing tools and the factories know about a field beyond its type.
struct DataSerializable {
  /// Builds the records of a nested field.
  const IDataSerializableFactory* factory = nullptr;
  std::string_view editorName;
  /// The defaults count only in a value record.
  int defaultValueInt = 0;
  float defaultValueFloat = 0;
  const char* defaultValueString = nullptr;
  float defaultValueV1 = 0, defaultValueV2 = 0, defaultValueV3 = 0;
  /// False: the nested record is edited as an object of its own.
  bool inlineEditing = true;
  /// An array is shown even when empty.
  bool editable = true;
  bool visible = true;
};

/// One stored field of a record class.
struct RecordField {
  enum class Shape { Value, Record, Array, Array2 };

  void* In(IDataSerializable& record) const;
  /// Null when the field is of another type. Needs engine/core/fields.h.
  template <class Value>
  Value* As(IDataSerializable& record) const;

  std::string name;
  /// The field's name, except where stored files spell it otherwise.
  std::string key;
  std::ptrdiff_t offset = 0;
  const engine::Type& (*type)() = nullptr;
  void (*serialize)(DataSerializer& serializer, const RecordField& field, void* value) = nullptr;
  /// False for a field that the editing tools leave alone.
  bool hasAttribute = false;
  DataSerializable attribute;

  /// Nested records, seen as rows: one row for an array, one row of one for a single record, and no rows for
  /// a null field. Records held by pointer are shared, those held by value copied.
  Shape shape = Shape::Value;
  RecordRows (*getRecords)(const void* value) = nullptr;
  void (*setRecords)(void* value, const RecordRows& rows) = nullptr;
};

/// A level record. Its one list of fields gives the keys and their order, and serves the editing tools too.
class IDataSerializable {
 public:
  virtual ~IDataSerializable() = default;

  /// Writes or reads every listed field, as the serializer's mode says.
  virtual void Serialize(DataSerializer& dataSerializer);
  /// The stored fields of the most derived class, in the order of their keys.
  std::span<const RecordField> Layout() const;
  const RecordField* FindField(std::string_view name) const;

 protected:
  /// Runs once for each class; see record_fields.h.
  virtual void ListFields(RecordFields& /*fields*/) const {}
  /// `other` is of the same class.
  void CopyStoredFields(const IDataSerializable& other);
};

/// Gives a record the engine's field list, so that components and templates can hold one.
template <class T>
class Record : public IDataSerializable {
 public:
  /// A value record starts all zero and takes its defaults from its factory.
  static constexpr bool kIsValue = false;

  static void Describe(engine::Fields<T>& fields) {
    for (const RecordField& field : T().Layout()) fields.AddAt(field.name, field.type, field.offset);
  }
};

/// Maps the type ids of level data to record classes.
class IDataSerializableFactory {
 public:
  using TypeNames = std::vector<std::pair<int, std::string>>;

  virtual ~IDataSerializableFactory() = default;
  virtual int GetSerializableType(const IDataSerializable& data) const = 0;
  /// Null for an id that the factory does not know.
  virtual RecordPointer GetInstance(int type) const = 0;
  /// Ids with their display names, in the order of the editing tools' choice lists.
  virtual TypeNames GetTypes() const = 0;

  /// The class name, under which authored scenes remember a factory.
  std::string Name() const { return engine::PlainName(typeid(*this)); }
};

template <class Factory>
const Factory& FactoryOf() {
  static const Factory factory;
  return factory;
}

bool RegisterFactory(const IDataSerializableFactory& (*factory)());
/// Every named factory, sorted by name.
std::vector<const IDataSerializableFactory*> AllFactories();
const IDataSerializableFactory* FindFactory(std::string_view name);

/// Sets each attributed number, text, vector and byte colour to its attribute's default.
void ApplyAttributeDefaults(IDataSerializable& record);

/// The factory of a record that comes in one class.
template <class T>
class DefaultDataSerializableFactory : public IDataSerializableFactory {
 public:
  static const DefaultDataSerializableFactory& Instance() {
    return FactoryOf<DefaultDataSerializableFactory>();
  }
  static RecordPointer SetDefaultValues(RecordPointer data) {
    if (data && T::kIsValue) ApplyAttributeDefaults(*data);
    return data;
  }

  int GetSerializableType(const IDataSerializable&) const override { return 0; }
  RecordPointer GetInstance(int) const override { return SetDefaultValues(std::make_shared<T>()); }
  TypeNames GetTypes() const override { return {{0, "默认"}}; }
};

/// The factory of a family of records that tell their kind in `type`. An unknown id gives a plain `Base`.
template <class Self, class Base>
class RecordFamilyFactory : public IDataSerializableFactory {
 public:
  using Kind = decltype(Base::type);

  static const Self& Instance() { return FactoryOf<Self>(); }

  std::shared_ptr<Base> GetGenerator(Kind type) const {
    for (const Member& member : members) {
      if (member.type == type) return member.make();
    }
    return std::make_shared<Base>();
  }
  int GetSerializableType(const IDataSerializable& data) const override {
    return static_cast<int>(dynamic_cast<const Base&>(data).type);
  }
  RecordPointer GetInstance(int type) const override { return GetGenerator(static_cast<Kind>(type)); }
  TypeNames GetTypes() const override {
    TypeNames names;
    for (const Member& member : members) names.emplace_back(static_cast<int>(member.type), member.name);
    return names;
  }

 protected:
  template <class T>
  void Offer(std::string displayName) {
    members.push_back({T().type, std::move(displayName), [] { return std::shared_ptr<Base>(new T); }});
  }

 private:
  struct Member {
    Kind type;
    std::string name;
    std::shared_ptr<Base> (*make)();
  };

  std::vector<Member> members;
};

}  // namespace tamber

/// After ENGINE_ENUM: level data holds this enumeration's numbers, not its names.
#define STORED_AS_NUMBER(Enum) \
  constexpr bool IsStoredAsNumber(Enum) { return true; }
