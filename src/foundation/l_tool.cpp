#include "foundation/l_tool.h"

#include <fmt/core.h>

#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/io/xml.h"
#include "engine/math/random.h"
#include "foundation/log.h"
#include "foundation/md5_code.h"
#include "foundation/path_config.h"

namespace tamber {
namespace {

constexpr int kCodedMark = 5;

}  // namespace

bool LTool::IsCoded(std::string_view bytes) {
  return bytes.size() >= sizeof kCodedMark && engine::BinaryReader(bytes).Int() == kCodedMark;
}

std::string LTool::ToCodedForm(std::string_view text) {
  engine::BinaryWriter writer;
  writer.Int(kCodedMark);
  writer.Int(engine::Random().Int(0, 100));
  writer.Int(engine::Random().Int(16, 78));
  writer.Text(MD5Code::Encode(engine::WithoutByteOrderMark(text)));
  return writer.bytes;
}

std::string LTool::TextOf(std::string_view bytes) {
  if (!IsCoded(bytes)) return std::string(engine::WithoutByteOrderMark(bytes));
  engine::BinaryReader reader(bytes);
  reader.Bytes(3 * sizeof(int32_t));
  return MD5Code::DecodeBytes(reader.Text());
}

bool LTool::WriteWhole(const std::string& path, std::string_view bytes, std::string& error) {
  if (!PathConfig::IsAllowed(path)) {
    error = "the path leaves its folder";
    return false;
  }
  return engine::WriteFileSoon(path, bytes, &error);
}

bool LTool::EncryptFile(const std::string& filePath) {
  if (!engine::FileExists(filePath)) return false;
  std::string error;
  const auto bytes = engine::ReadFile(filePath, engine::kTableCap, &error);
  if (bytes && (IsCoded(*bytes) || WriteWhole(filePath, ToCodedForm(*bytes), error))) return true;
  Log::d("EncryptFile --- " + error);
  return false;
}

std::string LTool::DecryptFile(const std::string& filePath) {
  if (!engine::FileExists(filePath)) return {};
  std::string error;
  try {
    if (const auto bytes = engine::ReadFile(filePath, engine::kTableCap, &error)) return TextOf(*bytes);
  } catch (const engine::BinaryError& failure) {
    error = failure.what();
  }
  Log::e(filePath + "_____DecryptFile Error : " + error);
  return {};
}

namespace {

LTool::Parsed ParseWith(std::string_view content, TableRef result, const engine::XmlOptions& options,
                        std::string* problem) {
  using Parsed = LTool::Parsed;
  if (engine::Contains(content, "!DOCTYPE")) {
    if (problem) *problem = fmt::format("{}: a document type is refused", options.source);
    return Parsed::Failed;
  }
  try {
    if (engine::ReadXml(result.type, result.value, content, options)) return Parsed::Table;
    if (result.type.kind == engine::Type::Kind::Optional) result.type.resize(result.value, 0);
    return Parsed::Null;
  } catch (const engine::XmlError& error) {
    Log::e(fmt::format("OpenSerializedInfoByContent error : {}", error.what()));
    if (problem) *problem = error.what();
    return Parsed::Failed;
  }
}

}  // namespace

LTool::Parsed LTool::Parse(std::string_view content, TableRef result, std::string_view source,
                           std::string* problem) {
  return ParseWith(content, result, {.source = source}, problem);
}

LTool::Parsed LTool::ParseTable(std::string_view content, TableRef result, std::string_view source,
                                std::string* problem, std::vector<std::string>* warnings) {
  return ParseWith(content, result, {.source = source, .wholeRecords = true, .warnings = warnings}, problem);
}

bool LTool::OpenSerializedInfo(const std::string& path, TableRef result) {
  return Parse(DecryptFile(path), result, path) != Parsed::Failed;
}

bool LTool::OpenSerializedInfoByContent(std::string_view content, TableRef result) {
  return Parse(content, result, "XML") != Parsed::Failed;
}

bool LTool::SerializeInfo(ConstTableRef info, const std::string& path, bool encrypt) {
  const std::string text = engine::WriteXml(info.type, info.value);
  std::string error;
  if (WriteWhole(path, encrypt ? ToCodedForm(text) : text, error)) return true;
  engine::LogError(fmt::format("{}: {}", path, error));
  return false;
}

}  // namespace tamber
