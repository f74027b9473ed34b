/*
 * Does the untyped input and output for the loader's templates: ReadSource and ReadStream supply
 * the bytes that Parse turns into records, and WriteTarget stores the text that Save has produced.
 * Failed reads are logged and return nullopt, whereas a failed write throws.
 */
#include "foundation/inhouse/quarn_xml_loader.h"

#include <iterator>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "foundation/inhouse/quarn_log.h"

namespace tamber {
namespace {

std::string AmongResources(const std::string& name) { return engine::Env().contentFolder + '/' + name; }

}  // namespace

std::optional<std::string> QuarnXMLLoader::ReadSource(const std::string& filename, bool isResources) {
  const std::string path = filename + ".xml";
  // Resources are looked up by the bare name; only plain files get the extension.
  std::optional<std::string> bytes = isResources ? engine::ReadResource(filename) : engine::ReadFile(path);
  if (!bytes)
    QuarnLog::Error(isResources ? "未能找到文件 " + AmongResources(filename) : "未能找到 File 文件 " + path);
  return bytes;
}

std::optional<std::string> QuarnXMLLoader::ReadStream(std::istream* ms) {
  // Reads from the stream's current position to its end, so what was consumed before is not
  // included.
  if (ms) return std::string(std::istreambuf_iterator<char>(*ms), {});
  QuarnLog::Error("未能创建memory stream");
  return std::nullopt;
}

void QuarnXMLLoader::WriteTarget(std::string_view text, const std::string& filePath, bool isResources) {
  const std::string path = (isResources ? AmongResources(filePath) : filePath) + ".xml";
  QuarnLog::Log("---" + path);
  std::string error;
  if (!engine::WriteFile(path, text, &error)) throw std::runtime_error(path + ": " + error);
  QuarnLog::Log("文件已经保存", path);
}

}  // namespace tamber
