#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace engine {

class Document;

/// First: before the node's pose, components and children. Last: once its whole file is built, fields and
/// all.
enum class TemplateStage { First, Last };

/// Lets another module give templates a lower-case key of its own, as rendering does with `model`. `apply`
/// gets the dormant object and throws ContentError to refuse. Call it from a static initialiser.
bool RegisterTemplateKey(std::string_view key, void (*apply)(SceneObject& object, const Document& value),
                         TemplateStage stage = TemplateStage::First);

/// Throws ContentError that names the template's file, and the line that gives the component when the file
/// itself does.
using TemplateFail = std::function<void(const Component& component, std::string_view problem)>;

/// Lets another module complete every template once its whole file is built, and refuse one through `fail`.
/// From a static initialiser.
bool RegisterTemplateFinisher(void (*finish)(SceneObject& root, const TemplateFail& fail));

/// The paths of the templates in a folder and below it, sorted. Throws ContentError.
std::vector<std::string> ListTemplates(std::string_view folder);

/// A root that never comes alive: a place to assemble a tree, or to keep one for Instantiate to copy.
Ref<SceneObject> CreateDormantObject(std::string name);

}  // namespace engine
