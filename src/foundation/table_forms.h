#pragma once

#include <optional>
#include <string>
#include <string_view>

// The forms of the table texts that hold several numbers, for Field::Form: each gives what is wrong with a
// text, or nothing. An empty text holds no entry, as a table leaves such a field when it has none.

namespace tamber {

/// Why the text is not entries joined by ",", each of `least` to `most` whole numbers joined by "_".
std::optional<std::string> NumberEntriesProblem(std::string_view text, int least, int most);

/// Whole numbers joined by ",": "0,11,12".
inline std::optional<std::string> NumberListForm(std::string_view text) {
  return NumberEntriesProblem(text, 1, 1);
}
/// Pairs such as item and count joined by ",": "1_10,2_1000".
inline std::optional<std::string> PairListForm(std::string_view text) {
  return NumberEntriesProblem(text, 2, 2);
}
/// One pair such as item and count: "1045_1".
std::optional<std::string> PairForm(std::string_view text);
/// Entries whose second number may be left out: "1500,9_60".
inline std::optional<std::string> ShortPairListForm(std::string_view text) {
  return NumberEntriesProblem(text, 1, 2);
}
/// Entries of two or three numbers: a kind, an id and a count, or a kind and a count: "2_1000,1_1_2".
inline std::optional<std::string> TripleListForm(std::string_view text) {
  return NumberEntriesProblem(text, 2, 3);
}

}  // namespace tamber
