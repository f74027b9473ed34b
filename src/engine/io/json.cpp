/*
 * Parses, edits and writes ordered JSON values. The parser reports events to a builder, which
 * keeps a stack of unfinished containers; a finished container leaves the stack and is added to
 * its parent, and the last one becomes the result. Scalars are held as text, so reading converts
 * that text on demand and writing mostly copies it out. Members live in a plain vector and carry
 * their own names, which is what preserves their order.
 */
#include "engine/io/json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/io/text.h"

namespace engine {

/// Receives the parser's events. It keeps the order of members, and refuses a nesting deep enough to
/// overflow the stack later.
class JsonBuilder final : public nlohmann::json::json_sax_t {
 public:
  bool null() override { return Add({}); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(int64_t value) override { return Add(value); }
  bool number_unsigned(uint64_t value) override { return Add(value); }
  bool number_float(double value, const std::string&) override { return Add(value); }
  bool string(std::string& value) override { return Add(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(Json::Object()); }
  bool start_array(size_t) override { return Open(Json::Array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(std::string& name) override {
    open.back().nextKey = std::move(name);
    return true;
  }
  // Returning false makes sax_parse fail without throwing, and TryParse then gives nothing.
  bool parse_error(size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

  Json result;

 private:
  static constexpr size_t kMaxDepth = 200;

  // A container still being read. Its pending name stays here while a nested value is parsed,
  // since inner names go to the inner level. The map spares a scan of all earlier members for each
  // new one.
  struct Level {
    Json value;
    std::string nextKey;
    std::unordered_map<std::string, size_t> places;
  };

  bool Open(Json container) {
    open.push_back({std::move(container)});
    // With a limit of 200, the 201st nested container stops the parse.
    return open.size() <= kMaxDepth;
  }

  bool Close() {
    Json done = std::move(open.back().value);
    // Popped before Add, so that Add sees the parent, or an empty stack for the outermost
    // container.
    open.pop_back();
    return Add(std::move(done));
  }

  bool Add(Json value) {
    if (open.empty()) {
      result = std::move(value);
      return true;
    }
    Level& level = open.back();
    std::vector<Json>& items = level.value.items;
    size_t place = items.size();
    if (level.value.IsObject()) {
      value.key = level.nextKey;
      // A repeated name yields its first place, so {"a":1,"b":2,"a":3} becomes a=3, b=2. For a new
      // name the place equals the size, and a slot is appended below.
      place = level.places.try_emplace(value.key, place).first->second;
    }
    if (place == items.size()) items.emplace_back();
    items[place] = std::move(value);
    return true;
  }

  std::vector<Level> open;
};

namespace {

// One shared null that lives as long as the program, so that lookups can return a reference even
// when nothing is found, and can be chained.
const Json& Nothing() {
  static const Json nothing;
  return nothing;
}

std::string Quoted(const std::string& text, bool asciiOnly) {
  // Invalid UTF-8 is replaced, because the library's default handler would throw.
  return nlohmann::json(text).dump(-1, ' ', asciiOnly, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Json::Json(bool value) : kind(Kind::Bool), text(BoolText(value)) {}

// JSON has no way to write NaN or infinity.
Json::Json(float value) {
  // Leaves the default kind, so the value is null and is written as null.
  if (!std::isfinite(value)) return;
  kind = Kind::Number;
  text = FloatText(value);
}

Json::Json(double value) {
  if (!std::isfinite(value)) return;
  kind = Kind::Number;
  text = DoubleText(value);
}

Json Json::Array(std::vector<Json> items) {
  Json array;
  array.kind = Kind::Array;
  for (Json& item : items) array.Append(std::move(item));
  return array;
}

Json Json::Object(std::initializer_list<std::pair<std::string_view, Json>> members) {
  Json object;
  object.kind = Kind::Object;
  for (const auto& [name, value] : members) object.Set(name, value);
  return object;
}

std::optional<Json> Json::TryParse(std::string_view text) {
  JsonBuilder builder;
  if (text.empty() || !nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
  return std::move(builder.result);
}

std::string Json::Text() const { return IsArray() || IsObject() ? Write() : text; }
std::optional<int> Json::TryInt() const { return ParseInt(text); }
std::optional<int64_t> Json::TryLong() const { return ParseLong(text); }
std::optional<float> Json::TryFloat() const { return ParseFloat(text); }
bool Json::Bool(bool fallback) const { return ParseBool(text).value_or(fallback); }

const Json* Json::Find(std::string_view name) const {
  if (!IsObject()) return nullptr;
  const auto found = std::ranges::find(items, name, &Json::key);
  return found == items.end() ? nullptr : &*found;
}

const Json& Json::operator[](std::string_view name) const {
  const Json* found = Find(name);
  return found ? *found : Nothing();
}

const Json& Json::operator[](int index) const {
  return index >= 0 && index < Count() ? items[index] : Nothing();
}

// A value of any other kind is discarded and becomes an empty object first. The name is copied
// before that, since it may be a view into this very value.
Json& Json::Set(std::string_view name, Json value) {
  value.key = name;
  if (!IsObject()) *this = Object();
  const auto found = std::ranges::find(items, value.key, &Json::key);
  (found == items.end() ? items.emplace_back() : *found) = std::move(value);
  return *this;
}

Json& Json::Append(Json value) {
  if (!IsArray()) *this = Array();
  // An element taken from an object would otherwise bring its member name along.
  value.key.clear();
  items.push_back(std::move(value));
  return *this;
}

void Json::Remove(std::string_view name) {
  // Find points into the vector, so the distance from its start is the index.
  if (const Json* found = Find(name)) RemoveAt(static_cast<int>(found - items.data()));
}

void Json::RemoveAt(int index) {
  if (index >= 0 && index < Count()) items.erase(items.begin() + index);
}

std::string Json::Write(bool asciiOnly) const {
  std::string out;
  WriteTo(out, asciiOnly);
  return out;
}

// Appends to one shared buffer through the whole recursion, so nested values need no strings of
// their own.
void Json::WriteTo(std::string& out, bool asciiOnly) const {
  if (!IsArray() && !IsObject()) {
    // Booleans are stored capitalised, as "True", while JSON wants "true".
    out += IsNull() ? "null" : IsString() ? Quoted(text, asciiOnly) : IsBool() ? ToLower(text) : text;
    return;
  }
  out += IsArray() ? '[' : '{';
  for (const Json& item : items) {
    if (&item != &items.front()) out += ',';
    if (IsObject()) out += Quoted(item.key, asciiOnly) + ':';
    item.WriteTo(out, asciiOnly);
  }
  out += IsArray() ? ']' : '}';
}

}  // namespace engine
