/*
 * Parses and prints numbers, compares and cuts strings, and converts between UTF-8, code points,
 * GB2312 and URL form encoding. Numbers go through RealText and ParseNumber, which share one
 * spelling for infinities and NaN. Both DecodeUtf8 and ValidUtf8Length rest on TakeCharacter, so
 * they agree on what is malformed, and the functions that count characters decode first. Case
 * handling here covers ASCII letters only. No state is kept between calls.
 */
#include "engine/io/text.h"

#include <iconv.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kBlanks = " \t\n\v\f\r";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Only ASCII letters differ between the two cases, so bytes from 0x80 up don't count as letters.
bool IsLetter(char c) { return Lower(c) != Upper(c); }

// Returns a view into the caller's buffer, or an empty one when there are only blanks. For "  ab "
// first is 2 and last is 3, so the length is 2.
std::string_view WithoutBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

template <class Real>
std::string RealText(Real value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Catches both zeros, so negative zero loses its sign. Without this line zero would fall below
  // 1e-4 and print in scientific form.
  if (value == 0) return "0";
  // 1e14 prints as "100000000000000", while 1e15 prints as "1E+15".
  const bool plain = std::abs(value) >= Real(1e-4) && std::abs(value) < Real(1e15);
  char digits[48];
  const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
  // to_chars writes no terminating zero, so the text ends at the returned pointer. Upper case
  // turns the exponent's "e" into "E".
  return ToUpper({digits, std::to_chars(digits, std::end(digits), value, format).ptr});
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = WithoutBlanks(text);
  // from_chars takes no leading plus, so one is dropped. "+-5" keeps its plus and fails; otherwise
  // it would read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Needs the whole text to be used up: "12.5" as an int stops at the dot and gives nothing.
  // Overflow arrives here as an error.
  if (error != std::errc() || stop != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>) {
    // from_chars also accepts spellings such as "inf". Only those that RealText writes pass, so
    // "Infinity" parses and "inf" doesn't.
    if (!std::isfinite(value) && text != RealText(value)) return std::nullopt;
  }
  return value;
}

// Compares character by character by rank; when one text is the start of the other, the shorter
// comes first.
template <class Rank>
int CompareBy(std::string_view a, std::string_view b, Rank rank) {
  const auto order = std::lexicographical_compare_three_way(
      a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return rank(x) <=> rank(y); });
  return order < 0 ? -1 : order > 0;
}

/// Takes one character off the front, or one byte of a malformed one.
char32_t TakeCharacter(std::string_view& text) {
  // The text must not be empty. Only the lead is taken here; a failure below leaves the following
  // bytes to be read afresh.
  const unsigned char lead = text.front();
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // 0x80 to 0xBF are stray tail bytes, 0xC0 and 0xC1 could only start overlong forms, and leads
  // above 0xF4 would pass U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;

  const size_t tail = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  if (text.size() < tail) return kReplacement;
  // Keeps the lead's payload bits. For "é" (C3 A9) tail is 1 and the mask 0x1F, so code is 3; the
  // loop then makes 3 << 6 | 0x29 = 0xE9.
  char32_t code = lead & (0x3F >> tail);
  for (size_t i = 0; i < tail; ++i) {
    if ((text[i] & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text[i] & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, such as E0 80 80 for zero, along with surrogates and codes past the
  // Unicode range.
  if (code < kSmallest[tail] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return kReplacement;
  text.remove_prefix(tail);
  return code;
}

}  // namespace

std::string FloatText(float value) { return RealText(value); }
std::string DoubleText(double value) { return RealText(value); }

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseLong(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  if (EqualsIgnoringCase(WithoutBlanks(text), "true")) return true;
  if (EqualsIgnoringCase(WithoutBlanks(text), "false")) return false;
  return std::nullopt;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  // An empty separator would be found at 0 forever, so it skips the loop and the text comes back
  // as one part.
  for (size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
    parts.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  parts.emplace_back(text);
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    // Compares addresses, not contents, so a later part equal to the first still gets its
    // separator.
    if (&part != &parts.front()) text += separator;
    text += part;
  }
  return text;
}

std::string Trim(std::string_view text) {
  // Repeats until a pass removes nothing, because ASCII blanks and the two wide spaces can
  // alternate at either end.
  for (size_t before = text.npos; text.size() != before;) {
    before = text.size();
    text = WithoutBlanks(text);
    for (std::string_view space : {"\u3000", "\u00A0"}) {
      if (text.starts_with(space)) text.remove_prefix(space.size());
      if (text.ends_with(space)) text.remove_suffix(space.size());
    }
  }
  return std::string(text);
}

// Text put in isn't searched again, and an empty `from` leaves the text as it was.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Lower);
  return result;
}

std::string ToUpper(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Upper);
  return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Lower, Lower);
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  return CompareBy(a, b, [](char c) {
    const unsigned char code = Lower(c);
    // The flag sorts first, so punctuation and blanks precede digits, letters and non-ASCII bytes:
    // "a_" comes before "a1" although "_" has the higher code.
    return std::pair(IsDigit(c) || IsLetter(c) || code >= 0x80, code);
  });
}

// The bytes E2 82 41 give two U+FFFD and then "A", because a broken sequence is given up one byte
// at a time.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) characters += TakeCharacter(text);
  return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
  constexpr unsigned kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
  std::string text;
  for (const char32_t code : characters) {
    const int tail = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    // The lead carries the top bits and the loop adds six per byte: 0xE9 gives 0xC0 | 3 = C3, then
    // 0x80 | 0x29 = A9. Codes aren't checked, so they must not exceed 0x10FFFF.
    text += char(kLeadBits[tail] | code >> 6 * tail);
    for (int i = tail - 1; i >= 0; --i) text += char(0x80 | (code >> 6 * i & 0x3F));
  }
  return text;
}

std::string ValidUtf8(std::string_view bytes) {
  const bool ascii = std::ranges::all_of(bytes, [](unsigned char byte) { return byte < 0x80; });
  // Plain ASCII skips the round trip. Otherwise the result can outgrow the input, as each
  // malformed byte becomes the three bytes of U+FFFD.
  return ascii ? std::string(bytes) : EncodeUtf8(DecodeUtf8(bytes));
}

size_t ValidUtf8Length(std::string_view bytes) {
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const size_t offset = bytes.size() - rest.size();
    const unsigned char lead = rest.front();
    // A malformed character gives up one byte alone; the replacement character itself takes three.
    if (TakeCharacter(rest) == kReplacement && lead >= 0x80 && bytes.size() - rest.size() == offset + 1)
      return offset;
  }
  return bytes.size();
}

int Utf8Length(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

std::string Utf8Substring(std::string_view text, int start, int count) {
  const std::u32string characters = DecodeUtf8(text);
  // A negative start counts as 0 without shortening the part, and one past the end gives an empty
  // string.
  const size_t first = std::min<size_t>(std::max(start, 0), characters.size());
  return EncodeUtf8(characters.substr(first, std::max(count, 0)));
}

std::optional<std::string> ToGb2312(std::string_view text) {
  const iconv_t converter = iconv_open("GB2312", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // No character is longer in GB2312 than in UTF-8.
  std::string source(text), result(text.size(), '\0');
  char *in = source.data(), *out = result.data();
  size_t inLeft = source.size(), outLeft = result.size();
  const size_t inexact = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  // iconv returns the number of inexact conversions, or -1 as a size_t on failure; either one is
  // refused.
  if (inexact != 0) return std::nullopt;
  result.resize(result.size() - outLeft);
  return result;
}

std::string EscapeUrl(std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string escaped;
  for (const char c : text) {
    if (IsLetter(c) || IsDigit(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += c;
    } else if (c == ' ') {
      escaped += '+';
    } else {
      // The mask keeps the shift right for negative chars: "é" gives "%c3%a9". A plus becomes
      // "%2b", so it isn't read back as a space.
      escaped += {'%', kHex[c >> 4 & 15], kHex[c & 15]};
    }
  }
  return escaped;
}

std::string UnescapeUrl(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = 0;
    const char* digits = text.data() + i + 1;
    // Both digits must be there and be hexadecimal. "%41" gives "A"; "%4g" stops after one digit,
    // so the percent sign is copied and reading goes on behind it.
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      plain += char(byte);
      i += 2;
    } else {
      plain += text[i] == '+' ? ' ' : text[i];
    }
  }
  return plain;
}

}  // namespace engine
