/*
 * Plans the bake jobs for models and clip sets. Sources are read and checked while planning, and
 * the jobs share the parsed result, so the models of one family do not read it again.
 */
#include "bake/models/models.h"

#include "bake/files.h"
#include "bake/models/model_file.h"

namespace tamber::bake {
namespace {

Outputs BakeModel(const ModelFile& family, const Path& folder, const std::string& name) {
  BakedModel baked = family.Bake(name);
  // A file directly in the models folder has the folder ".", and normalising turns "./fox" into
  // "fox".
  const std::string path = (folder / name).lexically_normal().string();
  Outputs outputs{{"models/" + path + ".glb", std::move(baked.glb)}};
  if (!baked.portrait.empty()) outputs["portraits/" + path + ".png"] = std::move(baked.portrait);
  return outputs;
}

// Each job's copy of the shared pointer keeps the family alive until the last job is gone.
void PlanFamily(const Path& source, const Path& file, std::vector<Job>& jobs) {
  const auto family = std::make_shared<const ModelFile>(source, file);
  const Path folder = file.parent_path().lexically_relative(source / "models");
  for (const std::string& name : family->Names()) {
    jobs.push_back({ResourceName(file, source) + ":" + name, family->Sources(),
                    [=] { return BakeModel(*family, folder, name); }});
  }
}

void PlanClipSet(const Path& source, const Path& file, std::vector<Job>& jobs) {
  const std::string name = ResourceName(file, source / "clips");
  const auto set = std::make_shared<const ClipSetFile>(source, name);
  jobs.push_back({"clips/" + name, set->Sources(), [=] {
                    return Outputs{{"clips/" + name + ".glb", set->Bake()}};
                  }});
}

}  // namespace

std::vector<Job> PlanModels(const Path& source) {
  std::vector<Job> jobs;
  for (const auto& [folder, plan] : {std::pair{"models", &PlanFamily}, {"clips", &PlanClipSet}}) {
    for (const Path& file : FilesUnder(source / folder, ".yaml")) {
      // The error is stored in a job that throws it when run, so a bad source fails there and not
      // during planning.
      try {
        plan(source, file, jobs);
      } catch (const engine::ContentError& error) {
        // One unreadable file must not stop the others.
        jobs.push_back({ResourceName(file, source), {file}, [error]() -> Outputs { throw error; }});
      }
    }
  }
  return jobs;
}

}  // namespace tamber::bake
