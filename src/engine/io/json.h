#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A JSON value whose objects keep their order. Reading never throws: what is missing is null, so
/// `reply["data"]["count"].Int()` is safe on any answer. Servers send 1 and "1" alike, so values are read and
/// compared through their text.
class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Json() = default;
  Json(bool value);
  template <std::integral Whole>
  Json(Whole value) : kind(Kind::Number), text(std::to_string(value)) {}
  Json(float value);
  Json(double value);
  Json(std::string value) : kind(Kind::String), text(std::move(value)) {}
  Json(std::string_view value) : Json(std::string(value)) {}
  Json(const char* value) : Json(std::string(value)) {}

  static Json Array(std::vector<Json> items = {});
  /// `Json::Object({{"status", 1}, {"data", Json::Array()}})`
  static Json Object(std::initializer_list<std::pair<std::string_view, Json>> members = {});
  /// Nothing for malformed text.
  static std::optional<Json> TryParse(std::string_view text);
  /// Null for malformed text.
  static Json Parse(std::string_view text) { return TryParse(text).value_or(Json()); }

  Kind GetKind() const { return kind; }
  bool IsNull() const { return kind == Kind::Null; }
  bool IsBool() const { return kind == Kind::Bool; }
  bool IsNumber() const { return kind == Kind::Number; }
  bool IsString() const { return kind == Kind::String; }
  bool IsArray() const { return kind == Kind::Array; }
  bool IsObject() const { return kind == Kind::Object; }

  /// A string without its quotes, a number's digits, "True" or "False", "" for null, and otherwise Write().
  std::string Text() const;
  std::optional<int> TryInt() const;
  std::optional<int64_t> TryLong() const;
  std::optional<float> TryFloat() const;
  int Int(int fallback = 0) const { return TryInt().value_or(fallback); }
  float Float(float fallback = 0) const { return TryFloat().value_or(fallback); }
  bool Bool(bool fallback = false) const;
  bool operator==(const Json& other) const { return Text() == other.Text(); }

  /// The elements of an array, or the values of an object in order, each knowing its Key.
  const std::vector<Json>& Items() const { return items; }
  const std::string& Key() const { return key; }
  int Count() const { return static_cast<int>(items.size()); }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const Json* Find(std::string_view name) const;
  const Json& operator[](std::string_view name) const;
  const Json& operator[](int index) const;

  /// Makes this an object if it is none. A name that exists keeps its place.
  Json& Set(std::string_view name, Json value);
  /// Makes this an array if it is none.
  Json& Append(Json value);
  void Remove(std::string_view name);
  void RemoveAt(int index);

  /// Compact. With `asciiOnly` every other character is a \u escape.
  std::string Write(bool asciiOnly = false) const;

 private:
  friend class JsonBuilder;

  void WriteTo(std::string& out, bool asciiOnly) const;

  Kind kind = Kind::Null;
  std::string key;
  std::string text;
  std::vector<Json> items;
};

}  // namespace engine
