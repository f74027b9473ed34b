#pragma once

#include <string>

#include "engine/io/files.h"

/// How the tools take the files and names that their command line gives them. Each throws
/// std::runtime_error with one line for the user, before anything is written.
namespace tamber::toolfiles {

/// A file of level data. The largest shipped piece holds 38 KB.
inline constexpr engine::ByteCap kLevelDataCap{4 << 20};
/// An .xls workbook. The game's sheets hold a few KB; 16 MB holds a full sheet of 65,536 rows of short texts.
inline constexpr engine::ByteCap kSheetCap{16 << 20};

/// A file to write: its folder exists, and the name is free or holds a regular file, which the new one
/// replaces. The tools create no folder for it and never replace a folder, a device or a pipe.
void RequireOutputFile(const std::string& path);
/// A folder to write into, which exists.
void RequireOutputFolder(const std::string& folder);
/// A name of a file inside a project's folder: no separator, no "..", not absolute.
void RequireName(const std::string& name, const std::string& what);
/// The whole file, refused when it holds more than `cap`.
std::string ReadInput(const std::string& path, engine::ByteCap cap);
/// Writes the file, with the reason when that fails.
void Write(const std::string& path, std::string_view bytes);

/// Shows a warning that the game's code logged, or holds it back while a HeldWarnings lives.
void Warn(std::string_view text);

/// Holds back the warnings of code that tells of a failed write only in the log, so that the command's own
/// line can carry the reason. They are shown when it ends, unless an exception takes it.
class HeldWarnings {
 public:
  HeldWarnings();
  HeldWarnings(const HeldWarnings&) = delete;
  HeldWarnings& operator=(const HeldWarnings&) = delete;
  ~HeldWarnings();

  /// The first held back, or the complaint when there was none.
  std::string FirstOr(const std::string& complaint) const;
};

}  // namespace tamber::toolfiles
