/*
 * Converts single values between text and memory, working on untyped pointers through the
 * functions that a Type carries. BuildScalar and BuildEnum fill in the kind, the name and a pair
 * of parse and format; a parse that returns false has left the value as it was. The rest finds
 * fields and marks by name, and turns mangled type names into readable ones for messages.
 */
#include "engine/core/type.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "engine/core/fields.h"

namespace engine {

namespace {

template <class T>
bool ParseScalar(const Type&, void* value, std::string_view text) {
  T& result = *static_cast<T*>(value);
  if constexpr (std::is_same_v<T, std::string>) {
    result = text;
  } else if constexpr (std::is_same_v<T, bool>) {
    const bool yes = text == "true" || text == "True" || text == "1";
    if (!yes && text != "false" && text != "False" && text != "0") return false;
    result = yes;
  } else {
    if (text.starts_with('+')) text.remove_prefix(1);
    // Parsed aside, so that a refused text leaves the value alone. The whole text has to be used
    // up: "12px" stops at the p and is refused, as is 300 for a uint8_t.
    T number{};
    const auto [stop, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || stop != text.end()) return false;
    result = number;
  }
  return true;
}

}  // namespace

Field& Field::Mark(std::string_view key, std::string_view value) {
  marks.emplace_back(key, value);
  return *this;
}

const std::string* Field::FindMark(std::string_view key) const {
  for (const auto& [markKey, value] : marks) {
    if (markKey == key) return &value;
  }
  return nullptr;
}

const Field* Type::FindField(std::string_view fieldName) const {
  const auto found = std::ranges::find(fields, fieldName, &Field::name);
  return found == fields.end() ? nullptr : &*found;
}

std::string PlainName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  const std::string name = demangled ? demangled.get() : type.name();
  // Cuts at the last colon before any template argument: in "engine::Ref<tamber::Vent>" the search
  // runs back from the "<" at 11 to the colon at 7, which leaves "Ref<tamber::Vent>". Without a
  // colon rfind gives npos, and npos + 1 is 0, so the whole name stays.
  return name.substr(name.rfind(':', name.find('<')) + 1);
}

void ThrowWrongArgument(const std::type_info& expected, const std::any& given) {
  throw std::invalid_argument(
      fmt::format("a message needs a {}, not a {}", PlainName(expected), PlainName(given.type())));
}

namespace detail {

template <class T>
void BuildScalar(Type& type) {
  type.kind = std::is_same_v<T, bool>       ? Type::Kind::Bool
              : std::is_integral_v<T>       ? Type::Kind::Integer
              : std::is_floating_point_v<T> ? Type::Kind::Real
                                            : Type::Kind::String;
  type.name = type.kind == Type::Kind::String ? "string" : PlainName(typeid(T));
  type.parse = ParseScalar<T>;
  type.format = [](const Type&, const void* value) {
    return fmt::format("{}", *static_cast<const T*>(value));
  };
}

// The template's body is visible in this source alone, so a scalar type needs a line here before
// other sources can link against it.
template void BuildScalar<bool>(Type&);
template void BuildScalar<int8_t>(Type&);
template void BuildScalar<uint8_t>(Type&);
template void BuildScalar<int16_t>(Type&);
template void BuildScalar<uint16_t>(Type&);
template void BuildScalar<int32_t>(Type&);
template void BuildScalar<uint32_t>(Type&);
template void BuildScalar<int64_t>(Type&);
template void BuildScalar<uint64_t>(Type&);
template void BuildScalar<float>(Type&);
template void BuildScalar<double>(Type&);
template void BuildScalar<std::string>(Type&);

void BuildEnum(Type& type, const EnumTable& table) {
  type.kind = Type::Kind::Enum;
  type.name = table.TypeName();
  type.enumTable = &table;
  type.parse = [](const Type& self, void* value, std::string_view text) {
    const std::optional<int> number = self.enumTable->Parse(text);
    // Copies exactly an int's bytes, so the enumeration must have that size.
    if (number) std::memcpy(value, &*number, sizeof(int));
    return number.has_value();
  };
  type.format = [](const Type& self, const void* value) {
    int number = 0;
    std::memcpy(&number, value, sizeof(int));
    return self.enumTable->NameOf(number);
  };
}

}  // namespace detail
}  // namespace engine
