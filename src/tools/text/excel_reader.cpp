/*
 * Converts an .xls sheet into lines of JSON and turns escaped character codes back into text.
 * ReadSheet loads the whole sheet as strings through FreeXL, and Convert pairs the cells of each
 * row with attributes and writes the result in one go. readJson goes the other way for display,
 * decoding each line with uncode. Both collect what they handled in str, which Step draws over the
 * whole screen.
 */
#include "tools/text/excel_reader.h"

#include <fmt/core.h>
#include <freexl.h>

#include <charconv>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "engine/ui/immediate.h"
#include "tools/tool_files.h"

namespace tamber {

ENGINE_COMPONENT(EXCELREADER)

namespace {

// Picks the union member that belongs to the cell's type. Integers and doubles are formatted; the
// remaining types, dates included, carry text, and a null pointer there counts as an empty cell.
std::string TextOf(const FreeXL_CellValue& cell) {
  if (cell.type == FREEXL_CELL_INT) return std::to_string(cell.value.int_value);
  if (cell.type == FREEXL_CELL_DOUBLE) return engine::DoubleText(cell.value.double_value);
  return cell.type == FREEXL_CELL_NULL || !cell.value.text_value ? "" : cell.value.text_value;
}

// The whole text has to be a hexadecimal number of at most 16 bits. "4e2d" gives 0x4E2D; an empty
// text, "4e2x", "0x4e" and "12345" give nothing, the last because it overflows uint16_t.
std::optional<char16_t> ParseHex(std::string_view digits) {
  uint16_t code = 0;
  const auto [stop, error] = std::from_chars(digits.begin(), digits.end(), code, 16);
  return error == std::errc() && stop == digits.end() ? std::optional<char16_t>(code) : std::nullopt;
}

/// Joins the two halves of a character beyond the basic plane.
void AppendUnit(std::u32string& text, char16_t unit) {
  // A low half joins only a high half directly before it; any other unit is appended as it stands.
  // For D83D followed by DE00 the sum is 0x10000 + (0x3D << 10 | 0x200) = 0x1F600.
  const bool completesPair = (unit & 0xfc00) == 0xdc00 && !text.empty() && (text.back() & ~0x3ffu) == 0xd800;
  if (completesPair) {
    text.back() = 0x10000 + ((text.back() & 0x3ff) << 10 | (unit & 0x3ff));
  } else {
    text += unit;
  }
}

}  // namespace

void EXCELREADER::Describe(engine::Fields<EXCELREADER>& fields) {
  fields.Add("fileName", &EXCELREADER::fileName);
  fields.Add("attributes", &EXCELREADER::attributes);
}

EXCELREADER::Table EXCELREADER::ReadSheet(const std::string& filePath) {
  // The library reads the file itself, and would wait forever on a pipe.
  const std::optional<size_t> size = engine::FileSize(filePath);
  if (!size) throw std::runtime_error(filePath + ": there is no such file");
  if (*size > toolfiles::kSheetCap.bytes) {
    throw std::runtime_error(
        fmt::format("{}: the file holds more than {} KB", filePath, toolfiles::kSheetCap.bytes >> 10));
  }
  const void* handle = nullptr;
  int status = freexl_open(filePath.c_str(), &handle);
  // Closes the file on every way out, including the throws below. A null handle is not passed to
  // freexl_close.
  const std::unique_ptr<const void, int (*)(const void*)> closer(handle, freexl_close);
  unsigned rows = 0;
  unsigned short columns = 0;
  // Each step needs the one before it, so the first failure skips the rest and its code reaches
  // the message. Dimensions and cells refer to the worksheet selected here.
  if (status == FREEXL_OK) status = freexl_select_active_worksheet(handle, 0);
  if (status == FREEXL_OK) status = freexl_worksheet_dimensions(handle, &rows, &columns);
  if (status != FREEXL_OK)
    throw std::runtime_error(fmt::format("{}: not a readable .xls file (error {})", filePath, status));

  Table table(rows);
  for (unsigned row = 0; row < rows; ++row) {
    for (unsigned short column = 0; column < columns; ++column) {
      FreeXL_CellValue cell{};
      // An unreadable cell becomes an empty string instead of being left out, so every row has the
      // same number of entries and Convert can index them by column.
      table[row].push_back(freexl_get_cell_value(handle, row, column, &cell) == FREEXL_OK ? TextOf(cell)
                                                                                          : "");
    }
  }
  return table;
}

bool EXCELREADER::Convert() {
  toolfiles::RequireName(fileName, "the sheet");
  const std::string input = fmt::format("{}/Excel/{}.xls", engine::Env().dataFolder, fileName);
  const Table sheet = ReadSheet(input);
  // Needs a heading and at least one row below it. The test for columns also makes row[0] valid
  // further down.
  if (sheet.size() < 2 || sheet[0].empty()) return false;
  // Checked once against the heading, which covers all rows because they are equally long. Surplus
  // columns are allowed and left out of the JSON.
  if (attributes.size() > sheet[0].size()) {
    throw std::runtime_error(fmt::format("{}: {} columns are too few for {} attributes", input,
                                         sheet[0].size(), attributes.size()));
  }

  std::string lines;
  for (const std::vector<std::string>& row : std::span(sheet).subspan(1)) {
    engine::Json object = engine::Json::Object();
    for (size_t column = 0; column < attributes.size(); ++column) {
      object.Set(attributes[column], row[column]);
      str += row[column] + "  ";
    }
    lines += object.Write(/*asciiOnly=*/true) + "\n";
    str += "\n";
    engine::LogInfo(sheet[0][0] + " : " + row[0]);
  }

  // Written only after all rows have been converted, so an exception in the loop cannot leave half
  // a table behind.
  toolfiles::Write(fmt::format("{}/Resources/Config/{}.txt", engine::Env().dataFolder, fileName), lines);
  str += "转换成功！\n";
  return true;
}

void EXCELREADER::readJson(const std::string& filePath) {
  // A file that cannot be read counts as empty and adds nothing to str.
  for (const std::string& line : engine::Split(engine::ReadFile(filePath).value_or(""), '\n')) {
    if (line.empty()) continue;
    engine::LogInfo(line);
    engine::LogInfo(uncode(line));
    str += uncode(line) + "\n";
  }
}

std::string EXCELREADER::uncode(std::string_view text) {
  constexpr size_t kDigits = 4;
  const std::u32string escaped = engine::DecodeUtf8(text);
  std::u32string plain;
  for (size_t i = 0; i < escaped.size(); ++i) {
    // The four digits have to lie within the text: an escape at i ends at i + 5. An incomplete or
    // malformed one is copied character by character.
    const bool begins = escaped[i] == '\\' && i + 1 + kDigits < escaped.size() &&
                        (escaped[i + 1] == 'u' || escaped[i + 1] == 'U');
    const auto unit = begins ? ParseHex(engine::EncodeUtf8(escaped.substr(i + 2, kDigits))) : std::nullopt;
    if (unit) {
      AppendUnit(plain, *unit);
      i += 1 + kDigits;
    } else {
      plain += escaped[i];
    }
  }
  return engine::EncodeUtf8(plain);
}

std::string EXCELREADER::UnicodeToString(std::string_view text) {
  if (text.empty()) engine::LogInfo("IsNullOrEmpty");
  // "//u4e2d//u6587" becomes "u4e2du6587" and splits into "", "4e2d" and "6587". The part before
  // the first u is skipped below.
  const std::vector<std::string> parts = engine::Split(engine::Replace(text, "//", ""), 'u');
  std::u32string plain;
  for (const std::string& part : std::span(parts).subspan(1)) {
    const std::optional<char16_t> unit = ParseHex(part);
    if (!unit) return fmt::format("\"{}\" is not a hexadecimal number", part);
    AppendUnit(plain, *unit);
  }
  return engine::EncodeUtf8(plain);
}

void EXCELREADER::Step() {
  engine::ImmediateLabel({0, 0, engine::Env().screenSize.x, engine::Env().screenSize.y}, str);
}

}  // namespace tamber
