/*
 * Builds road piece names and takes them apart by their underscore fields and copy bracket.
 */
#include "roads/chain/piece_name.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/io/text.h"

namespace tamber {

std::string PieceName(int theme, int id) { return fmt::format("Road_{}_{}", theme, id); }

std::string TimeSuffix() { return "_" + engine::FloatText(engine::GameTime()); }

void DropTimeSuffix(std::string& name) {
  // Three underscores mean four fields: Road_4_12_33.5 becomes Road_4_12, which a second call
  // leaves alone.
  if (std::ranges::count(name, '_') == 3) name.erase(name.rfind('_'));
}

std::optional<int> ThemeOfPiece(std::string_view name) {
  const std::vector<std::string> fields = engine::Split(name, '_');
  return fields.size() < 2 ? std::nullopt : engine::ParseInt(fields[1]);
}

std::string WithoutCopySuffix(std::string_view name) {
  const size_t bracket = name.find('(');
  // A name that starts with the bracket is kept whole.
  return engine::Trim(bracket == 0 ? name : name.substr(0, bracket));
}

}  // namespace tamber
