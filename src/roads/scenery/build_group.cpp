/*
 * Streams the decorations of a piece around the runner. Enabling the piece sets StartShowBuild,
 * and from then on Step borrows decorations as they come near and returns them once they are left
 * behind, each at most once until HideBuilds clears the marks. The piece's creatures are kept in
 * lists by kind and handled together through PieceCreature. The authoring methods turn child
 * objects into records and back.
 */
#include "roads/scenery/build_group.h"

#include "engine/scene/registry.h"
#include "leveldata/records/build_records.h"
#include "obstacles/creatures/animals.h"
#include "obstacles/creatures/rolling_things.h"
#include "obstacles/creatures/vehicles.h"
#include "obstacles/spawn_manager.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/piece_name.h"
#include "roads/runner_view.h"
#include "roads/scenery/build_placement.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(BuildGroup)

namespace {

/// Well behind, not just abreast, and beyond the distance at which scenery hides.
bool IsLeftBehind(Vector3 position, const SceneObject& runner, const MapManager& chain) {
  // sqrtBuildHideDistance is compared with a squared length, so it must hold a squared distance:
  // 10000 means 100 units. A dot product below -0.5 means more than 120 degrees away from the
  // runner's forward direction; abreast gives 0, straight behind gives -1.
  const Vector3 offset = position - runner.Position();
  return offset.SquaredLength() > chain.sqrtBuildHideDistance &&
         Dot(offset.Normalized(), runner.Forward()) < -0.5f;
}

/// The same decoration placed twice over, give or take rounding.
bool IsDuplicate(const BuildInfo& one, const BuildInfo& other) {
  // The square of 0.00001 units.
  constexpr float kSameSquared = 1e-10f;
  const auto same = [](Vector3 a, Vector3 b) { return (a - b).SquaredLength() <= kSameSquared; };
  return one.buildName == other.buildName && same(one.localPos, other.localPos) &&
         same(one.localRot, other.localRot) && same(one.localScale, other.localScale);
}

void Place(const BuildInfo& info, SceneObject& build, SceneObject& root) {
  PlaceBuild(build, info.buildName, root, info.localPos, info.localRot, info.localScale);
}

}  // namespace

void BuildInfo::Describe(Fields<BuildInfo>& fields) {
  fields.Add("buildName", &BuildInfo::buildName);
  fields.Add("localPos", &BuildInfo::localPos);
  fields.Add("localRot", &BuildInfo::localRot);
  fields.Add("localScale", &BuildInfo::localScale);
}

void BuildConfig::Describe(Fields<BuildConfig>& fields) {
  fields.Add("rootName", &BuildConfig::rootName);
  fields.Add("rootTrans", &BuildConfig::rootTrans);
  fields.Add("infos", &BuildConfig::infos);
  fields.Add("isStatic", &BuildConfig::isStatic);
}

void BuildGroup::Describe(Fields<BuildGroup>& fields) {
  fields.Add("buildCfgs", &BuildGroup::buildCfgs);
  fields.Add("songshukickCtrlList", &BuildGroup::songshukickCtrlList);
  fields.Add("monkeyWalkControlList", &BuildGroup::monkeyWalkControlList);
  fields.Add("tuitujiCtrlList", &BuildGroup::tuitujiCtrlList);
  fields.Add("tigerCtrlList", &BuildGroup::tigerCtrlList);
  fields.Add("tigerCtrl1List", &BuildGroup::tigerCtrl1List);
  fields.Add("moveObstacleCtrlList", &BuildGroup::moveObstacleCtrlList);
  fields.Add("birdCtrlList", &BuildGroup::birdCtrlList);
  fields.Add("ballCtrlList", &BuildGroup::ballCtrlList);
}

void BuildGroup::WhenCreated() {
  // One listed creature is enough to skip the search, so a piece that lists some has to list all
  // it wants handled.
  if (Creatures().empty()) MatchControl();
}

// The list is built anew on each call and holds plain pointers, so use it at once and do not keep
// it. Empty references are left out.
std::vector<PieceCreature*> BuildGroup::Creatures() const {
  std::vector<PieceCreature*> all;
  const auto add = [&all](const auto& list) {
    for (const auto& creature : list) {
      if (creature) all.push_back(creature.Get());
    }
  };
  add(songshukickCtrlList);
  add(monkeyWalkControlList);
  add(tuitujiCtrlList);
  add(tigerCtrlList);
  add(tigerCtrl1List);
  add(moveObstacleCtrlList);
  add(birdCtrlList);
  add(ballCtrlList);
  return all;
}

Ref<SceneObject> BuildGroup::RootOf(BuildConfig& config) const {
  // The root is looked up once and then kept in the config. If no child has the name it stays
  // null, and the search is repeated on the next call.
  if (!config.rootTrans)
    config.rootTrans = config.rootName.empty() ? &Object() : Object().FindChild(config.rootName);
  return config.rootTrans;
}

void BuildGroup::Step() {
  const Ref<SceneObject> runner = RunnerObject();
  if (!StartShowBuild || !runner) return;
  for (BuildConfig& config : buildCfgs) {
    // Stream uses rootTrans without a check, so RootOf has to succeed first.
    if (RootOf(config)) Stream(config, *runner);
  }
}

void BuildGroup::Stream(BuildConfig& config, const SceneObject& runner) {
  const MapManager& chain = *MapManager::Instance();
  for (BuildInfo& info : config.infos) {
    if (info.isSpawned) {
      if (info.isHide || config.isStatic) continue;
      // There was no object to borrow, or it has gone since. Marking the entry hidden makes later
      // steps pass over it.
      if (!info.build) {
        info.isHide = true;
        continue;
      }
      const Vector3 position = info.build->Position();
      // While PauseBuildLogic holds for this position the decoration stays, even far behind the
      // runner.
      if (IsLeftBehind(position, runner, chain) && !chain.PauseBuildLogic(position)) {
        info.isHide = true;
        ReturnBuild(info.build);
      }
      continue;
    }
    const Vector3 position = config.rootTrans->PointToWorld(info.localPos);
    // sqrtBuildShowDistance is a squared distance as well. A static config ignores it but still
    // waits for PauseBuildLogic.
    const bool near = (position - runner.Position()).SquaredLength() < chain.sqrtBuildShowDistance;
    if (!(near || config.isStatic) || chain.PauseBuildLogic(position)) continue;
    // Marked before borrowing, so a name the pool cannot supply is not asked for again every
    // frame.
    info.isSpawned = true;
    info.isHide = false;
    info.build = BorrowBuild(info.buildName);
    if (info.build) Place(info, *info.build, *config.rootTrans);
  }
}

void BuildGroup::HideBuilds() {
  // Stops Step from borrowing again before the piece is next enabled.
  StartShowBuild = false;
  for (BuildConfig& config : buildCfgs) {
    for (BuildInfo& info : config.infos) {
      ReturnBuild(info.build);
      // Lets the entry be shown in the next use. isHide can stay set, since Stream clears it when
      // it shows the entry.
      info.isSpawned = false;
    }
  }
  for (PieceCreature* creature : Creatures()) creature->RecycleChild();
}

void BuildGroup::Reset() {
  // Decorations keep their streaming marks on a revival. The rolling things below are in none of
  // the lists, so they are searched for each time, inactive ones included.
  for (PieceCreature* creature : Creatures()) creature->ResetForRevival();
  constexpr auto kEverywhere = Search::IncludeInactive;
  for (const Ref<GunMuControll>& log : Object().FindAllInChildren<GunMuControll>(kEverywhere)) log->Reset();
  for (const Ref<GunshiControl>& stone : Object().FindAllInChildren<GunshiControl>(kEverywhere))
    stone->Reset();
  for (const Ref<MutongCtrol>& barrel : Object().FindAllInChildren<MutongCtrol>(kEverywhere)) barrel->Reset();
}

std::vector<BuildInfoData> BuildGroup::GetBuildInfoData(int configIndex) {
  BuildConfig& config = buildCfgs.at(configIndex);
  std::vector<BuildInfoData> records;
  for (const BuildInfo& info : config.infos) {
    BuildInfoData& record = records.emplace_back();
    record.buildName = info.buildName;
    // Goes through world space from the config's root to the piece. With an unturned, unscaled
    // root at (0, 0, 10) in the piece, (1, 0, 2) becomes (1, 0, 12).
    record.localPosition = Object().PointToLocal(RootOf(config)->PointToWorld(info.localPos));
    record.localRotation = info.localRot;
    record.localScale = info.localScale;
  }
  return records;
}

void BuildGroup::CreateBuildInfos() {
  for (BuildConfig& config : buildCfgs) {
    // The children of the root are destroyed below, so a config rooted at the piece itself is
    // skipped. One without children keeps its records, which makes a second run harmless to them.
    if (!RootOf(config) || config.rootTrans.Get() == &Object() || config.rootTrans->ChildCount() == 0)
      continue;
    config.infos.clear();
    for (const Ref<SceneObject>& child : config.rootTrans->Children()) {
      const BuildInfo info{WithoutCopySuffix(child->name), child->LocalPosition(), child->LocalEuler(),
                           child->LocalScale()};
      // Compared only with the records kept so far, so the first of several equal decorations
      // stays.
      const bool isDuplicate = std::ranges::any_of(
          config.infos, [&info](const BuildInfo& other) { return IsDuplicate(info, other); });
      isDuplicate ? LogInfo("去除重复的装饰物：" + child->name) : config.infos.push_back(info);
      // Duplicates go too; the records now stand for the children.
      child->DestroyNow();
    }
  }
}

void BuildGroup::CreateBuilds() {
  for (BuildConfig& config : buildCfgs) {
    for (const BuildInfo& info : config.infos) {
      // These objects are not entered in the records, so streaming neither counts nor returns
      // them.
      const Ref<SceneObject> build = SpawnManager::Instance()->GetBuildObjectInEdit(info.buildName);
      if (build) Place(info, *build, *RootOf(config));
    }
  }
}

// Replaces whatever the lists held. Inactive children are included, so a creature that is switched
// off at the time is found too.
void BuildGroup::MatchControl() {
  constexpr auto kEverywhere = Search::IncludeInactive;
  songshukickCtrlList = Object().FindAllInChildren<SongshukickCtrol>(kEverywhere);
  monkeyWalkControlList = Object().FindAllInChildren<MonkeyWalkControl>(kEverywhere);
  tuitujiCtrlList = Object().FindAllInChildren<TuitujiControl>(kEverywhere);
  tigerCtrlList = Object().FindAllInChildren<TigerControl>(kEverywhere);
  tigerCtrl1List = Object().FindAllInChildren<TigerControl1>(kEverywhere);
  moveObstacleCtrlList = Object().FindAllInChildren<MoveObstacleCtrol>(kEverywhere);
  birdCtrlList = Object().FindAllInChildren<BirdControl>(kEverywhere);
  ballCtrlList = Object().FindAllInChildren<BallControl>(kEverywhere);
}

}  // namespace tamber
