/*
 * Lays copies of a group's pickup template evenly along an editable curve and previews where they
 * will lie. The curve's nodes move between two forms, live child objects and local positions
 * stored here and in the group. Coins and nodes are children of the same object, so the nodes must
 * be stored before the children are cleared and shown again before coins are laid along the curve.
 */
#include "obstacles/pickups/spawn_creater.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/inhouse/quarn_log.h"
#include "leveldata/records/scheme_enums.h"
#include "obstacles/pickups/pickup_spawn_group.h"
#include "obstacles/spawn_manager.h"
#include "roads/loading/quality_manager.h"

namespace tamber {

using engine::Color;
using engine::DrawAidSphere;
using engine::Fields;
using engine::Instantiate;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::ToInt;
using engine::Vector3;

void SpawnSplineController::Describe(Fields<SpawnSplineController>& fields) {
  fields.Extends<NodeSpline>();
  fields.Add("OrientationMode", &SpawnSplineController::OrientationMode);
  fields.Add("WrapMode", &SpawnSplineController::WrapMode);
  fields.Add("SplineRoot", &SpawnSplineController::SplineRoot);
  fields.Add("AutoStart", &SpawnSplineController::AutoStart);
}

void SpawnSplineController::Setup(bool isRot) {
  std::vector<Pose> poses = NodePoses(false);
  if (OrientationMode == SpawnOrientationMode::TANGENT) FaceNext(poses);
  // This comes after FaceNext, so without `isRot` even the TANGENT mode ends with unturned poses.
  if (!isRot) {
    for (Pose& pose : poses) pose.rotation = Quaternion::kIdentity;
  }
  Fill(poses, WrapMode == SpawnWrapMode::LOOP);
  drawGizmos = true;
}

ENGINE_COMPONENT(SpawnCreater)

void SpawnCreater::Describe(Fields<SpawnCreater>& fields) {
  fields.Add("splineController", &SpawnCreater::splineController);
  fields.Add("splinePointsPos", &SpawnCreater::splinePointsPos);
  fields.Add("goldNum", &SpawnCreater::goldNum);
  fields.Add("numpercent", &SpawnCreater::numpercent);
  fields.Message("CreateSpawnCreater", &SpawnCreater::CreateSpawnCreater);
  fields.Message("HideSplineController", &SpawnCreater::HideSplineController);
  fields.RunsInEditMode();
}

void SpawnCreater::CreateSpawnCreater() {
  // Needs a PickupSpawnGroup on the same object; its number of coin positions becomes the count.
  const PickupSpawnGroup& group = *Object().Find<PickupSpawnGroup>();
  splinePointsPos = group.splinePointsPos;
  goldNum = int(group.position.size());
}

void SpawnCreater::ShowSpineController() {
  std::vector<Ref<SceneObject>> nodes;
  for (const Vector3& position : splinePointsPos) {
    // The name takes the size before the push, so the nodes are point_0, point_1 and so on, in
    // curve order.
    nodes.push_back(SceneObject::Create(fmt::format("point_{}", nodes.size()), Object()));
    nodes.back()->SetLocalPosition(position);
  }
  SetupSplineController(std::move(nodes));
  isHideSpline = false;
  splineController.drawGizmos = true;
}

void SpawnCreater::HideSplineController() {
  std::vector<Ref<SceneObject>> nodes = GetSplinePoints();
  // Nodes deleted by hand are dropped first. If none is left, the stored positions stay as they
  // were instead of being wiped.
  std::erase(nodes, nullptr);
  if (!nodes.empty()) {
    splinePointsPos.clear();
    for (const Ref<SceneObject>& node : nodes) {
      splinePointsPos.push_back(node->LocalPosition());
      node->DestroyNow();
    }
    Object().Find<PickupSpawnGroup>()->splinePointsPos = splinePointsPos;
  }
  splineController.Clear();
  isHideSpline = true;
  splineController.drawGizmos = false;
}

std::optional<float> SpawnCreater::PlaceOf(int coin) const {
  // One coin would divide by zero below, and fewer than three nodes are not treated as a curve.
  // With 5 coins the places are 0, 0.25, 0.5, 0.75 and 1, so both ends get a coin.
  if (goldNum < 2 || GetSplinePoints().size() < 3) return {};
  return float(coin) / (goldNum - 1);
}

bool SpawnCreater::CreateSpawn() {
  const Ref<SpawnManager> pool = SpawnManager::Instance();
  const Ref<SceneObject> goldPrefab =
      pool ? pool->GetPrefab(SpawnType::收集物, Object().Find<PickupSpawnGroup>()->spawnID) : nullptr;
  if (!goldPrefab) return false;
  // Halves the count noted at creation, not the current one, so laying again does not halve it
  // twice: 10 gives 5 every time. It also replaces whatever FixGoldNum has just worked out.
  if (QualityManager::isLow) goldNum = normalGoldCount / 2;
  if (goldNum <= 0) return false;
  QuarnLog::Log(fmt::format("goldNum:{}", goldNum));
  for (int i = 0; i < goldNum; ++i) {
    const std::optional<float> place = PlaceOf(i);
    const Ref<SceneObject> gold = place ? Instantiate(goldPrefab, splineController.getPoint(*place),
                                                      splineController.getQuaternion(*place))
                                        : Instantiate(goldPrefab, Object().Position(), Object().Rotation());
    gold->SetParent(Object());
  }
  return isCreatedGold = true;
}

void SpawnCreater::FixGoldNum() {
  // Hiding saves the node positions; ClearSpawns would otherwise destroy the nodes along with the
  // coins and lose the curve.
  HideSplineController();
  ClearSpawns();
  ShowSpineController();
  // Scales the current count, so calls add up: at 0.5, 10 becomes 5, and the next call starts from
  // 5.
  goldNum = ToInt(numpercent * goldNum);
  if (GetSplinePoints().size() >= 2) splineController.Setup(true);
  // When no coin could be laid, the nodes stay visible for further editing.
  if (CreateSpawn()) HideSplineController();
}

void SpawnCreater::ClearSpawns() {
  // Destroys every child, shown nodes included, not just coins.
  for (const Ref<SceneObject>& child : Object().Children()) child->DestroyNow();
  isCreatedGold = false;
}

void SpawnCreater::Clear() {
  splinePointsPos.clear();
  ClearSpawns();
  splineController.Clear();
}

std::vector<Ref<SceneObject>> SpawnCreater::GetGolds() const {
  std::vector<Ref<SceneObject>> golds;
  for (int i = 1; i <= Object().ChildCount(); ++i)
    golds.push_back(Object().FindChild(fmt::format("Gold{}", i)));
  return golds;
}

void SpawnCreater::DrawAids() {
  constexpr float kCoinRadius = 3;
  if (isHideSpline) return;
  // The curve is rebuilt on each draw, so dragging a node shows at once. The spheres use PlaceOf
  // just as CreateSpawn does, and so gather at the group itself when there is no usable curve.
  splineController.Setup(true);
  splineController.DrawGizmos();
  for (int i = 0; i < goldNum; ++i) {
    const std::optional<float> place = PlaceOf(i);
    DrawAidSphere(place ? splineController.getPoint(*place) : Object().Position(), kCoinRadius,
                  Color::kYellow);
  }
}

}  // namespace tamber
