/*
 * Converts numbers to and from text, lists folders and files, and cuts paths apart. Both listings
 * go through AppendListing, which sorts one folder's entries at a time, and the recursive file
 * listing first collects its folders with GetAllDirectoryPath. A folder that cannot be opened
 * makes the listing throw.
 */
#include "foundation/inhouse/quarn_string_util.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/text.h"

namespace tamber {
namespace {

namespace fs = std::filesystem;

template <class Filter>
void AppendListing(std::vector<std::string>& paths, const fs::path& folder, Filter wanted) {
  // Only the entries added by this call are sorted, so earlier folders keep their place.
  const auto before = std::ssize(paths);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (wanted(entry)) paths.push_back(entry.path());
  }
  std::sort(paths.begin() + before, paths.end());
}

size_t LastSeparator(std::string_view path) { return path.rfind(engine::Contains(path, "/") ? '/' : '\\'); }

}  // namespace

std::string QuarnStringUtil::ToBinaryString(int data) {
  std::string text;
  for (int bit = 31; bit >= 0; --bit) {
    // The shift binds tighter than the mask, so this tests a single bit. A dash follows bits 28,
    // 24 and so on down to 4.
    text += data >> bit & 1 ? '1' : '0';
    if (bit > 0 && bit % 4 == 0) text += '-';
  }
  return text;
}

int QuarnStringUtil::ToInt(std::string_view str) {
  std::string digits(str);
  // Signs and points go too, so "-1.5" gives 15.
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  return engine::ParseInt(digits).value_or(0);
}

std::vector<std::string> QuarnFileUtil::GetAllDirectoryPath(const std::string& path) {
  std::vector<std::string> folders{path};
  // The size is read again on each pass, so folders found on the way are searched in turn.
  for (size_t i = 0; i < folders.size(); ++i) {
    // The path parameter is a new object made from the string, so it stays valid when the growing
    // vector moves its elements.
    AppendListing(folders, folders[i],
                  [](const auto& entry) { return entry.is_directory() && !entry.is_symlink(); });
  }
  return folders;
}

std::vector<std::string> QuarnFileUtil::GetAllFilePath(const std::string& path, std::string_view endStr,
                                                       bool hasChildDirectory) {
  std::vector<std::string> files;
  for (const std::string& folder : hasChildDirectory ? GetAllDirectoryPath(path) : std::vector{path}) {
    AppendListing(files, folder, [&](const auto& entry) {
      return entry.is_regular_file() && entry.path().native().ends_with(endStr);
    });
  }
  return files;
}

std::string QuarnFileUtil::GetFilePath(std::string_view strFilename) {
  const size_t separator = LastSeparator(strFilename);
  return separator == strFilename.npos ? std::string() : std::string(strFilename.substr(0, separator));
}

std::string QuarnFileUtil::GetFileName(std::string_view strFilename) {
  const size_t separator = LastSeparator(strFilename);
  // The folder goes first, so that a dot in its name cannot cut the result. A name without a dot
  // is kept whole, and ".cfg" gives an empty name.
  if (separator != strFilename.npos) strFilename.remove_prefix(separator + 1);
  return std::string(strFilename.substr(0, strFilename.rfind('.')));
}

std::string QuarnFileUtil::GetFileExt(std::string_view strFilename) {
  const size_t dot = strFilename.rfind('.');
  return dot == strFilename.npos ? std::string() : std::string(strFilename.substr(dot + 1));
}

}  // namespace tamber
