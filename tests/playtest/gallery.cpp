/*
 * Draws the baked models into numbered pages of pictures: contact sheets from the front, sheets of
 * three further views, and film strips of their animation clips. PlayGallery sets up a camera in
 * which a world unit is a screen unit, then passes the model paths through three Sheets in turn.
 * Add places a model in the next cell and saves a full page by itself; the last, partly filled
 * page is saved only by a call to Finish.
 */
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/animation/clip_player.h"
#include "engine/core/environment.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/ui/immediate.h"
#include "playtest/playtest.h"

namespace tamber {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr int kModelColumns = 4;
// Also the number of columns of the strip sheets, so each clip fills exactly one row.
constexpr int kStripFrames = 6;

/// Turns about y that show a model, a front facing -z. The contact sheets show the front three-quarter; the
/// view sheets show the side and, as the chase camera sees a runner, the back three-quarter and the back.
constexpr float kFront = 140;
constexpr std::array<float, 3> kViews = {270, 320, 0};

/// Writes the captions of a page.
class Captions : public engine::Component {
 public:
  // Immediate labels are not kept, so the captions are drawn again on each step.
  void Step() override {
    for (const auto& [area, text] : lines) engine::ImmediateLabel(area, text, engine::Color::kWhite, 16);
  }

  std::vector<std::pair<engine::Rect, std::string>> lines;
};

/// The meshes of a model at rest, if it has any.
std::optional<engine::Bounds> RestBounds(const SceneObject& object) {
  // Stays empty when there is no mesh renderer. The first box seeds the result, so the world's
  // origin isn't drawn into it.
  std::optional<engine::Bounds> all;
  for (const Ref<engine::MeshRenderer>& renderer : object.FindAllInChildren<engine::MeshRenderer>()) {
    const engine::Bounds own = renderer->mesh->GetBounds().Transformed(renderer->Object().WorldMatrix());
    if (!all) all = own;
    all->Include(own);
  }
  return all;
}

/// Lays models out in square cells, one world unit to a screen unit, and saves each page as it fills.
class Sheets {
 public:
  /// `fill` is the share of its cell that a model takes at rest.
  Sheets(Playtest& test, std::string name, int columns, float fill)
      : test(test), name(std::move(name)), columns(columns), fill(fill), cell(screen.x / columns) {}

  Ref<SceneObject> Add(const std::string& path, const std::string& caption, float yaw = kFront) {
    // On a screen of 720 by 1280 with four columns a cell is 180 wide, seven rows fit, and the
    // 29th model starts a new page.
    if (used == columns * static_cast<int>(screen.y / cell)) Finish();
    if (!page) page = SceneObject::Create("Page");
    // Cells fill from left to right and then downwards: with four columns, the model added after
    // five others goes to column 1 of row 1, both counted from zero.
    const Vector2 corner = Vector2(used % columns, used / columns) * cell;
    ++used;
    page->FindOrAdd<Captions>()->lines.push_back({{corner.x + 4, corner.y, screen.x, 20}, caption});

    // Two nodes share the work: the object is only shifted to bring its centre to the stand's
    // origin, and the stand carries scale, turn and place. The model therefore turns about its own
    // centre.
    const Ref<SceneObject> stand = SceneObject::Create("Stand", page);
    const Ref<SceneObject> object = SceneObject::Create(path, stand);
    engine::Model::Load(path).AddTo(*object);
    // Measured before the stand is moved, scaled or turned, so that the centre in world space also
    // serves as the local offset. A model without meshes keeps its own size.
    if (const std::optional<engine::Bounds> bounds = RestBounds(*object)) {
      const Vector3 size = bounds->size;
      object->SetLocalPosition(-bounds->center);
      // The longest side decides the scale: in a cell of 180 with a fill of 0.75, a side of 2
      // units gives 180 x 0.75 / 2 = 67.5.
      stand->SetLocalScale(Vector3::kOne * (cell * fill / std::max({size.x, size.y, size.z})));
    }
    stand->SetLocalRotation(engine::Quaternion::Euler({-12, 0, 0}) * engine::Quaternion::Euler({0, yaw, 0}));
    // Turns a corner counted from the top left into a place counted from the middle with y
    // upwards. On a width of 720 the first cell of 180 lies at (180 - 720) / 2 = -270. The 8 units
    // down leave room for the caption.
    stand->SetLocalPosition({corner.x + (cell - screen.x) / 2, (screen.y - cell) / 2 - corner.y - 8, 600});
    return object;
  }

  // Does nothing without a page, so it may follow a page that Add has just saved. The step lets
  // the new models be drawn before the picture is taken.
  void Finish() {
    if (!page) return;
    test.Step();
    test.Shot(fmt::format("{}_{:02}", name, ++pages));
    // Removed at once, so that these models can't show in the next page's picture. Add relies on
    // the reference being empty afterwards to begin a new page.
    page->DestroyNow();
    used = 0;
  }

 private:
  Playtest& test;
  // Has to be declared before the cell size, which is computed from it: members are initialised in
  // the order of their declaration.
  const Vector2 screen = engine::Env().screenSize;
  std::string name;
  int columns;
  float fill;
  float cell;
  Ref<SceneObject> page;
  int used = 0;
  int pages = 0;
};

// Looks through the object and its descendants. One sum is enough for three coordinates, since an
// infinite or undefined one can't be added back to a finite number.
bool IsFinite(const SceneObject& object) {
  const Vector3 position = object.Position();
  return std::isfinite(position.x + position.y + position.z) &&
         std::ranges::all_of(object.ChildList(), [](const SceneObject* child) { return IsFinite(*child); });
}

void AddFilmStrip(Playtest& test, Sheets& strips, const std::string& path, const engine::Clip& clip) {
  const std::string caption = fmt::format("{}  {}  {:.2f} s", path, clip.name, clip.length);
  test.Require(clip.length > 0, caption + " has a length");
  for (int frame = 0; frame < kStripFrames; ++frame) {
    const Ref<SceneObject> object = strips.Add(path, frame == 0 ? caption : "");
    // The divisor is just over 5, so the last frame falls short of the clip's end, where a looping
    // clip could show its start again. A clip of 2 seconds is sampled last at 2 x 5 / 5.01 =
    // 1.996.
    object->Find<engine::ClipPlayer>()->Sample(clip.name, clip.length * frame / (kStripFrames - 0.99f));
    test.Require(IsFinite(*object), caption + " keeps every bone in the world");
  }
}

void PlayGallery(Playtest& test) {
  const Ref<engine::Camera> camera = SceneObject::Create("Camera")->Add<engine::Camera>();
  camera->orthographic = true;
  // Half the screen's height makes a world unit one screen unit, which the placing in Sheets
  // depends on.
  camera->orthographicSize = engine::Env().screenSize.y / 2;
  camera->backdrop = engine::Backdrop::Color;
  camera->backgroundColor = engine::Color::Hex(0x9cc4e4);
  camera->daylight = engine::Daylight();

  std::vector<std::string> paths = engine::ListResources("models", ".glb");
  test.Require(!paths.empty(), "there are baked models");
  if (const std::string& only = test.options.only; !only.empty()) {
    std::erase_if(paths, [&](const std::string& path) { return path.find(only) == std::string::npos; });
  }
  Sheets sheets(test, "models", kModelColumns, 0.75f);
  for (const std::string& path : paths) sheets.Add(path, path.substr(path.rfind('/') + 1));
  sheets.Finish();

  // Six columns hold the three views of two models side by side.
  Sheets views(test, "views", static_cast<int>(kViews.size()) * 2, 0.75f);
  for (const std::string& path : paths) {
    for (const float yaw : kViews)
      views.Add(path, yaw == kViews[0] ? path.substr(path.rfind('/') + 1) : "", yaw);
  }
  views.Finish();

  // A shared clip is shown once, on the first model that plays it.
  std::set<const engine::Clip*> shown;
  Sheets strips(test, "clips", kStripFrames, 0.7f);
  for (const std::string& path : paths) {
    for (const auto& clip : engine::Model::Load(path).clips->clips) {
      if (shown.insert(clip.get()).second) AddFilmStrip(test, strips, path, *clip);
    }
  }
  strips.Finish();

  test.Report("models", static_cast<int>(paths.size()));
  test.Report("clips", static_cast<int>(shown.size()));
}

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"gallery", "draws contact sheets of every model and film strips of every clip", PlayGallery});

}  // namespace
}  // namespace tamber
