/*
 * Holds the opponent table with its XML files, a reader that shows mission texts, and the records
 * of a fruit fight. In the reader, WhenStarted loads the file, readJson decodes it line by line
 * into str, and Step draws str every frame. Both text decoders build on the same two helpers: one
 * parses a UTF-16 code unit, the other appends it and joins surrogate pairs.
 */
#include "obstacles/dormant/dormant.h"

#include <charconv>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "engine/ui/immediate.h"
#include "foundation/file_util.h"
#include "leveldata/nullable.h"

namespace tamber {

using engine::Env;
using engine::Fields;
using engine::LogInfo;

namespace {

std::optional<char16_t> ParseCodeUnit(std::string_view digits) {
  // The 16-bit type makes from_chars refuse a value above FFFF. Empty text or a leftover character
  // also gives nothing, so "4f60" is accepted and "4f6x" is not.
  uint16_t code = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), code, 16);
  return error == std::errc() && end == digits.end() ? std::optional<char16_t>(code) : std::nullopt;
}

/// Joins the two halves of a surrogate pair.
void AppendCodeUnit(std::u32string& text, char16_t unit) {
  constexpr char32_t kHigh = 0xD800, kLow = 0xDC00, kKindMask = ~0x3FFu;
  if (!text.empty() && (text.back() & kKindMask) == kHigh && (unit & kKindMask) == kLow) {
    // Each half carries ten bits. D83D followed by DE00 gives 10000 + (3D << 10) + 200 = 1F600,
    // all in hexadecimal. A half without its partner stays in the text as it came.
    text.back() = 0x10000 + ((text.back() - kHigh) << 10) + (unit - kLow);
  } else {
    text += unit;
  }
}

}  // namespace

void OppnnentManager::OpponentInfo::Describe(Fields<OpponentInfo>& fields) {
  fields.Add("OpponentLife", &OpponentInfo::OpponentLife);
  fields.Add("limitMinTime", &OpponentInfo::limitMinTime);
  fields.Add("LimitMaxTime", &OpponentInfo::LimitMaxTime);
}

ENGINE_COMPONENT(OppnnentManager)

void OppnnentManager::Describe(Fields<OppnnentManager>& fields) {
  fields.Add("configs", &OppnnentManager::configs);
  fields.Add("opponentiffo", &OppnnentManager::opponentiffo);
}

bool OppnnentManager::creadOpponentCFG() {
  const std::string path = Env().dataFolder + "/Resources/data/OpponnetConfig.xml";
  return engine::FileExists(path) ||
         engine::WriteFile(path,
                           "<ArrayofOpponent>\n  <OpponentLife />\n  <LimitMinTime />\n  <LimitMaxTime "
                           "/>\n</ArrayofOpponent>\n");
}

bool OppnnentManager::CreateOpponentCFG() const {
  return FileUtil::writeConfigToFile("OpponnetConfig", configs, false);
}

bool OppnnentManager::loadOpponentCFG() {
  return FileUtil::getResourceAtPath(Env().dataFolder + "/Resources\\dataOpponnetConfig.xml", configs);
}

ENGINE_COMPONENT(JsonConfigReader)

void JsonConfigReader::WhenStarted() { readJson(Env().dataFolder + "//missionConfig"); }

void JsonConfigReader::readJson(const std::string& filePath) {
  // A file that cannot be read counts as empty text.
  const std::string text =
      engine::Replace(engine::ReadFile(filePath, engine::kTableCap).value_or(""), "\r\n", "\n");
  std::vector<std::string> lines = engine::Split(engine::WithoutByteOrderMark(text), '\n');
  // A final line break leaves an empty last piece: "a\nb\n" splits into "a", "b" and "". Only that
  // piece is dropped; blank lines further up stay.
  if (lines.back().empty()) lines.pop_back();
  for (const std::string& line : lines) {
    LogInfo(line);
    LogInfo(uncode(line));
    // Text is added to what str already holds, so reading a second file shows both.
    str += uncode(line) + "\n";
  }
}

void JsonConfigReader::Step() { engine::ImmediateLabel({0, 0, Env().screenSize.x, Env().screenSize.y}, str); }

std::string JsonConfigReader::uncode(std::string_view text) {
  constexpr size_t kEscapeLength = 6;
  const std::u32string source = engine::DecodeUtf8(text);
  std::u32string decoded;
  for (size_t at = 0; at < source.size();) {
    // The size is checked in bytes after encoding, so near the end of the text, where fewer
    // characters remain, the piece is normally too short to be an escape. Lower case lets "\U"
    // count as well.
    const std::string escape = engine::ToLower(engine::EncodeUtf8(source.substr(at, kEscapeLength)));
    const bool mayBeEscape = escape.size() == kEscapeLength && escape.starts_with("\\u");
    if (const auto unit = mayBeEscape ? ParseCodeUnit(escape.substr(2)) : std::nullopt) {
      AppendCodeUnit(decoded, *unit);
      at += kEscapeLength;
    } else {
      decoded += source[at++];
    }
  }
  return engine::EncodeUtf8(decoded);
}

std::string JsonConfigReader::UnicodeToString(std::string_view text) {
  const std::vector<std::string> parts = engine::Split(engine::Replace(text, "//", ""), 'u');
  std::u32string decoded;
  // The loop skips the piece before the first "u": "//u4f60//u597d" becomes "u4f60u597d" and
  // splits into "", "4f60" and "597d".
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::optional<char16_t> unit = ParseCodeUnit(parts[i]);
    // An error discards what was decoded so far.
    if (!unit) return "\"" + parts[i] + "\" is not a hexadecimal number";
    AppendCodeUnit(decoded, *unit);
  }
  return engine::EncodeUtf8(decoded);
}

ENGINE_COMPONENT(FruitFight)

void FruitFight::Describe(Fields<FruitFight>& fields) {
  fields.Add("isFruitFightActived", &FruitFight::isFruitFightActived);
  fields.Add("PlayersDefeated", &FruitFight::PlayersDefeated);
  fields.Add("paths", &FruitFight::paths);
  fields.Add("path", &FruitFight::path);
  fields.Add("path_type", &FruitFight::path_type);
  fields.Add("throwCD", &FruitFight::throwCD);
}

ENGINE_COMPONENT(PhysicControl)

void CeshiData::Describe(Fields<CeshiData>& fields) {
  fields.Add("Ceshi1", &CeshiData::Ceshi1);
  fields.Add("Ceshi2", &CeshiData::Ceshi2);
  fields.Add("Ceshi3", &CeshiData::Ceshi3);
  fields.Add("Ceshi4", &CeshiData::Ceshi4);
}

}  // namespace tamber
