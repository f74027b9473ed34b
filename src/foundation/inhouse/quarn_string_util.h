#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamber {

class QuarnStringUtil {
 public:
  /// 32 digits in groups of four: "0000-...-0101".
  static std::string ToBinaryString(int data);
  /// The number that all the text's digits form: "a1b2" gives 12. 0 without digits or with too many.
  static int ToInt(std::string_view str);
};

/// Listings, in the order of the names, and the parts of a path. "\" separates only in a path without "/".
class QuarnFileUtil {
 public:
  /// `path` itself and every folder below it, breadth first. Links are not followed.
  static std::vector<std::string> GetAllDirectoryPath(const std::string& path);
  static std::vector<std::string> GetAllFilePath(const std::string& path, std::string_view endStr,
                                                 bool hasChildDirectory);

  /// "a/b/c.txt" gives "a/b", "c" and "txt".
  static std::string GetFilePath(std::string_view strFilename);
  static std::string GetFileName(std::string_view strFilename);
  static std::string GetFileExt(std::string_view strFilename);
};

}  // namespace tamber
