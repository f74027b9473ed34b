/*
 * Loads an XML file and turns offsets in it into line numbers for error messages. The constructor
 * throws on malformed XML, so an existing object holds a parsed document. The text is kept because
 * lines are counted in it.
 */
#include "bake/xml_file.h"

#include <fmt/core.h>

#include <algorithm>

#include "bake/files.h"
#include "engine/io/document.h"

namespace tamber::bake {

XmlFile::XmlFile(Path path) : file(std::move(path)), text(ReadBytes(file)) {
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result) FailAt(result.offset, result.description());
}

void XmlFile::Fail(pugi::xml_node node, std::string_view field, std::string_view problem) const {
  FailAt(node.offset_debug(), fmt::format("{}: {}", field, problem));
}

void XmlFile::FailAt(ptrdiff_t offset, std::string_view problem) const {
  const auto line =
      1 + std::ranges::count(std::string_view(text).substr(0, std::max<ptrdiff_t>(offset, 0)), '\n');
  throw engine::ContentError(fmt::format("{}:{}: {}", file.string(), line, problem));
}

}  // namespace tamber::bake
