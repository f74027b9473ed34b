/*
 * Gives the player tests a real runner, chaser and camera in a scene without real menus, together
 * with helpers that build roads and step time. The constructor installs the fake menus and loads
 * the scene; a test then lays a road, calls a start helper that sets the run going, sends input
 * and measures the result. Colliders, gestures and speeds go through the game's own code, while
 * the menus only return fields that the test sets and record what they are told.
 */
#pragma once

#include <fmt/core.h>

#include "engine/animation/clip_player.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/render/mesh.h"
#include "player/camera/camera_follow.h"
#include "player/chaser/hunter_control.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "roads/chain/map_node.h"
#include "roads/ground/ground.h"
#include "support/scene_test.h"
#include "track/spline.h"
#include "track/track_waypoint.h"

namespace tamber {

using engine::IsNear;
using engine::Ref;
using engine::SceneObject;
using engine::StepFrame;
using engine::StepFrames;
using engine::StepSeconds;
using engine::StepUntil;
using engine::Vector3;

/// Menus that answer as they are set, and write down what the run tells them.
struct FakeMenus : TamberGameInf {
  Object CreateRole() override {
    return engine::Instantiate(engine::LoadTemplate("Player/GameModel/Player_1"));
  }
  int GetRoleId() override { return roleId; }
  int GetCurLife() override { return lives; }
  bool IsGuide() override { return guide; }
  bool IsMonkeyKing() override { return monkeyKing; }
  bool IsHelmet() override { return helmet; }
  bool IsSurrection() override { return petRevives; }
  bool isJoinCompetition() override { return competition; }
  void DestroyHelmet() override { helmet = false; }
  void UseHelmetProp() override { helmet = true; }
  void GuideUIShow(Gesture gesture) override { hint = gesture; }
  void GuideUIHide() override { hint = Gesture::none; }
  void ResumeGame() override { Master::gameState = GameState::Running; }
  void ShowPreDieUI(bool isShowCount) override { offers.push_back(isShowCount); }
  // The pet is handed over before the call returns, so a caller must be ready for its callback to
  // run at once.
  bool InitFairy(LoadModelCallback callback) override {
    if (hasPet) callback("31", SceneObject::Create("pet"));
    return hasPet;
  }

  int roleId = 1;
  int lives = 3;
  bool guide = false, monkeyKing = false, helmet = false, petRevives = false, competition = false,
       hasPet = false;
  Gesture hint = Gesture::none;
  // One entry per offer of a revival, holding whether the count was shown, so tests can check both
  // how often and how it was offered.
  std::vector<bool> offers;
};

/// The game's own runner, chaser and camera, on a road that each test lays by hand. The runner does 200 units
/// a second, and lanes are 15 apart.
class RunnerTest : public testing::Test {
 protected:
  static constexpr float kSkin = 0.1f;

  RunnerTest() {
    auto fake = std::make_unique<FakeMenus>();
    // The manager takes ownership of the fake in the next line. This plain pointer is kept so that
    // tests can change its fields during the run.
    menus = fake.get();
    TamberGameManager::getInstance().initialize(std::move(fake));
    engine::DefineTemplate("scenes/runner",
                           "{extends: Player/Rig, children: [{name: Managers, MapManager: {}}]}");
    engine::LoadSceneNow("runner");
    // A frame passes before the player, chaser and map are fetched, so that the loaded scene has
    // begun to run.
    StepFrame();
    player = PlayerControl::self;
    hunter = player->hunterControl;
    map = MapManager::Instance();
  }

  void DropMenus() {
    TamberGameManager::getInstance().initialize(nullptr);
    // The manager no longer holds the fake, so the old pointer must not be used any more.
    menus = nullptr;
  }

  // Needs the road to be there already, since the runner begins on it. It may be called again in
  // the same test to begin another run.
  void Start() {
    player->Init();
    player->InitRole();
    Master::gameState = GameState::Running;
    StepFrames(3);
  }

  static Ref<SceneObject> Marker(std::string name, Vector3 position, Ref<SceneObject> parent = {}) {
    const Ref<SceneObject> marker = SceneObject::Create(std::move(name), parent);
    marker->SetPosition(position);
    return marker;
  }

  static Ref<SceneObject> Box(std::string name, Vector3 center, Vector3 size, Ref<SceneObject> parent = {}) {
    const Ref<SceneObject> box = Marker(std::move(name), center, parent);
    box->Add<engine::BoxCollider>()->SetSize(size);
    return box;
  }

  // The `height` is that of the top surface: the box is 2 thick and its centre lies 1 lower.
  // Floor(500, 900, {}, 30) is centred at y 29 and z 700 and is 400 long.
  static Ref<SceneObject> Floor(float from, float to, Ref<SceneObject> parent = {}, float height = 0) {
    const Ref<SceneObject> floor = Box("floor", {0, height - 1, (from + to) / 2}, {50, 2, to - from}, parent);
    floor->layer = engine::Layer::Ground;
    return floor;
  }

  // The deadly floor lies 80 below the road, so the runner falls for a while before he touches it.
  static void Pit(float from, float to) {
    const Ref<SceneObject> pit = Floor(from, to, {}, -80);
    pit->name = "DeadFall";
    pit->tag = "Dead";
  }

  static Ref<SceneObject> OldPiece(float from, float to) {
    const Ref<SceneObject> piece = SceneObject::Create("Road_1_1");
    Marker("Start", {0, 0, from}, piece);
    Marker("End", {0, 0, to}, piece);
    // Added last, when the two markers that bound the piece are already its children.
    piece->Add<MapNode>();
    return piece;
  }

  /// Two older pieces, the second from z 10000.
  void StartOnOldRoad() {
    map->curMap = OldPiece(-150, 10000);
    map->nextMap = OldPiece(10000, 20000);
    floor = Floor(-150, 20000);
    Start();
  }

  /// Adds a path through `points`, with a floor 50 wide, to a ground piece.
  static void AddTrack(Ground& ground, const std::vector<Vector3>& points) {
    const Ref<SceneObject> track =
        SceneObject::Create(fmt::format("track{}", ground.trackNodes.size() + 1), ground.Object());
    GroundTrackNode& path = ground.trackNodes.emplace_back();
    auto mesh = std::make_shared<engine::Mesh>();
    for (size_t i = 0; i < points.size(); ++i) {
      const Ref<SceneObject> node = path.nodes.emplace_back(Marker("node", points[i], track));
      // Each node faces from the point before it to the point after it; the two ends use their
      // single neighbour. Taking the maximum before subtracting keeps the unsigned index from
      // wrapping below 0. A track needs at least two points, or there is no direction to face.
      node->SetRotation(engine::Quaternion::LookRotation(points[std::min(i + 1, points.size() - 1)] -
                                                         points[std::max<size_t>(i, 1) - 1]));
      path.waypoints.emplace_back().halfWidth = 25;
      const int n = mesh->VertexCount();
      for (const float side : {-25.f, 25.f}) mesh->positions.push_back(points[i] + node->Right() * side);
      // Joins the new pair of vertices to the previous one with two triangles. At the second point
      // n is 2, which gives 0, 2, 1 and 1, 2, 3. The first point has nothing to join to.
      if (n > 0) mesh->triangles.insert(mesh->triangles.end(), {n - 2, n, n - 1, n - 1, n, n + 1});
    }
    mesh->uvs.resize(mesh->positions.size());
    // The nesting matters: a test finds this floor by the path track2/chunk/floor.
    const Ref<SceneObject> trackFloor = SceneObject::Create("floor", SceneObject::Create("chunk", track));
    trackFloor->layer = engine::Layer::Ground;
    trackFloor->Add<engine::MeshCollider>()->SetMesh(mesh);
    // These two lists grow in step with the track nodes, one entry for each track.
    ground.trackChunks.emplace_back();
    ground.keepRoadIDs.push_back(0);
  }

  /// Points 50 apart from z -150, each moved by `shape` of its distance along the road.
  static std::vector<Vector3> Line(const std::function<Vector3(float)>& shape = nullptr) {
    std::vector<Vector3> points;
    for (float z = -150; z <= 5000; z += 50)
      points.push_back(Vector3{0, 0, z} + (shape ? shape(z) : Vector3{}));
    return points;
  }

  // Tracks have to be in place before Reset picks the first one. The switch to the new road state
  // comes after Start, and a few more frames let it take hold.
  void StartOnGround(const std::vector<std::vector<Vector3>>& tracks = {Line()}) {
    map->curMap = SceneObject::Create("Road_4_1");
    map->curMap->Add<Spline>();
    ground = map->curGround = map->curMap->Add<Ground>();
    for (const auto& points : tracks) AddTrack(*ground, points);
    ground->Reset(1);
    Start();
    player->OnCharacterStateChange(kNewRoad);
    StepFrames(3);
  }

  /// A solid with that tag, in a holder of its own, `ahead` units in front of the runner.
  Ref<SceneObject> Hazard(std::string tag, float ahead = 50) {
    const Ref<SceneObject> holder = SceneObject::Create("holder", map->curMap);
    // Stands on height 0 and is 16 high and 12 wide, in the middle lane. It needs a current map to
    // hang on, so a start helper must have run before.
    const Ref<SceneObject> solid = Box("solid", {0, 8, Where().z + ahead}, {12, 16, 4}, holder);
    solid->tag = std::move(tag);
    return solid;
  }

  // Skips the pointer and hands the gesture to the player directly. The frame after it lets the
  // player act on it, so checks can follow at once.
  void Swipe(Gesture gesture) {
    player->SetGestureId(gesture);
    StepFrame();
  }

  static void Press(engine::Key key) {
    engine::input::FeedKey(key, true);
    StepFrame();
    // The release is fed without a step of its own; the next frame sees it.
    engine::input::FeedKey(key, false);
  }

  struct Leap {
    float seconds = 0, peak = 0;
  };

  /// Steps while `going` holds, and gives how long that took and how high the runner got.
  Leap Follow(const std::function<bool()>& going) {
    Leap leap{0, Where().y};
    // The limit of 40 seconds keeps a mode that never ends from hanging the test; it then fails on
    // the time it reports. The condition is tested before each step, so a mode that is already
    // over takes 0 seconds.
    for (; going() && leap.seconds < 40; leap.seconds += engine::kStepSeconds) {
      StepFrame();
      leap.peak = std::max(leap.peak, Where().y);
    }
    return leap;
  }
  Leap FollowMode(GameMode mode) {
    return Follow([mode] { return InMode(mode); });
  }

  /// Over the next tenth of a second.
  float MeasureSpeed() {
    const Vector3 from = Where();
    StepFrames(6);
    return (Where() - from).WithY(0).Length() * 10;
  }

  Vector3 Where() const { return player->tr->Position(); }
  bool Plays(std::string_view clip) const { return player->modeCtrl->ani->IsPlaying(clip); }

  FakeMenus* menus = nullptr;
  Ref<PlayerControl> player;
  Ref<HunterControl> hunter;
  Ref<MapManager> map;
  Ref<SceneObject> floor;
  Ref<Ground> ground;
};

}  // namespace tamber
