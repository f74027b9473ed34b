// Finds, builds and keeps templates.

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/io/resources.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_builder.h"
#include "engine/scene/template_hooks.h"

namespace engine {

namespace {

constexpr std::string_view kExtension = ".yaml";
// The deepest chain of builds within builds; the 49th is taken for a template that contains
// itself.
constexpr int kMaxNesting = 48;

/// A depth-first walk of the templates that one template names: each is read once and built after those it
/// names in turn.
struct Walk {
  // A stack. The flag says that the templates this one uses have already been pushed above it, so
  // it is its own turn when it comes up again.
  std::vector<std::pair<std::string, bool>> toVisit;
  std::set<std::string> seen;
};

struct Library {
  std::map<std::string, Document, std::less<>> sources;
  std::set<std::string> readFiles;
  std::map<std::string, Ref<SceneObject>, std::less<>> built;
  std::map<std::string, Walk, std::less<>> walks;
  int nesting = 0;
};

Library& TheLibrary() {
  static Library& library = *new Library;
  return library;
}

/// With its slash.
std::string FolderOf(std::string_view path) { return std::string(path.substr(0, path.rfind('/') + 1)); }

bool HoldsMany(std::string_view yaml) {
  return yaml.starts_with("templates:") || yaml.find("\ntemplates:") != yaml.npos;
}

enum class Files { Any, OnlyThoseHoldingMany };

void ReadFile(const std::string& path, Files wanted) {
  Library& library = TheLibrary();
  if (library.readFiles.contains(path)) return;
  const std::optional<std::string> yaml = ReadResource(path, kExtension);
  if (!yaml || (wanted == Files::OnlyThoseHoldingMany && !HoldsMany(*yaml))) return;

  Document document = Document::Parse(*yaml, path + std::string(kExtension));
  // Marked only after the parse, so that a broken file throws again at the next look-up instead of
  // seeming empty.
  library.readFiles.insert(path);
  if (const Document* many = document.Find("templates")) {
    // Named after the folder, not the file: `main` in `ui/menus` becomes `ui/main`. A source
    // already under that path stays.
    for (const Document& entry : many->Items()) library.sources.emplace(FolderOf(path) + entry.Key(), entry);
  } else {
    library.sources.emplace(path, std::move(document));
  }
}

const Document* FindSource(const std::string& path) {
  const auto& sources = TheLibrary().sources;
  if (!sources.contains(path)) ReadFile(path, Files::Any);
  if (!sources.contains(path)) {
    const std::string folder = FolderOf(path);
    for (const std::string& file : ListResources(folder, kExtension)) {
      // The listing also covers folders below, whose templates have other paths.
      if (FolderOf(file) == folder) ReadFile(file, Files::OnlyThoseHoldingMany);
    }
  }
  const auto found = sources.find(path);
  return found == sources.end() ? nullptr : &found->second;
}

/// Without parameters the result is kept, and is known early so that templates can refer to each other.
SceneObject* Build(const std::string& path, const Document* parameters) {
  const Document* source = FindSource(path);
  if (!source) return nullptr;

  // Counts down in its destructor, so the depth is right again after a throw too.
  struct Nesting {
    ~Nesting() { --TheLibrary().nesting; }
    int depth = ++TheLibrary().nesting;
  } const nesting;
  if (nesting.depth > kMaxNesting) source->Fail("this template contains itself");

  TemplateBuilder builder(path);
  SceneObject& root = builder.BuildTree(*source, parameters);
  // Must precede Finish, which reads references: one that leads back here with "@" then finds this
  // root instead of building it again. If Finish throws, the builder destroys the root and the
  // entry no longer counts as built.
  if (!parameters) TheLibrary().built[path] = root;
  builder.Finish();
  return &root;
}

SceneObject* FindOrBuild(std::string_view path) {
  const auto found = TheLibrary().built.find(path);
  if (found != TheLibrary().built.end() && found->second) return found->second.Get();
  return Build(std::string(path), nullptr);
}

bool IsBuilt(std::string_view path) {
  const auto found = TheLibrary().built.find(path);
  return found != TheLibrary().built.end() && found->second;
}

/// The templates that a source builds as they are, without parameters: what it extends and what it names
/// with "@". Those extended with parameters are built anew each time, so only what they name is of use.
void CollectUses(const Document& node, std::vector<std::string>& uses, int& nodes) {
  ++nodes;
  // A name with `$` in it is known only once parameters are filled in.
  const auto plain = [](const std::string& text) { return text.find('$') == text.npos; };
  if (node.IsScalar()) {
    if (const std::string& text = node.Text(); text.starts_with('@') && plain(text))
      uses.push_back(text.substr(1));
    return;
  }
  if (node.IsMap()) {
    const Document* base = node.Find("extends");
    if (base && base->IsScalar() && !node.Find("with") && plain(base->Text())) uses.push_back(base->Text());
  }
  for (const Document& item : node.Items()) CollectUses(item, uses, nodes);
}

}  // namespace

// Does a slice of the walk and keeps the rest for the next call. If A uses B, A is expanded, B is
// pushed, expanded and built, and then A comes up again, which ends the walk without building A.
bool BuildSomeTemplatesUsedBy(const std::string& path, int budget) {
  Library& library = TheLibrary();
  const auto [known, isNew] = library.walks.try_emplace(path);
  Walk& walk = known->second;
  if (isNew) walk.toVisit = {{path, false}};
  // Nothing is added per pass: `spent` grows by the nodes CollectUses visits, so entries already
  // built cost nothing.
  for (int spent = 0; spent < budget && !walk.toVisit.empty();) {
    const auto [current, expanded] = walk.toVisit.back();
    if (IsBuilt(current)) {
      walk.toVisit.pop_back();
      continue;
    }
    if (!expanded) {
      // The same template may have been pushed by several users before its turn came.
      if (!walk.seen.insert(current).second) {
        walk.toVisit.pop_back();
        continue;
      }
      walk.toVisit.back().second = true;
      std::vector<std::string> uses;
      try {
        if (const Document* source = FindSource(current)) CollectUses(*source, uses, spent);
      } catch (const ContentError&) {
        walk.toVisit.clear();
        break;
      }
      for (const std::string& use : uses) {
        if (!IsBuilt(use) && !walk.seen.contains(use)) walk.toVisit.emplace_back(use, false);
      }
      continue;
    }
    if (current == path) {
      walk.toVisit.clear();
      break;
    }
    walk.toVisit.pop_back();
    // One that cannot be built is left to the build that needs it, which reports it.
    try {
      FindOrBuild(current);
    } catch (const ContentError&) {
    }
    if (const auto source = library.sources.find(current); source != library.sources.end()) {
      std::vector<std::string> ignored;
      CollectUses(source->second, ignored, spent);
    }
  }
  return !walk.toVisit.empty();
}

SceneObject* CopyOfTemplate(const std::string& path, const Document* parameters) {
  // A tree built with parameters is not kept, so the caller gets it itself; a kept one must be
  // copied.
  if (parameters) return Build(path, parameters);
  const SceneObject* original = FindOrBuild(path);
  return original ? &Lifecycle::Copy(*original) : nullptr;
}

Ref<SceneObject> FindTemplate(std::string_view path) {
  try {
    return FindOrBuild(path);
  } catch (const ContentError& error) {
    ReportFault(fmt::format("template \"{}\": {}", path, error.what()));
    return nullptr;
  }
}

void BuildTemplateAhead(std::string_view path) {
  try {
    FindOrBuild(path);
  } catch (const ContentError&) {
  }
}

// A failed build has already been reported by FindTemplate; the count tells that from a template
// that does not exist, so one problem gives one report.
Ref<SceneObject> LoadTemplate(std::string_view path) {
  const int faultsBefore = FaultCount();
  const Ref<SceneObject> found = FindTemplate(path);
  if (!found && FaultCount() == faultsBefore) ReportFault(fmt::format("there is no template \"{}\"", path));
  return found;
}

Ref<SceneObject> DefineTemplate(std::string_view path, std::string_view yaml) {
  const std::string name(path);
  Library& library = TheLibrary();
  // Replaces an earlier source of that name. The parse runs before the assignment, so text that
  // does not parse leaves the earlier one in place.
  library.sources[name] = Document::Parse(yaml, name);
  try {
    return Build(name, nullptr);
  } catch (const ContentError&) {
    // Forgotten, so that a later look-up finds nothing rather than the same failure as a fault.
    library.sources.erase(name);
    throw;
  }
}

void ForgetTemplates() {
  Library& library = TheLibrary();
  library.sources.clear();
  // Goes together with the sources: a file still marked as read would not be parsed again, and its
  // templates would not be found.
  library.readFiles.clear();
  library.built.clear();
}

std::vector<std::string> ListTemplates(std::string_view folder) {
  for (const std::string& file : ListResources(folder, kExtension)) ReadFile(file, Files::Any);
  // The slash keeps `ui` from matching `uikit/menu`; an empty folder matches every path. The map's
  // order sorts the result.
  const std::string prefix =
      folder.empty() || folder.ends_with('/') ? std::string(folder) : std::string(folder) + "/";
  std::vector<std::string> paths;
  for (const auto& [path, _] : TheLibrary().sources) {
    if (path.starts_with(prefix)) paths.push_back(path);
  }
  return paths;
}

}  // namespace engine
