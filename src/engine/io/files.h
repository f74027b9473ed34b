#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Nothing here throws. Where an operation takes `error`, a failure leaves the system's reason there.

namespace engine {

/// The most bytes that the game takes in one piece from outside: an answer of a server or a file that it left
/// in the data folder. Each reader has its own, chosen from what it holds; more is refused whole.
struct ByteCap {
  size_t bytes;
};
/// A server's JSON or text reply. The longest, a leaderboard or the package list, holds a few kilobytes.
inline constexpr ByteCap kReplyCap{1 << 20};
/// An XML table or update list, plain or coded. The largest built-in table holds 15 KB.
inline constexpr ByteCap kTableCap{4 << 20};
/// A PNG or JPEG file. The largest built-in one, a 2048-pixel atlas, holds 1.2 MB.
inline constexpr ByteCap kPictureCap{8 << 20};
/// A package of models and their pictures. The largest built-in model with its clips holds 1.4 MB.
inline constexpr ByteCap kPackageCap{32 << 20};

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);
/// Nothing, with the reason, when the file holds more than `cap`.
std::optional<std::string> ReadFile(const std::string& path, ByteCap cap, std::string* error = nullptr);

/// Replaces the file in one step, so that a crash or a full disk leaves the old one whole. Both writers
/// create missing folders.
[[nodiscard]] bool WriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
bool CreateFolders(const std::string& path, std::string* error = nullptr);
/// Replaces a file at `to`.
bool RenameFile(const std::string& from, const std::string& to, std::string* error = nullptr);
/// False when there was no such file or it stays.
bool RemoveFile(const std::string& path);
/// Renames a file that cannot be used to "<stem>.<kind>-<n><extension>" beside it, with the first n that is
/// free, and gives that name.
std::optional<std::string> MoveAside(const std::string& path, std::string_view kind,
                                     std::string* error = nullptr);

/// A file written piece by piece, for bytes that arrive over time. Like WriteFile it replaces the file at its
/// path only once all is written, at Finish; dropped unfinished, or after a failed write, it leaves no trace.
class FileDraft {
 public:
  /// Creates missing folders.
  explicit FileDraft(std::string path);
  FileDraft(const FileDraft&) = delete;
  FileDraft& operator=(const FileDraft&) = delete;
  ~FileDraft();

  /// False once anything has failed.
  bool Write(std::string_view bytes);
  bool Finish();
  /// Empty until something fails.
  const std::string& Error() const { return failure; }

 private:
  void Abandon();

  std::string path;
  std::string draft;
  int descriptor = -1;
  std::string failure;
};

/// Whether a name from outside, joined to a folder, stays inside it: not empty or absolute, no "..", no NUL.
bool IsSafeRelativePath(std::string_view name);
/// The same for a name that may hold no folder at all.
bool IsSafeFileName(std::string_view name);

}  // namespace engine
