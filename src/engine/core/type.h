#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

namespace engine {

class Document;
struct Type;

/// One entry of a class's field list.
struct Field {
  /// Marks the field as an XML attribute instead of an element.
  Field& Attribute() { return Mark("attribute"); }
  /// Marks what content may leave out: a reference left unset, a field that a table's row may lack.
  Field& Optional() { return Mark("optional"); }
  /// Marks the field that tells a table's rows apart, so that no two rows may share its value.
  Field& Key() { return Mark("key"); }
  /// The same for a table where a later row with the value of an earlier one takes its place: reading lets
  /// it through, and tells whoever asks for warnings.
  Field& KeyWhereLaterRowWins() { return Mark("key", kLaterRowWins); }
  static constexpr std::string_view kLaterRowWins = "later row wins";
  /// Marks a text that holds several values ("1_10,2_1000"); `problem` says what is wrong with one, or
  /// nothing.
  Field& Form(std::optional<std::string> (*problem)(std::string_view text)) {
    form = problem;
    return *this;
  }
  /// Marks a number that a table must not hold below `least`: a count, a price.
  Field& AtLeast(std::string_view least) { return Mark("least", least); }
  /// Attaches a note for whoever walks the list: an XML name, an authoring label.
  Field& Mark(std::string_view key, std::string_view value = {});
  /// The note's value, or null.
  const std::string* FindMark(std::string_view key) const;

  void* In(void* record) const { return static_cast<char*>(record) + offset; }
  const void* In(const void* record) const { return static_cast<const char*>(record) + offset; }

  std::string name;
  const Type& (*type)() = nullptr;
  std::ptrdiff_t offset = 0;
  std::vector<std::pair<std::string, std::string>> marks;
  std::optional<std::string> (*form)(std::string_view text) = nullptr;
};

/// A method that can be called by name.
struct MessageHandler {
  std::string name;
  std::function<void(void* record, const std::any& argument)> call;
};

/// What loading, cloning, XML mapping and authoring know about a C++ type. TypeOf<T>() in fields.h gives it.
/// Every `void*` here points at a value of that type.
struct Type {
  enum class Kind {
    Bool,
    Integer,
    Real,
    String,
    Enum,
    Record,     ///< a class with Describe
    List,       ///< std::vector or std::array
    Optional,   ///< std::optional, or std::shared_ptr to a record
    Reference,  ///< Ref<T>
    Asset,      ///< std::shared_ptr to a class with FromContent; copies share it
  };

  const Field* FindField(std::string_view fieldName) const;

  Kind kind = Kind::Record;
  /// Without its namespace for records and enumerations.
  std::string name;
  /// A default value; null for components.
  std::shared_ptr<void> (*make)() = nullptr;
  void (*copy)(void* to, const void* from) = nullptr;

  /// Bool to Enum. Strict and locale-free; floats are written as short as reads back.
  bool (*parse)(const Type& self, void* value, std::string_view text) = nullptr;
  std::string (*format)(const Type& self, const void* value) = nullptr;
  const EnumTable* enumTable = nullptr;

  /// Record. Inherited entries come first.
  std::vector<Field> fields;
  std::vector<MessageHandler> messages;
  int stepOrder = 0;
  bool runsInEditMode = false;

  /// List and Optional, which is a list of at most one. An array ignores `resize`.
  const Type& (*element)() = nullptr;
  size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, size_t size) = nullptr;
  void* (*at)(void* list, size_t index) = nullptr;

  /// Reference. `point` gives false when the entity is of another class.
  Entity* (*target)(const void* ref) = nullptr;
  bool (*point)(void* ref, Entity* entity) = nullptr;

  /// Asset, or a record with a short authored form; false leaves the node to the usual reading.
  bool (*read)(void* value, const Document& node) = nullptr;
};

/// "tamber::SteamVent" gives "SteamVent".
std::string PlainName(const std::type_info& type);

/// Fills a value from authored YAML; a record takes a map, or a list of its fields in order. References may
/// name templates ("@path"). Throws ContentError.
void ReadValue(const Type& type, void* value, const Document& node);

}  // namespace engine
