#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tamber::bake {

using Path = std::filesystem::path;

/// Baked files: the path under the output folder, with extension, and the bytes.
using Outputs = std::map<std::string, std::string>;

/// One unit of baking. It runs again only when its name, inputs, recipe or baker's code differ.
struct Job {
  std::string name;          ///< Unique within its baker and the same in every checkout.
  std::vector<Path> inputs;  ///< Every file whose bytes decide the result.
  /// Runs on any thread, beside other jobs. It writes nothing itself and throws engine::ContentError.
  std::function<Outputs()> run;
  std::string recipe;  ///< What else decides the result, such as one entry of a file shared by many jobs.
};

/// Bakes one kind of content.
struct Baker {
  std::string folder;  ///< Where its code lives under src/bake.
  /// Lists the jobs for a content folder. It runs on every build, so it should do little but list files.
  std::function<std::vector<Job>(const Path& source)> plan;
  bool cached = true;   ///< False where baking costs less than keeping the result.
  std::string version;  ///< The hash of `folder`, which the program fills in.
};

/// Every baker that tamber-bake runs, those with the longest jobs first.
std::vector<Baker> AllBakers();

}  // namespace tamber::bake
