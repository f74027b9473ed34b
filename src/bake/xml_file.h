#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "bake/job.h"

namespace tamber::bake {

/// A parsed XML or SVG source that can say on which line something is wrong.
class XmlFile {
 public:
  explicit XmlFile(Path file);

  pugi::xml_node Root() const { return document.document_element(); }
  /// Throws engine::ContentError: "file:line: field: problem".
  [[noreturn]] void Fail(pugi::xml_node node, std::string_view field, std::string_view problem) const;

 private:
  [[noreturn]] void FailAt(ptrdiff_t offset, std::string_view problem) const;

  Path file;
  std::string text;
  pugi::xml_document document;
};

}  // namespace tamber::bake
