#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamber {

/// The paths of one asset's files, for a resource browser. They are stored with forward slashes.
class ResourceViewGroupData {
 public:
  int Count() const { return static_cast<int>(paths.size()); }
  /// Refuses a path that a stored one contains.
  void AddPath(std::string_view path);
  bool HasPath(std::string_view part) const;
  /// Empty when out of range.
  std::string GetPath(int index) const;
  void RemoveAt(int index);
  void Clear() { paths.clear(); }

  std::string DefaultPath() const;
  void SetDefaultPath(std::string path) { defaultPath = std::move(path); }
  // Parts of the default path.
  std::string FileName() const;
  std::string FileNameWithoutExtend() const;
  std::string PathWithoutExtend() const;
  std::string ProjectPath() const;
  /// By file name, in dictionary order.
  int CompareTo(const ResourceViewGroupData& other) const;

  int selectIndexInEditor = 0;

 private:
  std::vector<std::string> paths;
  std::string defaultPath;
};

/// Texts for a timestamp, given as the digits of its seconds since 1970. Both throw std::invalid_argument for
/// anything else.
class TimestapUtil {
 public:
  /// In local time.
  static std::string getTime(std::string_view timestamp);
  /// How long ago it was.
  static std::string DateStringFromNow(std::string_view timestamp);
};

/// DES in CBC mode with the key as its own starting vector, as Base64. It hides a text from casual eyes only.
/// Both throw std::invalid_argument unless the key has eight characters.
class Common {
 public:
  static std::string Encrypt(std::string_view text, std::string_view key);
  /// Nothing when the text is damaged or was made with another key.
  static std::optional<std::string> Decrypt(std::string_view base64, std::string_view key);
};

}  // namespace tamber
