/*
 * Opens level pieces and templates as live scene objects, and turns them back into level data, a
 * text outline or a PNG. Open prepares the surroundings and hooks the edit event, OpenSegment
 * decodes a piece into an editor object, and SaveSegment encodes that object's present state
 * again. Photograph builds its own display and camera, lets Frame fit the view to the given
 * points, and then captures one frame with the aids drawn over it.
 */
#include "tools/workbench.h"

#include <fmt/core.h>

#include <filesystem>

#include "engine/core/environment.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "tools/authoring/track_previews.h"
#include "tools/tool_files.h"

namespace tamber::workbench {

using engine::Ref;
using engine::SceneObject;

namespace {

constexpr engine::Vector2 kPictureSize{1280, 960};

// Goes depth first, so each child follows its parent, indented by two more spaces for each level.
// Positions are relative to the parent.
void AppendOutline(const SceneObject& object, int depth, std::string& text) {
  const Vector3 at = object.LocalPosition();
  text += fmt::format("{:{}}{} ({:g}, {:g}, {:g})\n", "", 2 * depth, object.name, at.x, at.y, at.z);
  for (const SceneObject* child : object.ChildList()) AppendOutline(*child, depth + 1, text);
}

/// Looks along the road and a little across it, from as near as shows every point.
void Frame(engine::Camera& camera, const std::vector<Vector3>& points) {
  SceneObject& eye = camera.Object();
  eye.SetEuler({50, -55, 0});
  // The rotation has to be set by now, because the bounds are measured along the camera's own
  // axes. They start as the first point, not at the origin, which would widen the view for a
  // distant area. An empty list makes at() throw.
  engine::Bounds seen{eye.DirectionToLocal(points.at(0))};
  for (const Vector3 point : points) seen.Include(eye.DirectionToLocal(point));
  constexpr float kMargin = 40;
  camera.orthographic = true;
  // The size is half the picture's height, so the half width is first converted by the aspect. At
  // 1280 by 960, extents of 400 across and 200 up give max(200, 300) + 40 = 340.
  camera.orthographicSize = std::max(seen.Extents().y, seen.Extents().x / camera.Aspect()) + kMargin;
  camera.farClip = seen.size.z + 20 * kMargin;
  // The camera stands 400 units in front of the nearest point. The far clip, at the depth plus
  // 800, then leaves another 400 behind the farthest one.
  eye.SetPosition(eye.DirectionToWorld(seen.center.WithZ(seen.Min().z - 10 * kMargin)));
}

}  // namespace

void Open() {
  engine::Env().playing = false;
  // Each edit is encoded at once, so encodedData keeps up with the object's fields.
  DataSerializableBehavior::editorEvent = [](DataSerializableBehavior& changed) {
    changed.encodedData = changed.SaveEncodedData();
  };
  OpenTemplate("track/materials");
  OpenTemplate("managers/spawn_pool");
}

Ref<SegmentGeneratorEditorBehavior> OpenSegment(const std::string& piece) {
  // A file on disk wins over a shipped piece of the same name.
  const std::optional<std::string> bytes = engine::FileExists(piece)
                                               ? toolfiles::ReadInput(piece, toolfiles::kLevelDataCap)
                                               : engine::ReadResource("Segments/" + piece);
  if (!bytes) throw std::runtime_error(piece + ": there is no such file or ground piece");

  const auto editor =
      SceneObject::Create(std::filesystem::path(piece).stem())->Add<SegmentGeneratorEditorBehavior>();
  editor->encodedData = engine::EncodeBase64(*bytes);
  try {
    editor->UpdateData();
  } catch (const std::exception& error) {
    // Removes the half-built object, so that a damaged piece leaves nothing in the scene.
    editor->Object().DestroyNow();
    throw std::runtime_error(fmt::format("{}: damaged level data: {}", piece, error.what()));
  }
  if (!editor->segmentGenerator) throw std::runtime_error(piece + ": it holds no segment");
  editor->CreateProxyObjects();
  return editor;
}

Ref<SceneObject> OpenTemplate(const std::string& path) {
  const Ref<SceneObject> original = engine::FindTemplate(path);
  if (!original) throw std::runtime_error(path + ": there is no such template");
  const Ref<SceneObject> copy = engine::Instantiate(original);
  copy->name = original->name;
  return copy;
}

std::string SaveSegment(SegmentGeneratorEditorBehavior& editor) {
  // value() throws if the text is not valid base64.
  return engine::DecodeBase64(editor.SaveEncodedData()).value();
}

std::string Outline(const SceneObject& root) {
  std::string text;
  AppendOutline(root, 0, text);
  return text;
}

void Photograph(SceneObject& root, const std::vector<Vector3>& toShow, const std::string& filePath) {
  // Set to the display's size before Frame asks the camera for its aspect.
  engine::Env().screenSize = kPictureSize;
  engine::Display display({.width = int(kPictureSize.x), .height = int(kPictureSize.y), .offscreen = true});
  engine::Camera& camera = *SceneObject::Create("Camera")->Add<engine::Camera>();
  camera.backdrop = engine::Backdrop::Color;
  camera.backgroundColor = engine::Color::Hex(0x39404d);
  Frame(camera, toShow);

  engine::StepFrame();
  for (const auto& drawer : root.FindAllInChildren<engine::AidDrawer>()) drawer->DrawAids();
  // One drawer at most counts as selected: the one that Find gives for the root.
  if (const auto selected = root.Find<engine::AidDrawer>()) selected->DrawSelectedAids();
  toolfiles::Write(filePath, display.Capture()->EncodePng());
}

}  // namespace tamber::workbench
