#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/bake.h"
#include "bake/files.h"

namespace tamber::bake {

/// A content folder, an output folder and a cache of the test's own.
class BakeFixture : public testing::Test {
 protected:
  void Author(const Path& file, std::string_view text) { WriteAtomically(settings.source / file, text); }
  std::string Baked(const Path& file) const { return ReadBytes(settings.output / file); }
  bool IsBaked(const Path& file) const { return exists(settings.output / file); }

  /// What the real bakers say about a content folder that holds only these files.
  std::vector<std::string> ErrorsFor(const std::map<Path, std::string>& files) {
    remove_all(settings.source);
    for (const auto& [file, text] : files) Author(file, text);
    return Bake(AllBakers(), settings).errors;
  }

  ScratchFolder scratch;
  Settings settings{scratch / "content", scratch / "out", scratch / "cache", 2};
};

}  // namespace tamber::bake
