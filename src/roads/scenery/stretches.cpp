// The template key `stretches`: an older piece as a list of ready-made lengths of road. Pieces share the
// stretches' meshes, which keeps a theme small; only a bend has copies of its own.

#include "roads/scenery/stretches.h"

#include <fmt/core.h>

#include <deque>

#include "engine/io/document.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_hooks.h"
#include "obstacles/layout/lanes.h"
#include "roads/chain/map_node.h"

namespace tamber {

using namespace engine;

namespace {

/// Before a stretch's name, it lays the stretch from its far end.
constexpr char kReversed = '~';
/// An edge that is no longer follows a bend closely enough.
constexpr float kLongestEdge = 32;

/// Carries straight scenery along a piece's path. It shears instead of turning, so that nothing folds over
/// however far from the road it stands, and trees stay upright on a hill.
class Bender {
 public:
  Bender(SceneObject& piece, float length) : piece(piece), road(piece), length(length) {}

  /// An object that holds no static mesh moves along whole; one that does has its children bent first,
  /// and then its own mesh. Each step reads only its own object and the piece, so the steps may be spread.
  struct Step {
    Ref<SceneObject> object;
    bool moves = false;
  };

  static void ListSteps(SceneObject& object, std::vector<Step>& steps) {
    if (!std::ranges::any_of(object.FindAllInChildren<MeshRenderer>(), &MeshRenderer::isStatic)) {
      steps.push_back({object, true});
      return;
    }
    for (const Ref<SceneObject>& child : object.Children()) ListSteps(*child, steps);
    if (object.Find<MeshRenderer>()) steps.push_back({object, false});
  }

  void Take(const Step& step) const {
    SceneObject& object = *step.object;
    if (step.moves) return object.MoveInWorld(ShiftAt(piece.PointToLocal(object.ExactPosition()).z));
    const Ref<MeshRenderer> renderer = object.Find<MeshRenderer>();
    renderer->mesh = Bent(*renderer->mesh, object);
  }

 private:
  Vector3 ShiftAt(float z) const {
    const Vector3 straight{0, 0, Clamp(z, 0.f, length)};
    return road.Point(straight) - straight;
  }

  std::shared_ptr<Mesh> Bent(const Mesh& packedOrNot, const SceneObject& holder) const {
    // A stretch's scenery is merged, and so packed.
    const Mesh straight = packedOrNot.Unpacked();
    const auto mesh = std::make_shared<Mesh>();
    mesh->positions = straight.positions;
    mesh->normals = straight.normals;
    mesh->uvs = straight.uvs;
    mesh->colors = straight.colors;
    const auto& corners = straight.triangles;
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
      AddSliced(*mesh, corners[i], corners[i + 1], corners[i + 2]);
    for (Vector3& position : mesh->positions) {
      position += holder.DirectionToLocal(ShiftAt(piece.PointToLocal(holder.PointToWorld(position)).z));
    }
    mesh->Changed();
    mesh->Pack();
    return mesh;
  }

  /// Whether an edge is halved depends on that edge alone, so neighbours agree and no cracks open.
  static void AddSliced(Mesh& mesh, int a, int b, int c) {
    const auto span = [&](int from, int to) {
      return std::abs(mesh.positions[from].z - mesh.positions[to].z);
    };
    if (span(a, b) < std::max(span(b, c), span(c, a))) return AddSliced(mesh, b, c, a);
    if (span(a, b) <= kLongestEdge) {
      mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
      return;
    }
    const int middle = mesh.VertexCount();
    mesh.positions.push_back((mesh.positions[a] + mesh.positions[b]) / 2);
    mesh.normals.push_back((mesh.normals[a] + mesh.normals[b]).Normalized());
    if (!mesh.uvs.empty()) mesh.uvs.push_back((mesh.uvs[a] + mesh.uvs[b]) / 2);
    mesh.colors.push_back(Color32::From(Lerp(mesh.colors[a].ToColor(), mesh.colors[b].ToColor(), 0.5f)));
    AddSliced(mesh, a, middle, c);
    AddSliced(mesh, middle, b, c);
  }

  SceneObject& piece;
  RoadFrame road;
  float length;
};

/// A bend whose scenery is still straight in part.
struct LeftBend {
  Ref<SceneObject> piece;
  Bender bender;
  std::vector<Bender::Step> steps;
  size_t next = 0;
};

struct Bends {
  int deferring = 0;
  std::deque<LeftBend> left;
};

Bends& TheBends() {
  static Bends& bends = *new Bends;
  return bends;
}

void LeaveOrBend(SceneObject& piece, float length, SceneObject& holder) {
  LeftBend bend{piece, Bender(piece, length), {}};
  Bender::ListSteps(holder, bend.steps);
  if (TheBends().deferring > 0) return TheBends().left.push_back(std::move(bend));
  for (const Bender::Step& step : bend.steps) bend.bender.Take(step);
}

/// The stretch with its scenery merged, once for all the pieces that have it. None when there is no such
/// stretch.
Ref<SceneObject> MergedStretch(const std::string& path) {
  const std::string mergedPath = "merged/" + path;
  if (const Ref<SceneObject> merged = FindTemplate(mergedPath)) return merged;
  const Ref<SceneObject> loose = FindTemplate(path);
  if (!loose || !loose->FindChild("StretchEnd")) return nullptr;
  const Ref<SceneObject> merged =
      DefineTemplate(mergedPath, fmt::format("{{extends: {}, merge: true}}", path));
  // Pieces lay only the merged form; whoever asks for the loose one again has it built anew.
  loose->DestroyNow();
  return merged;
}

/// Gives where it ends.
float LayStretch(SceneObject& holder, int theme, const Document& entry, float z) {
  const bool isReversed = entry.Text().starts_with(kReversed);
  const std::string name = entry.Text().substr(isReversed ? 1 : 0);
  const bool isPath = name.find('/') != std::string::npos;
  const Ref<SceneObject> original = MergedStretch(isPath ? name : fmt::format("scene{}/{}", theme, name));
  if (!original) entry.Fail(fmt::format("there is no stretch \"{}\"", name));

  const Ref<SceneObject> stretch = Instantiate(original, holder);
  const float end = z + original->FindChild("StretchEnd")->LocalPosition().z;
  stretch->name = original->name;
  stretch->SetLocalPosition({0, 0, isReversed ? end : z});
  if (isReversed) stretch->SetLocalEuler({0, 180, 0});
  return end;
}

void ApplyStretches(SceneObject& piece, const Document& names) {
  const Ref<MapNode> node = piece.Find<MapNode>();
  const Ref<SceneObject> end = piece.FindChild("End");
  if (!node || !end) names.Fail("belongs on the root of an older piece");
  const Ref<SceneObject> holder = SceneObject::Create("Stretches", piece);
  float length = 0;
  for (const Document& entry : names.Items()) length = LayStretch(*holder, node->ThemeID, entry, length);

  if (!piece.FindChild("Path")) {
    if (const Ref<SceneObject> floor = piece.FindChild("Floor")) floor->DestroyNow();
    return end->SetLocalPosition({0, 0, length});
  }
  if (length != end->LocalPosition().z) names.Fail(fmt::format("are {} long, and the bend is not", length));
  for (const Ref<SceneObject>& stretch : holder->Children()) {
    if (const Ref<SceneObject> floor = stretch->FindChild("Floor")) floor->DestroyNow();
  }
  LeaveOrBend(piece, length, *holder);
}

[[maybe_unused]] const bool kRegistered =
    RegisterTemplateKey("stretches", ApplyStretches, TemplateStage::Last);

}  // namespace

BendsAhead::BendsAhead() { ++TheBends().deferring; }

BendsAhead::~BendsAhead() { --TheBends().deferring; }

bool BendNextAhead() {
  std::deque<LeftBend>& left = TheBends().left;
  // A piece destroyed meanwhile (its templates forgotten) has nothing left to bend.
  while (!left.empty() && (!left.front().piece || left.front().next == left.front().steps.size()))
    left.pop_front();
  if (left.empty()) return false;
  LeftBend& bend = left.front();
  bend.bender.Take(bend.steps[bend.next++]);
  return true;
}

void FinishBends(const SceneObject& piece) {
  for (LeftBend& bend : TheBends().left) {
    if (bend.piece.Get() != &piece) continue;
    for (; bend.next < bend.steps.size(); ++bend.next) bend.bender.Take(bend.steps[bend.next]);
  }
}

}  // namespace tamber
