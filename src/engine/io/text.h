#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8, and nothing here depends on the locale.

namespace engine {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// As short as reads back: "3", "12.5", "1E+20", "NaN", "Infinity".
std::string FloatText(float value);
std::string DoubleText(double value);
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

/// The whole text must be the value, white space around it aside. Overflow gives nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

/// Keeps empty parts, so "" gives one and "a," gives two.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
inline std::vector<std::string> Split(std::string_view text, char separator) {
  return Split(text, std::string_view(&separator, 1));
}
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
/// Drops white space from both ends, the ideographic and the no-break space included.
std::string Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
std::string_view WithoutByteOrderMark(std::string_view text);

/// Case is that of ASCII letters.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
/// Both give -1, 0 or 1.
int CompareIgnoringCase(std::string_view a, std::string_view b);
/// Dictionary order: punctuation, digits, then letters, where the case of any letter only breaks a tie
/// ("a" < "A" < "b", "é" < "É" < "f").
int Collate(std::string_view a, std::string_view b);
/// Unicode's simple case folding of one character, the same in every locale: "Ä" gives "ä", "Σ" and "ς" give
/// "σ", full-width "Ａ" gives "ａ".
char32_t FoldCase(char32_t code);
/// As EqualsIgnoringCase and CompareIgnoringCase, for every letter of UTF-8 text that has case.
bool EqualsFoldingCase(std::string_view a, std::string_view b);
int CompareFoldingCase(std::string_view a, std::string_view b);

/// Each malformed byte counts as one character, U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
std::string ValidUtf8(std::string_view bytes);
/// How many bytes at the start are whole UTF-8: all of them, or the offset of the first that is not.
size_t ValidUtf8Length(std::string_view bytes);
/// Both count characters; the part is clamped to the text.
int Utf8Length(std::string_view text);
std::string Utf8Substring(std::string_view text, int start, int count = INT32_MAX);
/// Nothing when a character is not in that set.
std::optional<std::string> ToGb2312(std::string_view text);

/// The form encoding: a space is "+", reserved and non-ASCII bytes are "%" and two lower-case digits.
std::string EscapeUrl(std::string_view text);
/// Leaves a malformed escape as it stands.
std::string UnescapeUrl(std::string_view text);

}  // namespace engine
