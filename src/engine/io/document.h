#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Something is wrong with a content file. The text names the file and, where known, the line and field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A node of authored YAML that remembers where it came from, so that every complaint can point at it.
/// All readers throw ContentError on a node of the wrong shape.
class Document {
 public:
  enum class Kind { Null, Scalar, List, Map };

  static Document Parse(std::string_view yaml, std::string fileName);
  static Document Read(const std::string& filePath);

  bool IsNull() const { return kind == Kind::Null; }
  bool IsScalar() const { return kind == Kind::Scalar; }
  bool IsList() const { return kind == Kind::List; }
  bool IsMap() const { return kind == Kind::Map; }

  const std::string& Text() const;
  float Float() const;
  int Int() const;
  bool Bool() const;

  /// The elements of a list, or the values of a map in written order, each knowing its Key. Null has none.
  const std::vector<Document>& Items() const;
  const std::string& Key() const { return key; }
  const Document* Find(std::string_view name) const;
  const Document& operator[](std::string_view name) const;

  std::string Text(std::string_view name, std::string fallback) const;
  float Float(std::string_view name, float fallback) const;
  int Int(std::string_view name, int fallback) const;
  bool Bool(std::string_view name, bool fallback) const;

  /// Catches misspelt fields.
  void AllowOnly(std::initializer_list<std::string_view> names) const;
  /// Throws "file:line: field: problem".
  [[noreturn]] void Fail(std::string_view problem) const;

  /// A copy in which each scalar "$name" that `values` (a map) defines is replaced by that value, and
  /// "${name}" inside a longer scalar by its text.
  Document Substitute(const Document& values) const;
  /// This map with the entries of `overrides` put over its own.
  Document Merge(const Document& overrides) const;
  /// This map with one scalar entry put over its own.
  Document With(std::string name, std::string scalar) const;

 private:
  friend class DocumentReader;

  void Put(Document entry);

  Kind kind = Kind::Null;
  std::string key;
  std::string text;
  std::vector<Document> items;
  std::shared_ptr<const std::string> file;
  int line = 0;
};

}  // namespace engine
