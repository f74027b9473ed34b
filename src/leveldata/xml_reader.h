#pragma once

#include <optional>
#include <stdexcept>

#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/xml.h"

namespace tamber {

/// Reads and writes one XML table of a described class. A malformed table throws engine::XmlError.
template <class T>
class XMLReader {
 public:
  XMLReader(std::string dir, std::string fileName) : dir(std::move(dir)), fileName(std::move(fileName)) {
    if (!this->dir.ends_with('/')) this->dir += '/';
  }

  /// From the built-in resources; the path may end in ".xml".
  static std::optional<T> ImportXMLDataInPlayingMode(std::string_view path) {
    if (path.ends_with(kExtension)) path.remove_suffix(kExtension.size());
    return Parse(engine::ReadResource(path, kExtension), path);
  }
  std::optional<T> ImportXMLDataInEditorMode() const { return Parse(engine::ReadFile(Path()), Path()); }

  /// No table writes nothing. Throws when the file cannot be written, and then leaves the old one whole.
  void ExportXMLDataInEditorMode(const std::optional<T>& data) const {
    std::string problem;
    if (data && !engine::WriteFile(Path(), "\xEF\xBB\xBF" + engine::ToXml(*data), &problem)) {
      throw std::runtime_error(Path() + ": " + problem);
    }
  }
  void DeleteXMLData() const { engine::RemoveFile(Path()); }

 private:
  static constexpr std::string_view kExtension = ".xml";

  static std::optional<T> Parse(const std::optional<std::string>& text, std::string_view source) {
    T table{};
    if (!text || !engine::ReadXml(engine::TypeOf<T>(), &table, *text, {.source = source})) return {};
    return table;
  }
  std::string Path() const { return dir + fileName; }

  std::string dir;
  std::string fileName;
};

}  // namespace tamber
