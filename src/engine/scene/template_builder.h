#pragma once

// Private to engine/scene.

#include "engine/io/document.h"
#include "engine/math/random.h"
#include "engine/scene/component.h"

namespace engine {

/// A fresh dormant copy of a template, built anew when there are `parameters`. Null when the path names none.
SceneObject* CopyOfTemplate(const std::string& path, const Document* parameters);
/// Builds some of the templates that `path` names, deepest first, about `budget` source nodes' worth, and
/// says whether any are left: the template itself then takes a step that finds most of itself built. What
/// goes wrong here is left for that build to report.
bool BuildSomeTemplatesUsedBy(const std::string& path, int budget);

/// Turns one template's YAML into a dormant tree. Fields are read only once the whole tree stands, so that a
/// reference can name any part of it. Throws ContentError, and then destroys what it had built.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(std::string_view path);
  ~TemplateBuilder();

  SceneObject& BuildTree(const Document& source, const Document* parameters);
  void Finish();

 private:
  SceneObject& BuildNode(const Document& node, SceneObject* parent);
  void Apply(const Document& node, SceneObject& object);
  void ApplyKey(const Document& entry, SceneObject& object);
  void AddComponent(const Document& entry, SceneObject& object);
  void AddChildren(const Document& node, SceneObject& parent);
  void Repeat(const Document& node, const Document& settings, SceneObject& parent);
  void Scatter(const Document& node, const Document& settings, SceneObject& parent);

  std::string fileName;
  uint64_t nextSeed = 0;
  Ref<SceneObject> unfinished;
  /// Where a complaint about an inherited component points.
  Document rootSource;
  std::vector<std::pair<Ref<Component>, Document>> unreadFields;
  std::vector<std::pair<Ref<SceneObject>, Document>> lastKeys;
};

}  // namespace engine
