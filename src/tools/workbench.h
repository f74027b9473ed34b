#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene_object.h"

namespace tamber {

class SegmentGeneratorEditorBehavior;

/// What stands in for a scene editor: the engine's edit mode, with pieces opened in it. Everything here
/// throws std::runtime_error with one line for the user.
namespace workbench {

/// Switches play off, and adds what pieces need around them: the track materials and the spawn pool.
void Open();
/// A ground piece with its authoring tree, from a file of level data or the name of a shipped one.
engine::Ref<SegmentGeneratorEditorBehavior> OpenSegment(const std::string& piece);
engine::Ref<engine::SceneObject> OpenTemplate(const std::string& path);
/// The level data as it is after the edits so far.
std::string SaveSegment(SegmentGeneratorEditorBehavior& editor);

/// One line for each object, with its position.
std::string Outline(const engine::SceneObject& root);
/// Saves a picture of an area from above and behind, with the drawing aids of everything below `root`.
void Photograph(engine::SceneObject& root, const std::vector<engine::Vector3>& toShow,
                const std::string& filePath);

}  // namespace workbench
}  // namespace tamber
