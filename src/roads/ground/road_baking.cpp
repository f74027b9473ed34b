/*
 * Prepares ground pieces for light baking and gathers the result. RoadBakingTools turns the
 * segment in a piece's editor into a "model" object and picks one decoration scheme by `buildId`.
 * After the bake, RoadBakingReceiver walks the pieces below it, copies the lightmap index and
 * offset of their renderers into records, and destroys the pieces. Records are kept by piece name,
 * then by `buildId`, and both classes find the scheme through ChosenScheme.
 */
#include "roads/ground/road_baking.h"

#include <fmt/core.h>

#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "leveldata/authoring/proxy_behaviors.h"
#include "roads/ground/road_model.h"
#include "track/segment.h"
#include "track/track_chunk_behavior.h"
#include "track/track_layout.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;

ENGINE_COMPONENT(RoadBakingTools)
ENGINE_COMPONENT(RoadBakingReceiver)

namespace {

DataSerializableBehavior& SegmentEditorOf(const SceneObject& piece) {
  // The piece must hold a SegmentSource that is also a DataSerializableBehavior, as neither step
  // is checked here.
  return *piece.FindInChildren<SegmentSource>().As<DataSerializableBehavior>();
}

void ShowChunks(const SceneObject& editor, bool shown) {
  if (const Ref<SceneObject> chunks = editor.FindChild("Chunks")) chunks->SetActive(shown);
}

// A record holds the lightmap slot but nothing that names its renderer, so only the order of the
// list ties an entry to its renderer.
template <class Kind>
std::vector<LightmapBakingData> LightUnder(const SceneObject& object) {
  std::vector<LightmapBakingData> lights;
  for (const Ref<Kind>& renderer : object.FindAllInChildren<Kind>()) {
    LightmapBakingData& light = lights.emplace_back();
    light.lightmapIndex = renderer->lightmapIndex;
    light.lightmapTilingOffset = renderer->lightmapScaleOffset;
  }
  return lights;
}

}  // namespace

void RoadBakingTools::Describe(engine::Fields<RoadBakingTools>& fields) {
  fields.Add("buildId", &RoadBakingTools::buildId);
}

bool RoadBakingTools::CreateRoadModel() {
  DataSerializableBehavior& editor = SegmentEditorOf(Object());
  editor.SaveProxyObjects(true);
  editor.CreateProxyObjects();
  // Looked up after CreateProxyObjects, because ChosenScheme picks from the proxies. When it
  // fails, the editing tree stays but no model has been made.
  const Ref<SceneObject> scheme = ChosenScheme();
  if (!scheme) return false;

  CreateSegments(*Object().FindInChildren<SegmentSource>()->GetSegment(),
                 *SceneObject::Create("model", editor.Object()));
  // The editing chunks would otherwise stand in the same place as the model's. SaveRoadModel shows
  // them again before it collects the tree.
  ShowChunks(editor.Object(), false);
  scheme->Send("DeserializeBulids");
  return true;
}

void RoadBakingTools::SaveRoadModel() {
  DataSerializableBehavior& editor = SegmentEditorOf(Object());
  ShowChunks(editor.Object(), true);
  editor.SaveProxyObjects(true);
  editor.RemoveProxyObjects();
}

int RoadBakingTools::GetBuildGroupCount() const {
  const Ref<SegmentSource> source = Object().Find<SegmentSource>();
  return source && source->GetSegment() ? static_cast<int>(source->GetSegment()->GetBuilds().size()) : 0;
}

Ref<SceneObject> RoadBakingTools::ChosenScheme() const {
  const Ref<SceneObject> builds = Object().FindChild("Builds");
  const auto array = builds ? builds->Find<DataSerializableArrayBehavior>() : nullptr;
  // With two proxies, ids 0 and 1 are valid and 2 is refused. A missing "Builds" child or array
  // ends in the same error.
  if (array && buildId >= 0 && buildId < std::ssize(array->GetSortedProxies())) {
    return array->GetSortedProxies()[buildId]->Object();
  }
  engine::LogError(fmt::format("{} has no decoration scheme {} to bake", Object().name, buildId));
  return nullptr;
}

void RoadBakingTools::CreateSegments(Segment& segment, SceneObject& parent) {
  for (int track = 0; track < segment.GetTrackCount(); ++track) {
    // Tracks count from 0 but their objects are named from 1, so track 0 goes under "track1".
    CreateSegment(segment, *SceneObject::Create(fmt::format("track{}", track + 1), parent), track);
  }
}

void RoadBakingTools::CreateSegment(Segment& segment, SceneObject& parent, int trackId) {
  // Restarts for each track, so every track has its own "chunk1".
  int number = 0;
  for (const auto& [chunk, pose] : LayTrack(segment, trackId).chunks) {
    CreateModelObject(parent, ++number, pose.position, pose.rotation)
        ->Add<TrackChunkBehavior>()
        ->Init(chunk, TrackPointGeneratorDefault());
  }
}

Ref<SceneObject> RoadBakingTools::CreateModelObject(SceneObject& parent, int id, engine::Vector3 position,
                                                    const engine::Quaternion& rotation) {
  const Ref<SceneObject> object = SceneObject::Create(fmt::format("chunk{}", id), parent);
  object->SetLocalPosition(position);
  object->SetLocalRotation(rotation);
  return object;
}

Ref<RoadBakingReceiver> RoadBakingReceiver::Instance() {
  // WhenCreated normally fills this in; the search serves calls made before that. A failed search
  // is not remembered, so the next call searches again.
  if (instance) return instance;
  for (const Ref<SceneObject>& root : engine::RootObjects()) {
    if (root->name == "Baking") instance = root->Find<RoadBakingReceiver>();
  }
  return instance;
}

void RoadBakingReceiver::SaveData() {
  ClearData();
  for (const Ref<SceneObject>& road : Object().Children()) {
    Collect(*road);
    // Also done for a piece that Collect refused, so nothing is left under this object afterwards.
    road->DestroyNow();
  }
}

void RoadBakingReceiver::Collect(const SceneObject& road) {
  const Ref<RoadBakingTools> tools = road.Find<RoadBakingTools>();
  if (!tools) return engine::LogError(road.name + " has no RoadBakingTools");
  const Ref<SceneObject> scheme = tools->ChosenScheme();
  if (!scheme) return;

  // Taken only once the scheme is known, since the lookup adds an entry for a new name and a
  // refused piece should leave none. Pieces with the same name share this list and must differ in
  // `buildId`; of two equal ones the first is kept.
  Records& records = roadBakingDic[road.name];
  if (CheckBakingExist(records, tools->buildId)) {
    return engine::LogError(fmt::format("{}的第{}个装饰已存在，忽略", road.name, tools->buildId));
  }
  RoadBakingData& record = *records.emplace_back(std::make_shared<RoadBakingData>());
  record.buildId = tools->buildId;
  record.roadBakingData = GetRoadBakingData(road);
  record.buildBakingData = GetBuildBakingData(*scheme);
}

std::shared_ptr<RoadBakingData> RoadBakingReceiver::GetRoadBakingData(const std::string& roadName,
                                                                      int buildId) const {
  const auto found = roadBakingDic.find(roadName);
  if (found == roadBakingDic.end()) return nullptr;
  // The projection is applied through the shared pointer, so the entries must not be null.
  const auto record = std::ranges::find(found->second, buildId, &RoadBakingData::buildId);
  return record == found->second.end() ? nullptr : *record;
}

std::vector<LightmapBakingData> RoadBakingReceiver::GetRoadBakingData(const SceneObject& road) {
  const Ref<SceneObject> model = road.FindChild("model");
  return model ? LightUnder<engine::MeshRenderer>(*model) : std::vector<LightmapBakingData>();
}

std::vector<LightmapBakingArrayData> RoadBakingReceiver::GetBuildBakingData(const SceneObject& scheme) {
  std::vector<LightmapBakingArrayData> builds;
  for (const SceneObject* child : scheme.ChildList()) {
    std::vector<LightmapBakingData> lights = LightUnder<engine::Renderer>(*child);
    // Children without renderers get no entry, so positions here are not child indices. If the
    // first child has two renderers, the second none and the third one, the result has two
    // entries, of sizes 2 and 1.
    if (!lights.empty()) builds.emplace_back().lightmapBakingData = std::move(lights);
  }
  return builds;
}

bool RoadBakingReceiver::CheckBakingExist(const Records& records, int buildId) {
  return std::ranges::count(records, buildId, &RoadBakingData::buildId) > 0;
}

}  // namespace tamber
