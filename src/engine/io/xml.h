#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

// Maps XML to and from field lists.
//
// A record is an element with one child for each field. A list holds one child for each item, named after the
// item's class ("int", "float", "boolean" or "string" for plain values). The root is named after the record's
// class, or "ArrayOf" + the item's name. A missing element keeps the field's default, an unknown one is
// skipped, and an empty optional is not written.

namespace engine {

/// Marks for a Field, beside Attribute(): `fields.Add("Items", &List::Items).Mark(kXmlInline, "item")`.
inline constexpr std::string_view kXmlName = "xmlName";      ///< the element's or attribute's name
inline constexpr std::string_view kXmlItem = "xmlItem";      ///< the name of a list's items
inline constexpr std::string_view kXmlInline = "xmlInline";  ///< the same, with no element around them
inline constexpr std::string_view kXmlSkip = "xmlSkip";      ///< neither read nor written

/// Malformed XML, the wrong root or a bad value. The text names the source and the line.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct XmlOptions {
  /// Names the text in errors.
  std::string_view source = "XML";
  /// In place of the usual name.
  std::string_view root;
  /// Without it the whole document is written on one line.
  bool indent = true;
  /// Refuses a record that lacks a field that is neither marked Optional nor a std::optional, as a table
  /// must not.
  bool wholeRecords = false;
  /// When given, receives as "<source>:<line>: <what>" what is read all the same but worth saying: a record
  /// that repeats a key marked Field::KeyWhereLaterRowWins.
  std::vector<std::string>* warnings = nullptr;
};

/// Reads UTF-8, with or without a byte-order mark, and refuses any byte that is not. Throws XmlError and then
/// leaves `value` as it was. False, with `value` untouched too, when the root is marked xsi:nil.
bool ReadXml(const Type& type, void* value, std::string_view text, const XmlOptions& options = {});
std::string WriteXml(const Type& type, const void* value, const XmlOptions& options = {});

/// One whole root element, whatever it holds.
bool IsWellFormedXml(std::string_view text);
/// Why the text is not, as "<source>:<line>: <problem>", or nothing when it is.
std::optional<std::string> XmlFormProblem(std::string_view text, std::string_view source);

template <class T>
T FromXml(std::string_view text, const XmlOptions& options = {}) {
  T value{};
  ReadXml(TypeOf<T>(), &value, text, options);
  return value;
}

template <class T>
std::string ToXml(const T& value, const XmlOptions& options = {}) {
  return WriteXml(TypeOf<T>(), &value, options);
}

}  // namespace engine
