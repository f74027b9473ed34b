#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/xml.h"
#include "foundation/inhouse/quarn_instance.h"

namespace tamber {

/// The base of the records in a list.
struct QuarnXMLItemInfo {};

/// The root of a list document: "item" elements directly under "QuarnXMLListInfoOf<class>".
template <class T>
struct QuarnXMLListInfo {
  static void Describe(engine::Fields<QuarnXMLListInfo>& fields) {
    fields.Add("Items", &QuarnXMLListInfo::Items).Mark(engine::kXmlInline, "item");
  }
  static std::string RootName() { return "QuarnXMLListInfoOf" + engine::TypeOf<T>().name; }

  std::vector<T> Items;
};

/// Reads and writes lists of records. Names are given without ".xml". A missing source is logged and gives
/// nothing; a document that is no such list throws engine::XmlError.
class QuarnXMLLoader : public QuarnInstanceEasy<QuarnXMLLoader> {
 public:
  template <class T>
  std::optional<std::vector<T>> Load(const std::string& filename, bool isResources) {
    return Parse<T>(ReadSource(filename, isResources), filename);
  }
  template <class T>
  std::optional<std::vector<T>> Load(std::string bytes) {
    return Parse<T>(std::move(bytes), "XML");
  }
  template <class T>
  std::optional<std::vector<T>> Load(std::istream* ms) {
    return Parse<T>(ReadStream(ms), "XML");
  }

  /// Throws std::runtime_error when the file cannot be written.
  template <class T>
  void Save(const QuarnXMLListInfo<T>& listInfo, const std::string& filePath, bool isResources) {
    WriteTarget(engine::ToXml(listInfo, {.root = listInfo.RootName()}), filePath, isResources);
  }

 private:
  template <class T>
  static std::optional<std::vector<T>> Parse(std::optional<std::string> bytes, std::string_view source) {
    using List = QuarnXMLListInfo<T>;
    if (!bytes) return std::nullopt;
    return engine::FromXml<List>(*bytes, {.source = source, .root = List::RootName()}).Items;
  }

  static std::optional<std::string> ReadSource(const std::string& filename, bool isResources);
  static std::optional<std::string> ReadStream(std::istream* ms);
  static void WriteTarget(std::string_view text, const std::string& filePath, bool isResources);
};

}  // namespace tamber
