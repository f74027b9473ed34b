/*
 * Reads the YAML sources of models and clip sets and bakes them into glTF bytes. The constructors
 * do all the reading, following imports, extended sets and rigs, and the bakes only combine the
 * stored documents. Documents and lineages both run from the most basic to the most specific, so
 * merging forwards or searching backwards lets the more specific entry win.
 */
#include "bake/models/model_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

#include "bake/models/design_reader.h"
#include "bake/models/glb_writer.h"
#include "bake/models/portrait.h"

namespace tamber::bake {
namespace {

using engine::Document;
namespace fs = std::filesystem;

constexpr int kDefaultTriangles = 1000;
constexpr int kMaxTriangles = 100'000;

/// The source in `folder` that a field names.
fs::path NamedSource(const fs::path& folder, const Document& field) {
  // Normalising comes before the check, so "a/../b" is accepted as "b.yaml" while "a/../../b"
  // still starts with ".." and is refused. It also gives each file one spelling, which the
  // searches for repeated sources compare.
  const fs::path name = fs::path(field.Text() + ".yaml").lexically_normal();
  if (name.is_absolute() || *name.begin() == ".." || !fs::is_regular_file(folder / name)) {
    field.Fail(fmt::format("there is no \"{}\" in {}", name.string(), folder.filename().string()));
  }
  return folder / name;
}

// Entries of later definitions win over those of earlier ones. The result stays null if no
// definition has the section.
Document Merged(const Lineage& lineage, std::string_view section) {
  Document merged;
  for (const Document* definition : lineage) {
    if (const Document* entries = definition->Find(section)) merged = merged.Merge(*entries);
  }
  return merged;
}

// Takes the whole field from the most specific definition that has it, without merging, or null if
// none does.
const Document* Latest(const Lineage& lineage, std::string_view field) {
  for (const Document* definition : lineage | std::views::reverse) {
    if (const Document* found = definition->Find(field)) return found;
  }
  return nullptr;
}

// The lineage points into `documents`, which must not change while it is in use.
Lineage LineageOf(const std::vector<Document>& documents) {
  Lineage lineage;
  for (const Document& document : documents) lineage.push_back(&document);
  return lineage;
}

}  // namespace

ClipSetFile::ClipSetFile(const fs::path& contentRoot, const std::string& name) {
  // The loop ends at a set that extends nothing or with an error. Each base goes to the front, so
  // `documents[0]` is the set just read.
  for (fs::path file = contentRoot / "clips" / (name + ".yaml");;) {
    sources.push_back(file);
    documents.insert(documents.begin(), Document::Read(file.string()));
    documents[0].AllowOnly({"extends", "vars", "always", "bones", "poses", "clips"});
    const Document* base = documents[0].Find("extends");
    if (!base) return;
    file = NamedSource(contentRoot / "clips", *base);
    // If a extends b and b extends a, the second visit to a is caught here before it is read
    // again.
    if (std::ranges::count(sources, file)) base->Fail("extends itself");
  }
}

Document ClipSetFile::Section(std::string_view name) const { return Merged(LineageOf(documents), name); }

std::string ClipSetFile::Bake() const {
  const Document variables = Section("vars");
  Scope scope;
  scope.Define(&variables);
  Skeleton skeleton;
  if (const Document bones = Section("bones"); !bones.IsNull()) skeleton.AddBones(bones, scope, 1);
  const ClipSources clips{Section("clips"), Section("poses"), Section("always")};
  // Without mesh parts and at scale 1, this holds the bones and the animations alone.
  return WriteGlb(skeleton, {}, Animate(clips, skeleton, scope, 1), "");
}

ModelFile::ModelFile(const fs::path& contentRoot, const fs::path& file) { Import(contentRoot, file); }

void ModelFile::Import(const fs::path& contentRoot, const fs::path& file) {
  // The path is recorded before its imports are followed, so circular imports end here and a file
  // imported twice is read once.
  if (std::ranges::count(sources, file)) return;
  sources.push_back(file);
  Document document = Document::Read(file.string());
  document.AllowOnly({"import", "vars", "parts", "models"});
  if (const Document* imports = document.Find("import")) {
    for (const Document& name : imports->IsScalar() ? std::vector{*imports} : imports->Items()) {
      Import(contentRoot, NamedSource(contentRoot / "models", name));
    }
  }
  for (const char* section : {"parts", "models"}) {
    if (const Document* definitions = document.Find(section)) ReadRigs(contentRoot, *definitions);
  }
  // Stored after its imports, so that its own definitions win. If a file imports a and b, which
  // both import c, the order is c, a, b, and the file last.
  documents.push_back(std::move(document));
}

void ModelFile::ReadRigs(const fs::path& contentRoot, const Document& definitions) {
  if (definitions.IsList()) definitions.Fail("expected a map");
  for (const Document& definition : definitions.Items()) {
    const Document* rig = definition.Find("rig");
    if (!rig || rigs.contains(rig->Text())) continue;
    // Called only for its check: a missing rig is reported at the field that names it.
    NamedSource(contentRoot / "clips", *rig);
    // A map entry keeps its address, so the reference stays valid as more rigs are added. The
    // set's sources then count as sources of this family too.
    const ClipSetFile& set = rigs.try_emplace(rig->Text(), contentRoot, rig->Text()).first->second;
    sources.insert(sources.end(), set.Sources().begin(), set.Sources().end());
  }
}

std::vector<std::string> ModelFile::Names() const {
  std::vector<std::string> names;
  // Only the file's own models are listed. Imported ones serve as material and are not baked from
  // here.
  const Document* models = documents.back().Find("models");
  if (!models) return names;
  for (const Document& model : models->Items()) {
    if (model.Key().empty() || model.Key().find('/') != std::string::npos)
      model.Fail("is no name for a file");
    names.push_back(model.Key());
  }
  return names;
}

// Later documents are searched first, so the file's own definition hides an imported one of the
// same name. Within a document, parts come before models.
const Document& ModelFile::FindPart(const Value& name) const {
  for (const Document& document : documents | std::views::reverse) {
    for (const char* section : {"parts", "models"}) {
      const Document* definitions = document.Find(section);
      if (const Document* found = definitions ? definitions->Find(name.Name()) : nullptr) return *found;
    }
  }
  name.Fail(fmt::format("there is no part or model \"{}\"", name.Name()));
}

BakedModel ModelFile::Bake(const std::string& name) const {
  const PartFinder findPart = [this](const Value& part) -> const Document& { return FindPart(part); };
  const Document& model = documents.back()["models"][name];
  const Lineage lineage = TraceLineage(model, findPart);
  const Document* rigName = Latest(lineage, "rig");
  // `ReadRigs` has to have loaded the rig already, since nothing is read while baking.
  const ClipSetFile* rig = rigName ? &rigs.at(rigName->Text()) : nullptr;
  const auto ofRig = [&](std::string_view section) { return rig ? rig->Section(section) : Document(); };

  // The rig's variables are the weakest, then those of the documents, then those of the lineage: a
  // variable set to 1, 2 and 3 in these places reads as 3.
  const Document variables =
      ofRig("vars").Merge(Merged(LineageOf(documents), "vars")).Merge(Merged(lineage, "vars"));
  // The seed is a plain number because the scope that could evaluate an expression is created from
  // it.
  const Document* seed = Latest(lineage, "seed");
  const Scope outermost;
  Scope scope(outermost, seed ? seed->Int() : 0);
  scope.Define(&variables);
  const auto setting = [&](std::string_view field) {
    const Document* found = Latest(lineage, field);
    return found ? std::optional(Value(*found, scope)) : std::nullopt;
  };
  const float scale = setting("scale") ? setting("scale")->Positive() : 1;

  // A negative "ao" becomes 0, which switches the occlusion probes off altogether.
  Design design{
      .triangleBudget = setting("tris") ? setting("tris")->Count(1, kMaxTriangles) : kDefaultTriangles,
      .occlusion = setting("ao") ? std::max(setting("ao")->Number(), 0.0f) : 1,
      .source = &model};
  // The bones must exist before shapes, clips and skin weights can refer to them.
  design.skeleton.AddBones(ofRig("bones").Merge(Merged(lineage, "bones")), scope, scale);
  ReadShapes(lineage, scope, scale, findPart, design);
  // The rig's poses can be used here, but its clips are left out, because the file names the
  // shared clip set by its path instead.
  const std::vector<Clip> clips =
      Animate({Merged(lineage, "clips"), ofRig("poses").Merge(Merged(lineage, "poses"))}, design.skeleton,
              scope, scale);
  const std::vector<MeshPart> parts = BuildMesh(design);
  const Document* portrait = Latest(lineage, "portrait");
  return {WriteGlb(design.skeleton, parts, clips, rig ? "clips/" + rigName->Text() : ""),
          portrait ? DrawPortrait(design.skeleton, parts, *portrait, scope).ToPng() : ""};
}

}  // namespace tamber::bake
