/*
 * Checks table texts made of whole numbers, splitting at "," into entries and at "_" into numbers,
 * and words the first entry that breaks the form.
 */
#include "foundation/table_forms.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "engine/io/text.h"

namespace tamber {

std::optional<std::string> NumberEntriesProblem(std::string_view text, int least, int most) {
  if (text.empty()) return std::nullopt;
  for (const std::string& entry : engine::Split(text, ',')) {
    const std::vector<std::string> parts = engine::Split(entry, '_');
    const int count = static_cast<int>(parts.size());
    const bool numbers = std::ranges::all_of(
        parts, [](const std::string& part) { return engine::ParseInt(part).has_value(); });
    if (numbers && count >= least && count <= most) continue;
    // Tested before the equal-bounds case, which bounds of 1 and 1 would match too, so a plain
    // list gets the simpler message.
    if (most == 1) return fmt::format("\"{}\" is no whole number", entry);
    if (least == most) return fmt::format("\"{}\" is not {} whole numbers joined by \"_\"", entry, least);
    return fmt::format("\"{}\" is not {} to {} whole numbers joined by \"_\"", entry, least, most);
  }
  return std::nullopt;
}

std::optional<std::string> PairForm(std::string_view text) {
  // PairListForm alone would accept "1_10,2_1000", so a comma is refused first.
  if (engine::Contains(text, ",")) return fmt::format("\"{}\" is more than one entry", text);
  return PairListForm(text);
}

}  // namespace tamber
