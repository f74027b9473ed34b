#pragma once

#include <string_view>

#include "bake/job.h"

namespace tamber::bake {

/// The files at any depth under `folder`, sorted, without hidden ones. A missing folder has none.
/// `extension` is like ".yaml"; an empty one accepts every file.
std::vector<Path> FilesUnder(const Path& folder, std::string_view extension = "");

/// `file` as seen from `folder`, without its extension: "pets/owl".
std::string ResourceName(const Path& file, const Path& folder);

std::string ReadBytes(const Path& file);

/// Makes the folders too. A reader sees the old file or the new one, never a part.
void WriteAtomically(const Path& file, std::string_view bytes);

/// A private folder for files in the making, removed with its contents.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  Path operator/(const Path& name) const { return folder / name; }

 private:
  Path folder;
};

}  // namespace tamber::bake
