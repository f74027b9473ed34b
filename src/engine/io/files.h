#pragma once

#include <optional>
#include <string>
#include <string_view>

// Nothing here throws. Where an operation takes `error`, a failure leaves the system's reason there.

namespace engine {

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);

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

/// Whether a name from outside, joined to a folder, stays inside it: not empty or absolute, no "..", no NUL.
bool IsSafeRelativePath(std::string_view name);
/// The same for a name that may hold no folder at all.
bool IsSafeFileName(std::string_view name);

}  // namespace engine
