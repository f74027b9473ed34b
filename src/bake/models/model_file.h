#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/io/document.h"

namespace tamber::bake {

class Value;

/// The source of a shared rig and its clips, "clips/<name>.yaml", over the sets that it extends.
class ClipSetFile {
 public:
  ClipSetFile(const std::filesystem::path& contentRoot, const std::string& name);

  /// Every source that was read.
  const std::vector<std::filesystem::path>& Sources() const { return sources; }
  /// The entries of one top-level map, merged over those of the extended sets.
  engine::Document Section(std::string_view name) const;
  /// A binary glTF with the bones and the animations.
  std::string Bake() const;

 private:
  std::vector<std::filesystem::path> sources;
  std::vector<engine::Document> documents;  ///< The most basic first.
};

struct BakedModel {
  std::string glb;
  std::string portrait;  ///< A PNG, or empty if the model asks for none.
};

/// The source of a family of models with all that it imports. Baking is a pure function of what the
/// constructor read, and may run on several threads. Everything throws engine::ContentError on a bad source.
class ModelFile {
 public:
  ModelFile(const std::filesystem::path& contentRoot, const std::filesystem::path& file);

  /// Every source that was read.
  const std::vector<std::filesystem::path>& Sources() const { return sources; }
  /// The models of the file itself.
  std::vector<std::string> Names() const;
  BakedModel Bake(const std::string& name) const;

 private:
  void Import(const std::filesystem::path& contentRoot, const std::filesystem::path& file);
  void ReadRigs(const std::filesystem::path& contentRoot, const engine::Document& definitions);
  const engine::Document& FindPart(const Value& name) const;

  std::vector<std::filesystem::path> sources;
  std::vector<engine::Document> documents;  ///< Imports first, the file itself last.
  std::map<std::string, ClipSetFile> rigs;
};

}  // namespace tamber::bake
