/*
 * Turns YAML text into a tree of Documents and gives checked access to it. Read loads a file,
 * Parse runs yaml-cpp, and DocumentReader copies the result, giving each node its key, line and a
 * shared file name so that Fail can say where a problem lies. Typed getters throw ContentError on
 * a wrong kind or a bad number; those with a fallback use it only when the name is not found.
 * Substitute, Merge and With return changed copies and leave their source as it was.
 */
#include "engine/io/document.h"

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

/// Copies a parsed YAML tree, refusing one whose aliases loop or multiply without bound.
class DocumentReader {
 public:
  explicit DocumentReader(std::string fileName) : file(std::make_shared<std::string>(std::move(fileName))) {}

  Document Convert(const YAML::Node& node, const std::string& key, int depth) {
    Document result;
    result.key = key;
    result.file = file;
    result.line = node.Mark().line + 1;
    // An alias is copied out each time it is met, so the count covers the expanded tree, and the
    // depth limit stops a loop. Key, file and line are set above so that Fail can name the place.
    if (depth <= kMaxDepth) ++nodes;
    if (depth > kMaxDepth || nodes > kMaxNodes) result.Fail("nested too deeply or too large");

    if (node.IsScalar()) {
      result.kind = Document::Kind::Scalar;
      result.text = node.Scalar();
    } else if (node.IsSequence()) {
      result.kind = Document::Kind::List;
      for (const YAML::Node& item : node) result.items.push_back(Convert(item, key, depth + 1));
    } else if (node.IsMap()) {
      result.kind = Document::Kind::Map;
      for (const auto& entry : node) AddEntry(result, Convert(entry.second, entry.first.Scalar(), depth + 1));
    }
    return result;
  }

 private:
  static constexpr int kMaxDepth = 200;
  static constexpr int kMaxNodes = 1'000'000;

  static void AddEntry(Document& map, Document entry) {
    if (entry.key == "<<") {
      // Puts the merged map below what this one already holds: {<<: {a: 1, b: 2}, b: 3} gives a =
      // 1 and b = 3, wherever the << stands.
      map = entry.Merge(map);
    } else {
      map.Put(std::move(entry));
    }
  }

  std::shared_ptr<const std::string> file;
  int nodes = 0;
};

namespace {

template <class Number>
Number ParseNumber(const Document& node, std::string_view expected) {
  const std::string& text = node.Text();
  const char* end = text.data() + text.size();
  Number value{};
  // from_chars takes no leading plus, so the bool moves the start past it by one. The comparison
  // with end refuses trailing text.
  const auto [stop, error] = std::from_chars(text.data() + text.starts_with('+'), end, value);
  if (error != std::errc() || stop != end) node.Fail(fmt::format("expected {}, not \"{}\"", expected, text));
  return value;
}

}  // namespace

Document Document::Parse(std::string_view yaml, std::string fileName) {
  try {
    // fileName is copied, not moved, as the handler below still needs it.
    return DocumentReader(fileName).Convert(YAML::Load(std::string(yaml)), "", 0);
  } catch (const YAML::Exception& error) {
    throw ContentError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
  }
}

Document Document::Read(const std::string& filePath) {
  std::ifstream stream(filePath, std::ios::binary);
  if (!stream) throw ContentError(filePath + ": cannot be read");
  std::ostringstream yaml;
  yaml << stream.rdbuf();
  return Parse(yaml.str(), filePath);
}

const std::string& Document::Text() const {
  if (!IsScalar()) Fail("expected a single value");
  return text;
}

float Document::Float() const { return ParseNumber<float>(*this, "a number"); }

int Document::Int() const { return ParseNumber<int>(*this, "a whole number"); }

bool Document::Bool() const {
  if (Text() != "true" && text != "false") Fail("expected true or false");
  return text == "true";
}

const std::vector<Document>& Document::Items() const {
  if (IsScalar()) Fail("expected a list or a map");
  return items;
}

const Document* Document::Find(std::string_view name) const {
  // Anything but a map has no names, so the getters with a fallback return it there too.
  if (!IsMap()) return nullptr;
  const auto found = std::ranges::find(items, name, &Document::key);
  return found == items.end() ? nullptr : &*found;
}

const Document& Document::operator[](std::string_view name) const {
  const Document* found = Find(name);
  if (!found) Fail(fmt::format("\"{}\" is missing", name));
  return *found;
}

std::string Document::Text(std::string_view name, std::string fallback) const {
  const Document* found = Find(name);
  return found ? found->Text() : fallback;
}

float Document::Float(std::string_view name, float fallback) const {
  const Document* found = Find(name);
  return found ? found->Float() : fallback;
}

int Document::Int(std::string_view name, int fallback) const {
  const Document* found = Find(name);
  return found ? found->Int() : fallback;
}

bool Document::Bool(std::string_view name, bool fallback) const {
  const Document* found = Find(name);
  return found ? found->Bool() : fallback;
}

void Document::AllowOnly(std::initializer_list<std::string_view> names) const {
  if (!IsMap() && !IsNull()) Fail("expected a map");
  for (const Document& entry : items) {
    if (std::ranges::find(names, entry.key) == names.end()) entry.Fail("unknown field");
  }
}

void Document::Fail(std::string_view problem) const {
  throw ContentError(
      fmt::format("{}:{}: {}{}{}", file ? *file : "content", line, key, key.empty() ? "" : ": ", problem));
}

Document Document::Substitute(const Document& values) const {
  // A scalar such as "$name" becomes the whole value, which may be a list or a map, under the key
  // it had here. An unknown name falls through and stays as written.
  if (IsScalar() && text.starts_with('$')) {
    if (const Document* value = values.Find(std::string_view(text).substr(1))) {
      Document result = *value;
      result.key = key;
      return result;
    }
  }
  Document result;
  result.kind = kind;
  result.key = key;
  result.text = text;
  result.file = file;
  result.line = line;
  // With n as "xy", "a${n}b" has open at 1 and close at 4; four characters give way to two, and
  // the search goes on at 3. Inserted text is thus not expanded again, and an unknown name stays.
  // A value that is no scalar throws.
  for (size_t open = 0; (open = result.text.find("${", open)) != std::string::npos;) {
    const size_t close = result.text.find('}', open);
    if (close == std::string::npos) break;
    const Document* value = values.Find(result.text.substr(open + 2, close - open - 2));
    if (value) result.text.replace(open, close - open + 1, value->Text());
    open = value ? open + value->text.size() : close;
  }
  for (const Document& item : items) result.items.push_back(item.Substitute(values));
  return result;
}

Document Document::Merge(const Document& overrides) const {
  if (!IsMap() && !IsNull()) Fail("expected a map");
  if (!overrides.IsMap() && !overrides.IsNull()) overrides.Fail("expected a map");
  // Copying overrides keeps its key, file and line; the entries then start from this map's own.
  // Put replaces by key, so a nested map is replaced whole, not merged.
  Document result = overrides;
  result.kind = Kind::Map;
  result.items = items;
  for (const Document& entry : overrides.items) result.Put(entry);
  return result;
}

Document Document::With(std::string name, std::string scalar) const {
  Document entry;
  entry.kind = Kind::Scalar;
  entry.key = std::move(name);
  entry.text = std::move(scalar);
  // The new entry borrows this node's place, so that an error in it points to something the author
  // can find.
  entry.file = file;
  entry.line = line;
  Document result = *this;
  result.kind = Kind::Map;
  result.Put(std::move(entry));
  return result;
}

void Document::Put(Document entry) {
  // A replaced entry keeps its place in the order; a new one goes to the end.
  const auto found = std::ranges::find(items, entry.key, &Document::key);
  if (found == items.end()) {
    items.push_back(std::move(entry));
  } else {
    *found = std::move(entry);
  }
}

}  // namespace engine
