/*
 * Builds an enumeration's name table from its member list as text, then looks up names and values
 * by linear search.
 */
#include "engine/core/enum_names.h"

#include <algorithm>
#include <charconv>

namespace engine {

// Names and values pair up by position. The table keeps views into both texts, so these must
// outlive it, as the literals from ENGINE_ENUM do. Without a colon, rfind gives npos, and adding 1
// wraps to 0.
EnumTable::EnumTable(std::string_view typeName, std::string_view names, std::initializer_list<int> values)
    : typeName(typeName.substr(typeName.rfind(':') + 1)) {
  for (const int value : values) {
    names.remove_prefix(names.find_first_not_of(", "));
    const std::string_view name = names.substr(0, names.find_first_of(", "));
    members.push_back({name, value});
    names.remove_prefix(name.size());
  }
}

std::string EnumTable::NameOf(int value) const {
  const auto found = std::ranges::find(members, value, &Member::value);
  return found == members.end() ? std::to_string(value) : std::string(found->name);
}

std::optional<int> EnumTable::Parse(std::string_view text) const {
  const auto found = std::ranges::find(members, text, &Member::name);
  if (found != members.end()) return found->value;
  int number = 0;
  const auto [stop, error] = std::from_chars(text.begin(), text.end(), number);
  // The number must use up the whole text: "12" passes, "12x" and "" do not.
  return error == std::errc() && stop == text.end() ? std::optional(number) : std::nullopt;
}

}  // namespace engine
