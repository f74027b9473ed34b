#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The names of an enumeration's members. Where two share a value, the first is that value's name.
class EnumTable {
 public:
  struct Member {
    std::string_view name;
    int value;
  };

  EnumTable(std::string_view typeName, std::string_view commaSeparatedNames,
            std::initializer_list<int> values);

  std::string_view TypeName() const { return typeName; }
  std::span<const Member> Members() const { return members; }
  /// The number as text for a value without a name.
  std::string NameOf(int value) const;
  /// Takes a name or a whole number.
  std::optional<int> Parse(std::string_view text) const;

 private:
  std::string_view typeName;
  std::vector<Member> members;
};

template <class Enum, class... Members>
EnumTable MakeEnumTable(std::string_view typeName, std::string_view names, Members... members) {
  return EnumTable(typeName, names, {static_cast<int>(members)...});
}

template <class Enum>
std::string EnumName(Enum value) {
  return EnumTableOf(value).NameOf(static_cast<int>(value));
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view text) {
  const std::optional<int> value = EnumTableOf(Enum{}).Parse(text);
  return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

}  // namespace engine

/// Gives an enumeration its name table: `ENGINE_ENUM(Lane, Left, Middle, Right)`. It stands in the
/// enumeration's namespace; for one nested in a class, after the class.
#define ENGINE_ENUM(Enum, ...)                                                                 \
  inline const ::engine::EnumTable& EnumTableOf(Enum) {                                        \
    using enum Enum;                                                                           \
    static const auto table = ::engine::MakeEnumTable<Enum>(#Enum, #__VA_ARGS__, __VA_ARGS__); \
    return table;                                                                              \
  }
