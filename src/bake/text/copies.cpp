/*
 * Plans a job for each file that goes into the output byte for byte. Clashes between resource
 * paths are found while planning, before a job runs. The fonts come from fixed system paths and
 * skip that check. A job parses YAML and XML just to raise their errors, then hands on the bytes
 * as read.
 */
#include "bake/text/copies.h"

#include <fmt/core.h>

#include <cctype>

#include "bake/files.h"
#include "bake/xml_file.h"
#include "engine/io/document.h"

namespace tamber::bake {
namespace {

struct Route {
  const char* from;
  const char* to;
};

// Four of the folders share the root of the output, so files from different folders can clash
// there.
constexpr Route kFolders[] = {{"templates", ""}, {"panels", ""},       {"roads", ""},
                              {"resources", ""}, {"scenes", "scenes"}, {"data", "data"}};

constexpr Route kFonts[] = {
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts/body.ttc"},
    {"/usr/share/fonts/truetype/smiley-sans/SmileySans-Oblique.ttf", "fonts/title.ttf"}};

Outputs CheckAndCopy(const Path& file, const std::string& target) {
  std::string bytes = ReadBytes(file);
  if (file.extension() == ".yaml") engine::Document::Parse(bytes, file);
  // An empty file is let through, because pugixml reports a document without a root element as an
  // error. The object is dropped at once; its constructor does the check.
  if (file.extension() == ".xml" && !bytes.empty()) XmlFile{file};
  return {{target, std::move(bytes)}};
}

/// The game ignores case and extension when it looks for a resource.
std::string ResourceKey(Path target) {
  std::string key = target.replace_extension();
  // "Images/A.png" and "images/a.jpg" both give "images/a". The cast matters because tolower is
  // undefined for negative values, which bytes beyond ASCII may have as char.
  for (char& letter : key) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return key;
}

}  // namespace

std::vector<Job> PlanCopies(const Path& source) {
  std::vector<Job> jobs;
  const auto add = [&](const std::string& name, const Path& file, const std::string& target) {
    // Captures copies, since the job runs after PlanCopies has returned.
    jobs.push_back({name, {file}, [=] { return CheckAndCopy(file, target); }});
  };

  std::map<std::string, Path> fileOfResource;
  for (const auto& [from, to] : kFolders) {
    for (const Path& file : FilesUnder(source / from)) {
      const Path target = to / file.lexically_relative(source / from);
      // On a clash emplace keeps the earlier entry, so the message can name both files.
      const auto [first, isNew] = fileOfResource.emplace(ResourceKey(target), file);
      if (!isNew) {
        throw engine::ContentError(fmt::format("{}: the resource \"{}\" is also made from {}", file.string(),
                                               first->first, first->second.string()));
      }
      add(file.lexically_relative(source), file, target);
    }
  }
  for (const auto& [from, to] : kFonts) add(to, from, to);
  return jobs;
}

}  // namespace tamber::bake
