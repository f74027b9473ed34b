/*
 * Builds one scheme of a piece from its data and shows its decorations. CreateBuildGroup makes
 * triggers and boxes as children at once but keeps decorations as records; Init then sizes the
 * slots for the borrowed objects. ShowBuild fills all slots together, while Step fills and empties
 * them around the runner unless the scheme is static, and DestroyBuild gives everything back. The
 * remaining methods serve authoring, turning children into records and records into children.
 */
#include "roads/scenery/build_group_new.h"

#include "engine/io/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "foundation/inhouse/quarn_log.h"
#include "leveldata/authoring/data_serializable_behavior.h"
#include "leveldata/records/baking_records.h"
#include "obstacles/hazards/dead_trigger.h"
#include "obstacles/spawn_manager.h"
#include "player/camera/camera_follow.h"
#include "roads/box_records.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/piece_name.h"
#include "roads/ground/road_baking.h"
#include "roads/runner_view.h"
#include "roads/scenery/build_component.h"
#include "roads/scenery/build_placement.h"
#include "roads/triggers/action_triggers.h"
#include "roads/triggers/spline_triggers.h"
#include "track/segment.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(BuildGroupNew)

namespace {

// Used both when loading and when authoring, so these triggers get the same names either way.
constexpr const char* kRoadChangeName = "变道触发器";
constexpr const char* kRoadSplineName = "道路引导";

/// Only a scheme shown all at once reports a missing template; streaming leaves the slot empty quietly.
template <class Record>
Ref<SceneObject> BorrowOrReport(const Record& record) {
  const Ref<SceneObject> build = BorrowBuild(record.buildName);
  if (!build) QuarnLog::Error("建筑对象\"" + record.buildName + "\"不存在!");
  return build;
}

template <class Record>
Record RecordOfChild(const SceneObject& child) {
  Record record;
  // The name has to match the template's for the pool to find it again, so the copy suffix is
  // dropped.
  record.buildName = WithoutCopySuffix(child.name);
  record.localPosition = child.LocalPosition();
  record.localRotation = child.LocalEuler();
  record.localScale = child.LocalScale();
  return record;
}

}  // namespace

void BuildGroupNew::Describe(Fields<BuildGroupNew>& fields) {
  fields.Add("buildList", &BuildGroupNew::buildList);
  fields.Add("buildPathSelect", &BuildGroupNew::buildPathSelect);
  fields.Add("deadZone", &BuildGroupNew::deadZone);
  fields.Add("boxCollider", &BuildGroupNew::boxCollider);
  fields.Add("roadChange", &BuildGroupNew::roadChange);
  fields.Add("roadSpline", &BuildGroupNew::roadSpline);
  fields.Message("TransBuildGroup", &BuildGroupNew::TransBuildGroup);
  fields.Message("SerializeBuilds", &BuildGroupNew::SerializeBuilds);
  fields.Message("DeserializeBulids", &BuildGroupNew::DeserializeBulids);
}

void BuildGroupNew::CreateBuildGroup(const BuildGroupData& data) {
  const auto addChild = [this](const std::string& name) { return SceneObject::Create(name, Object()); };
  // This empties the lists but leaves earlier child objects in the scene; TransBuildGroup removes
  // those before it calls this.
  buildList.clear();
  deadZone.clear();
  boxCollider.clear();
  roadChange.clear();
  roadSpline.clear();
  for (const BuildInfoData& record : data.buildList) buildList.emplace_back().Deserialize(record);
  for (const DeadTriggerData& record : data.deadZone) {
    deadZone.emplace_back(addChild(record.name)->Add<DeadTrigger>())->Deserialize(record);
  }
  for (const BoxColliderData& record : data.boxCollider) {
    PlaceBox(*boxCollider.emplace_back(addChild(record.name)), record, Layer::Ground, false);
  }
  for (const RoadChangeData& record : data.roadChange) {
    roadChange.emplace_back(addChild(kRoadChangeName)->Add<RoadChangeTrigger>())->Deserialize(record);
  }
  for (const RoadSplineData& record : data.roadSpline) {
    roadSpline.emplace_back(addChild(kRoadSplineName)->Add<RoadSplineTrigger>())
        ->Deserialize(record, Object());
  }
  buildPathSelect = data.buildPathSelect;
}

void BuildGroupNew::Init(BuildLoadType loadType) {
  // Path selects take the first slots and scenery the rest: with 3 and 5 there are 8 slots, and
  // the first scenery record has slot 3. Call this after the records are in place, and again if
  // their number changes, as the other methods index by this layout.
  builds.resize(buildPathSelect.size() + buildList.size());
  buildLoadType = loadType;
}

bool BuildGroupNew::IsBuildLoadStatic() const { return buildLoadType == BuildLoadType::仅允许静态加载; }

void BuildGroupNew::ShowBuild() {
  // One counter runs through both loops in the order of the slots. Without Init, at() throws on
  // the first record.
  size_t slot = 0;
  for (const BuildPathSelectData& record : buildPathSelect)
    builds.at(slot++) = Place(record, BorrowOrReport(record));
  for (const NewBuildInfo& record : buildList) builds.at(slot++) = Place(record, BorrowOrReport(record));
  // Adds static marks only to renderers that have a lightmap.
  ApplyLighting(false);
}

void BuildGroupNew::DestroyBuild() {
  for (Build& build : builds) ReturnBuild(build);
  // isHide needs no reset, because streaming clears it when it next places the record.
  for (BuildPathSelectData& record : buildPathSelect) record.isSpawned = false;
  for (NewBuildInfo& record : buildList) record.isSpawned = false;
  // ApplyLighting only ever adds the static mark, so it has to be taken off here.
  for (const Ref<MeshRenderer>& renderer : ModelRenderers()) renderer->isStatic = false;
  Object().SetActive(false);
}

void BuildGroupNew::Step() {
  const Ref<SceneObject> runner = RunnerObject();
  // Before Init there are no slots, so nothing is streamed.
  if (IsBuildLoadStatic() || builds.empty() || !runner) return;
  StreamPathSelects(*runner);
  StreamScenery(*runner);
}

void BuildGroupNew::StreamPathSelects(const SceneObject& runner) {
  const MapManager& chain = *MapManager::Instance();
  const auto squaredDistance = [&runner](Vector3 point) {
    return (point - runner.Position()).SquaredLength();
  };
  for (size_t i = 0; i < buildPathSelect.size(); ++i) {
    BuildPathSelectData& record = buildPathSelect[i];
    Build& build = builds[i];
    if (!record.isSpawned) {
      // The limits from the chain are compared with squared lengths, so they hold squared
      // distances: 2500 means 50 units.
      if (squaredDistance(Object().PointToWorld(record.localPosition)) >= chain.sqrtBuildShowDistance)
        continue;
      // Set even if the pool has no such object, so it is asked once and the slot stays empty.
      record.isSpawned = true;
      record.isHide = false;
      build = Place(record, BorrowBuild(record.buildName));
    } else if (!record.isHide && build && DistanceAhead(runner, build->Position()) < 0 &&
               squaredDistance(build->Position()) > chain.sqrtBuildHideDistance) {
      // isSpawned stays set, so the record does not come back before DestroyBuild clears it.
      record.isHide = true;
      ReturnBuild(build);
    }
  }
}

void BuildGroupNew::StreamScenery(const SceneObject& runner) {
  constexpr float kBeyondFarClip = 100, kGoneBehind = 50;
  // Scenery is placed before the camera can reach it: a far clip of 200 gives 300 units, compared
  // below as 90000.
  const float reach = CameraFollow::self->cam->farClip + kBeyondFarClip;
  for (size_t i = 0; i < buildList.size(); ++i) {
    NewBuildInfo& record = buildList[i];
    // Scenery slots begin after those of the path selects.
    Build& build = builds[buildPathSelect.size() + i];
    if (!record.isSpawned) {
      if ((Object().PointToWorld(record.localPosition) - runner.Position()).SquaredLength() >= reach * reach)
        continue;
      record.isSpawned = true;
      record.isHide = false;
      build = Place(record, BorrowBuild(record.buildName));
      // The finish is exempt from the return below and stays until DestroyBuild.
      if (build && build->tag == "Finish") record.isStatic = true;
    } else if (!record.isHide && !record.isStatic && build &&
               DistanceAhead(runner, build->Position()) < -kGoneBehind) {
      // At -60 along the runner's forward direction it is returned, at -40 it stays. Sideways
      // distance plays no part.
      record.isHide = true;
      ReturnBuild(build);
    }
  }
}

BuildGroupNew::Build BuildGroupNew::Place(const BuildPathSelectData& record, Build build) {
  // An empty reference passes straight through, so callers can hand over the result of borrowing
  // unchecked and store what comes back.
  if (!build) return build;
  PlaceBuild(*build, record.buildName, Object(), record.localPosition, record.localRotation,
             record.localScale);
  // A reused object may still carry the path of its last use, so the id is written each time.
  if (const Ref<BuildPathSelect> select = build->FindInChildren<BuildPathSelect>())
    select->pathId = record.pathId;
  return build;
}

BuildGroupNew::Build BuildGroupNew::Place(const NewBuildInfo& record, Build build) {
  if (!build) return build;
  if (const Ref<BuildComponent> motion = build->Find<BuildComponent>(); motion && record.buildCompInfo) {
    // Switching off an active object also runs WhenDisabled, which clears the progress of its last
    // motion.
    build->SetActive(false);  // it takes up its clip when it is switched on
    motion->Deserialize(*record.buildCompInfo);
  }
  PlaceBuild(*build, record.buildName, Object(), record.localPosition, record.localRotation,
             record.localScale);
  return build;
}

std::vector<Ref<MeshRenderer>> BuildGroupNew::ModelRenderers() const {
  // In the editor a scheme hangs one level deeper in its piece.
  for (Ref<SceneObject> piece = Object().Parent(); piece; piece = piece->Parent()) {
    if (const Ref<SceneObject> model = piece->FindChild("model"))
      return model->FindAllInChildren<MeshRenderer>();
  }
  return {};
}

void BuildGroupNew::ApplyLighting(bool allStatic) const {
  const std::vector<Ref<MeshRenderer>> renderers = ModelRenderers();
  // Renderers and baking records are paired by position, so the order under "model" must match the
  // order in the records. Renderers beyond the last record keep their lightmap settings.
  for (size_t i = 0; i < renderers.size(); ++i) {
    MeshRenderer& renderer = *renderers[i];
    if (!roadBakingData) {
      renderer.lightmapIndex = -1;
    } else if (i < roadBakingData->roadBakingData.size()) {
      const LightmapBakingData& light = roadBakingData->roadBakingData[i];
      renderer.lightmapIndex = light.lightmapIndex;
      renderer.lightmapScaleOffset = light.lightmapTilingOffset;
      // A negative index means no lightmap and does not make the renderer static, but a mark it
      // already has stays.
      renderer.isStatic |= light.lightmapIndex >= 0;
    }
    renderer.isStatic |= allStatic;
  }
}

std::vector<BuildGroupNew::Build> BuildGroupNew::SceneryChildren() const {
  std::vector<Build> children = Object().Children();
  // Triggers are known by their components. A box is known only by its entry in boxCollider, so
  // one that is not listed there counts as scenery.
  std::erase_if(children, [this](const Build& child) {
    return child->Find<DeadTrigger>() || child->Find<RoadChangeTrigger>() ||
           child->Find<RoadSplineTrigger>() || std::ranges::find(boxCollider, child) != boxCollider.end();
  });
  return children;
}

void BuildGroupNew::TransBuildGroup() {
  const Ref<DataSerializableBehavior> proxy = Object().Find<DataSerializableBehavior>();
  const auto data = proxy ? std::dynamic_pointer_cast<BuildGroupData>(proxy->GetDataSerializable()) : nullptr;
  // Leaves before anything is removed: without a proxy, or with data of another type, the children
  // stay as they are.
  if (!data) return;
  DataSerializableBehavior::RemoveChildren(Object());
  CreateBuildGroup(*data);
}

void BuildGroupNew::SerializeBuilds() {
  // Comes first so that the data is made from the decorations as they now stand in the scene.
  CollectScenery();
  const Ref<DataSerializableBehavior> proxy = Object().Find<DataSerializableBehavior>();
  // Without a proxy the records are held by this component alone.
  if (!proxy) return;
  proxy->SetDataSerializable(std::make_shared<BuildGroupData>(TransBuildGroupData()));
  proxy->encodedData = proxy->SaveEncodedData();
}

void BuildGroupNew::CollectScenery() {
  const std::vector<Build> scenery = SceneryChildren();
  // With no decorations in the scene the existing records are kept, so saving twice in a row does
  // not empty them.
  if (scenery.empty()) return;
  buildPathSelect.clear();
  buildList.clear();
  for (const Build& child : scenery) {
    // A decoration with a path select anywhere below it goes to the path list, the others to the
    // scenery list. Only the latter record a motion.
    if (const Ref<BuildPathSelect> select = child->FindInChildren<BuildPathSelect>()) {
      buildPathSelect.emplace_back(RecordOfChild<BuildPathSelectData>(*child)).pathId = select->pathId;
    } else {
      NewBuildInfo& record = buildList.emplace_back(RecordOfChild<NewBuildInfo>(*child));
      const Ref<BuildComponent> motion = child->Find<BuildComponent>();
      if (motion) record.buildCompInfo = std::make_shared<BuildComponentInfo>(motion->Serialize());
    }
    // From here the record stands for the object; DeserializeBulids can make it again.
    child->DestroyNow();
  }
}

BuildGroupData BuildGroupNew::TransBuildGroupData() const {
  BuildGroupData data;
  const auto serializeAll = [](const auto& parts, auto& records) {
    for (const auto& part : parts) {
      // A part deleted from the scene leaves an empty reference in its list and is not written
      // out.
      if (part) records.push_back(part->Serialize());
    }
  };
  for (const NewBuildInfo& record : buildList) data.buildList.push_back(record.Serialize());
  serializeAll(deadZone, data.deadZone);
  for (const Build& box : boxCollider) {
    if (box) data.boxCollider.emplace_back(RecordBox<BoxColliderData>(*box)).name = box->name;
  }
  serializeAll(roadChange, data.roadChange);
  serializeAll(roadSpline, data.roadSpline);
  data.buildPathSelect = buildPathSelect;
  return data;
}

void BuildGroupNew::DeserializeBulids() {
  // Does nothing when decorations are already present, which would otherwise be doubled.
  if ((buildList.empty() && buildPathSelect.empty()) || !SceneryChildren().empty()) return;
  const Ref<DataSerializableBehavior> piece = DataSerializableBehavior::FindRootAbove(Object());
  if (const Ref<RoadBakingReceiver> baking = RoadBakingReceiver::Instance(); baking && piece) {
    // The number before the first hyphen of the object's name: "2-left" gives 2, a name that does
    // not start with a number gives -1.
    const int scheme = ParseInt(Split(Object().name, '-')[0]).value_or(-1);
    roadBakingData = baking->GetRoadBakingData(piece->Object().name, scheme);
  }
  const SpawnManager& pool = *SpawnManager::Instance();
  for (const BuildPathSelectData& record : buildPathSelect)
    Place(record, pool.GetBuildObjectInEdit(record.buildName));
  for (const NewBuildInfo& record : buildList) Place(record, pool.GetBuildObjectInEdit(record.buildName));
  // Marks all the model's renderers static, with or without a lightmap.
  ApplyLighting(true);
}

bool BuildGroupNew::CheckBuildGroup() const {
  // Also true when there are no children at all.
  return std::ranges::all_of(Object().Children(),
                             [](const Build& child) { return bool(child->Find<DeadTrigger>()); });
}

BuildGroupNew::Build BuildGroupNew::AddBox(std::string name, Layer layer) {
  const Build child = SceneObject::Create(std::move(name), Object());
  child->layer = layer;
  // Only a box on the ground layer is solid; on other layers it is a trigger that things pass
  // through.
  child->Add<BoxCollider>()->SetTrigger(layer != Layer::Ground);
  return child;
}

void BuildGroupNew::CreateDeadZone() {
  deadZone.push_back(AddBox("死亡陷阱", Layer::Obstacle)->Add<DeadTrigger>());
}

// The entry in the list is what keeps SceneryChildren from taking the box for a decoration.
void BuildGroupNew::CreateCollision() { boxCollider.push_back(AddBox("阻挡框", Layer::Ground)); }

void BuildGroupNew::CreateRoadChangeTrigger() {
  roadChange.push_back(AddBox(kRoadChangeName, Layer::Obstacle)->Add<RoadChangeTrigger>());
}

void BuildGroupNew::CreateRoadSplineTrigger() {
  roadSpline.push_back(AddBox(kRoadSplineName, Layer::Obstacle)->Add<RoadSplineTrigger>());
}

}  // namespace tamber
