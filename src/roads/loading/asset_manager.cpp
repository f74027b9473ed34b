/*
 * Keeps road pieces and coins in pools, lends them to the road and takes them back. Requests by
 * map id or by list index lead to getObject, which reuses a parked copy or else builds one from a
 * scene list, a template or level data. addObject brings a piece back and files it under its name,
 * so the name is the key in both directions and has to carry the theme. WhenCreated comes first,
 * as it sets the shared instance and builds the index that the curve and map-count lookups read.
 * Coins go round in a queue of their own.
 */
#include "roads/loading/asset_manager.h"

#include <algorithm>

#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "gameflow/master.h"
#include "leveldata/data_serializer.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_node.h"
#include "roads/chain/map_random.h"
#include "roads/chain/piece_name.h"
#include "roads/ground/road_model.h"
#include "roads/loading/scene_load_manager.h"
#include "roads/scenery/stretches.h"
#include "track/segment.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(AssetManager)

namespace {

// Spreads the first filling of the coin queue over several frames; see InitCoin.
constexpr int kCoinsPerFrame = 30;
/// In this theme a flight keeps to the pieces 1 to 3.
constexpr int kFlightTheme = 3;
/// What each of the toy city's ground pieces is built on.
constexpr std::string_view kGroundTemplate = "scene4/ground";

// The upper bound is exclusive, so this draws 1, 2 or 3.
int DrawFlightPiece() { return Random().Int(1, 4); }

/// Nothing, with an error logged, for a name that belongs in no pool.
std::optional<int> PoolTheme(const std::string& name) {
  // Callers index dicArrys with theme - 1, so a theme of 1 to 6 is what keeps that index within 0
  // to 5.
  const std::optional<int> theme = ThemeOfPiece(name);
  if (theme && *theme >= 1 && *theme <= AssetManager::kThemeCount) return theme;
  LogError("the road piece " + name + " has no theme in its name");
  return std::nullopt;
}

Ref<SceneObject> FindNamed(const std::vector<Ref<SceneObject>>& templates, const std::string& name) {
  // A list may have empty slots, so an entry is tested before its name is read.
  const auto found =
      std::ranges::find_if(templates, [&](const auto& entry) { return entry && entry->name == name; });
  return found == templates.end() ? nullptr : *found;
}

void Park(SceneObject& object) {
  object.SetActive(false);
  object.SetPosition(AssetManager::initLocation);
}

}  // namespace

void AssetManager::Describe(Fields<AssetManager>& fields) {
  fields.Add("MapList", &AssetManager::MapList);
  fields.Add("GuideMapList", &AssetManager::GuideMapList);
  fields.Add("ropeRoadList", &AssetManager::ropeRoadList);
  fields.Add("swimRoadList", &AssetManager::swimRoadList);
  fields.Add("BossMapList", &AssetManager::BossMapList);
  fields.Add("TranslateMapList", &AssetManager::TranslateMapList);
  fields.Add("SceneTranslateList", &AssetManager::SceneTranslateList);
  fields.Add("PropCoin", &AssetManager::PropCoin);
  fields.Add("PreLoadCoinNum", &AssetManager::PreLoadCoinNum);
  fields.Add("puzzle", &AssetManager::puzzle);
  fields.Add("jewel", &AssetManager::jewel);
  fields.Add("moonCake", &AssetManager::moonCake);
  fields.Add("shoes", &AssetManager::shoes);
  fields.Add("pineapple", &AssetManager::pineapple);
  fields.Add("pineappleNew", &AssetManager::pineappleNew);
  fields.Add("strawberry", &AssetManager::strawberry);
  fields.Add("orange", &AssetManager::orange);
  fields.Add("banana", &AssetManager::banana);
  fields.Add("lollipop", &AssetManager::lollipop);
  fields.Add("redEnvelope", &AssetManager::redEnvelope);
  fields.Add("snowMan", &AssetManager::snowMan);
  fields.Add("water", &AssetManager::water);
  fields.Add("fertilize", &AssetManager::fertilize);
  fields.Add("stoneAudio", &AssetManager::stoneAudio);
  fields.Add("worldCupRoadTemplate", &AssetManager::worldCupRoadTemplate);
  fields.Add("isShowStartScene", &AssetManager::isShowStartScene);
  fields.Add("isShowRoadName", &AssetManager::isShowRoadName);
  fields.Add("roleId", &AssetManager::roleId);
  fields.Add("life", &AssetManager::life);
}

void AssetManager::WhenCreated() {
  self = this;
  IndexMapList();
}

// Works in the order parked copy, fresh copy, none. A name without a valid theme skips both
// attempts and ends as a missing piece.
AssetManager::Piece AssetManager::getObject(const std::string& name) {
  Piece piece;
  if (const std::optional<int> theme = PoolTheme(name)) {
    piece = TakeParked(*theme, name);
    if (!piece) piece = MakeFresh(*theme, name);
  }
  if (!piece) {
    // A piece whose level data is damaged has been told of already.
    if (!refusedSegments.contains(name)) ReportFault("missing road piece " + name);
    return nullptr;
  }
  piece->SetParent(nullptr);
  piece->SetActive(true);
  return piece;
}

AssetManager::Piece AssetManager::TakeParked(int theme, const std::string& name) {
  // Asking for a name for the first time files an empty queue under it. The loop pops after each
  // look, so the piece it settles on has left the queue: from an empty reference, A and B, it
  // drops the first, returns A and leaves B.
  std::deque<Piece>& parked = dicArrys[theme - 1][name];
  Piece piece;
  for (; !piece && !parked.empty(); parked.pop_front()) piece = parked.front();
  return piece;
}

AssetManager::Piece AssetManager::MakeFresh(int theme, const std::string& name) {
  // Boss pieces are also noted in bossRoadPool, through which a theme switch destroys them whether
  // they are on the road or parked. A reference still filed in dicArrys is then skipped by
  // TakeParked.
  if (const Template boss = FindNamed(BossMapList, name))
    return bossRoadPool.emplace_back(NamedCopyOf(boss, name));
  // The toy city's exit and transitions are older pieces, which its level data does not hold.
  for (const auto* list : {&SceneTranslateList, &TranslateMapList}) {
    if (const Template listed = FindNamed(*list, name)) return NamedCopyOf(listed, name);
  }
  return GetRoadSystemObj(theme, name);
}

void AssetManager::addObject(Piece piece) {
  if (!piece) return;
  // Switching it off also takes the time suffix off its name.
  Park(*piece);
  if (piece->name == kStartPieceName) return piece->Destroy();
  piece->name = WithoutCopySuffix(piece->name);
  // A name without an underscore is not filed: the piece stays switched off at initLocation under
  // whatever parent it had. A name whose theme is refused just below ends the same way, but with
  // an error logged.
  if (piece->name.find('_') == std::string::npos) return;
  const std::optional<int> theme = PoolTheme(piece->name);
  if (!theme) return;

  piece->SetParent(Object());
  std::deque<Piece>& parked = dicArrys[*theme - 1][piece->name];
  // Filing one piece twice would lend it to two places on the road. The entry already in the queue
  // is left there, and TakeParked and ParkedCount pass over references that have gone empty.
  if (std::ranges::find(parked, piece) == parked.end()) return parked.push_back(piece);
  LogInfo(piece->name + " already exist");
  piece->DestroyNow();
}

// A piece's theme comes from its name, so a name is filed in one pool at most and the first match
// settles the count.
int AssetManager::ParkedCount(const std::string& name) const {
  for (const Pool& pool : dicArrys) {
    const auto parked = pool.find(name);
    if (parked != pool.end()) return int(std::ranges::count_if(parked->second, &Piece::Get));
  }
  return 0;
}

AssetManager::Piece AssetManager::GetRoadSystemObj(int theme, const std::string& name) {
  if (theme == kToyCityTheme) return BuildGroundPiece(name, LoadRoadSystemSegment(name));
  return NamedCopyOf(FindTemplate(fmt::format("scene{}/{}", theme, name)), name);
}

std::shared_ptr<Segment> AssetManager::LoadRoadSystemSegment(const std::string& name) {
  // A damaged piece is told of once, as it is first loaded; the road goes on without it.
  if (self && self->refusedSegments.contains(name)) return nullptr;
  std::shared_ptr<Segment> segment;
  try {
    const std::optional<std::string> bytes = ReadResource("Segments/" + name);
    if (bytes) segment = DecodeSegment(name, *bytes);
  } catch (const ContentError&) {
    // The name is noted before the error goes on to the caller, so the next request for it returns
    // none without reading the data again.
    if (self) self->refusedSegments.insert(name);
    throw;
  }
  if (!segment && self) self->refusedSegments.insert(name);
  return segment;
}

std::shared_ptr<Segment> AssetManager::DecodeSegment(const std::string& name, std::string_view bytes) {
  std::shared_ptr<Segment> segment;
  // The segment stays null unless the deserializer hands one back, and callers take null as a
  // refusal. Noting the refusal is left to LoadRoadSystemSegment, since packaged data is decoded
  // here too.
  Guarded(fmt::format("Segments/{}.bytes", name),
          [&] { segment = DataSerializer::Deserialize<Segment>(bytes, SegmentFactory::Instance()); });
  if (segment) segment->id = name;
  return segment;
}

AssetManager::Piece AssetManager::BuildGroundPiece(const std::string& name,
                                                   const std::shared_ptr<Segment>& segment) {
  if (!segment) return nullptr;
  // The theme's ground template brings what level data leaves out, such as the pace walkers time themselves
  // by.
  Piece piece = NamedCopyOf(FindTemplate(kGroundTemplate), name);
  if (!piece) {
    piece = SceneObject::Create(name);
    piece->SetPosition(initLocation);
  }
  // Stays false if the generators report failure or do not finish, and the half-built piece is
  // then destroyed rather than pooled.
  bool built = false;
  Guarded(name, [&] {
    built = RoadModelConfig::CreateChunkFromSegmentGenerators(*segment, *piece,
                                                              *SceneObject::Create("model", piece));
  });
  if (built) return piece;
  piece->DestroyNow();
  return nullptr;
}

AssetManager::Piece AssetManager::CopyOf(Template original) {
  return original ? Instantiate(original) : nullptr;
}

// The copy gets the plain piece name because addObject later files it by that name. Bending has to
// be finished on the original first, or each copy would be taken from unbent scenery.
AssetManager::Piece AssetManager::NamedCopyOf(Template original, const std::string& name) {
  if (!original) return nullptr;
  // A piece built ahead may still have scenery to bend.
  FinishBends(*original);
  const Piece copy = Instantiate(original, initLocation, Quaternion::kIdentity);
  copy->name = name;
  return copy;
}

AssetManager::Piece AssetManager::GetNormalMap() {
  MapManager& chain = *MapManager::Instance();
  MapRandom& sequencer = *chain.mapRandom;
  if (Master::gameMode == GameMode::Fly && chain.themeId == kFlightTheme) {
    return GetNormalMapById(kFlightTheme, DrawFlightPiece());
  }
  // Without an exit to leave by, the sequencer simply goes on to its next list.
  const bool leaving = !isSceneMapFinished && sequencer.IsSceneMapFinished();
  if (const Piece exit = leaving ? GetSceneTranslateMap(sequencer.SceneID) : nullptr) {
    isSceneMapFinished = SceneLoadManager::self->startLoading = true;
    return exit;
  }
  isSceneMapFinished = false;
  // When the chain adds no new row, its current nextMap is returned and id keeps its old value.
  if (!chain.AddNextMapConfig(sequencer, true)) return chain.nextMap;
  const MapManager::Row& row = chain.nextMapConfig;
  if (!row) return nullptr;
  id = row->mapID;
  return GetNormalMapById(row->sceneID, id);
}

AssetManager::Piece AssetManager::GetNormalMapById(int theme, int mapId) {
  return getObject(PieceName(theme, mapId));
}

// The list supplies only the name; the piece itself comes from the pool. The range check also
// covers indices computed from a theme: GetBossStartMap turns theme 2 into index 2, while theme 0
// would give -2 and so none.
AssetManager::Piece AssetManager::GetListed(const std::vector<Template>& list, int index) {
  if (index < 0 || index >= int(list.size()) || !list[index]) return nullptr;
  return getObject(list[index]->name);
}

// Themes count from 1 and the list from 0. An exit has to carry a MapNode, on which it is marked
// as the way out of the theme.
AssetManager::Piece AssetManager::GetSceneTranslateMap(int theme) {
  const Piece exit = GetListed(SceneTranslateList, theme - 1);
  if (exit) exit->Find<MapNode>()->isSceneTranslate = true;
  return exit;
}

AssetManager::Piece AssetManager::GetTransitionMap(int kind) { return GetListed(TranslateMapList, kind - 1); }

// The counter moves on even when the slot is empty, so such a call returns none and the next one
// tries the following entry. With two entries, the third call is the first to give a normal piece.
AssetManager::Piece AssetManager::GetGuideMap() {
  return guideMapId < int(GuideMapList.size()) ? GetListed(GuideMapList, guideMapId++) : GetNormalMap();
}

AssetManager::Piece AssetManager::GetRopeMap() {
  if (ropeMapId < int(ropeRoadList.size())) return GetListed(ropeRoadList, ropeMapId++);
  // The call that finds the list used up ends the tutorial and still returns a normal piece, so
  // the road gets no gap.
  MapManager::Instance()->EndRopeTutorial();
  return GetNormalMap();
}

AssetManager::Piece AssetManager::GetSwimMap() {
  if (swimMapId < int(swimRoadList.size())) return GetListed(swimRoadList, swimMapId++);
  MapManager::Instance()->EndSwimTutorial();
  return GetNormalMap();
}

void AssetManager::IndexMapList() {
  for (int index = 0; index < int(MapList.size()); ++index) {
    const Ref<MapNode> node = MapList[index] ? MapList[index]->Find<MapNode>() : nullptr;
    if (!node) continue;
    // The arrays are indexed from 0, but curveRoadNames and countThemes use the theme as authored,
    // from 1. The checked at() calls throw for a theme outside 1 to 6.
    const int theme = node->ThemeID - 1;
    if (node->ID == 1) indexStart.at(theme) = index;
    // Zero means that no transition has been found yet for the theme.
    if (node->transitionType != 0 && indexTransition.at(theme) == 0) {
      indexTransition[theme] = index;
      LogInfo(fmt::format("indexTransition:{}", index));
    }
    if (node->isCurve) curveRoadNames[node->ThemeID].push_back(MapList[index]->name);
    // Transitions are counted apart, so that GetMaxSubID, and with it the draw in GetNextMapId,
    // covers the normal pieces only.
    ++(node->transitionType != 0 ? circleInTheme : countInTheme).at(theme);
    if (node->transitionType == 0) countThemes = std::max(countThemes, node->ThemeID);
  }
}

AssetManager::Template AssetManager::GetMap(int theme, int mapId) const {
  return MapList.at(mapId + indexStart.at(theme - 1));
}

int AssetManager::GetNextMapId(int theme) const {
  LogInfo(fmt::format("GetNextMapId:{}", theme));
  // The exclusive upper bound needs the added 1: with 8 normal pieces the draw is Int(1, 9), which
  // gives 1 to 8. In flight the theme plays no part.
  return Master::gameMode == GameMode::Fly ? DrawFlightPiece() : Random().Int(1, 1 + GetMaxSubID(theme));
}

AssetManager::Piece AssetManager::GetCurveMap(int theme) {
  // A theme without curves gets an empty list here, which the next line turns into none before
  // anything is drawn.
  const std::vector<std::string>& names = curveRoadNames[theme];
  return names.empty() ? nullptr : getObject(names[Random().Int(0, int(names.size()))]);
}

Routine AssetManager::InitCoin() {
  // The parent has to exist before the first PutbackCoin, which hangs each coin under it.
  CoinsTR = SceneObject::Create("Coins", Object());
  coinList.clear();
  for (int i = 0; i < PreLoadCoinNum && PropCoin; ++i) {
    PutbackCoin(Instantiate(PropCoin, initLocation, Quaternion::kIdentity));
    // The pause also falls on i = 0, so the first frame makes a single coin and later ones 30
    // each. With 200 coins, 181 are made by the seventh pause and the last 19 follow in one go.
    if (i % kCoinsPerFrame == 0) co_await NextFrame();
  }
  co_await NextFrame();
}

Ref<SceneObject> AssetManager::GetCoin() {
  Ref<SceneObject> coin;
  for (; !coin && !coinList.empty(); coinList.pop_front()) coin = coinList.front();
  // An empty queue is no limit: the extra coin joins the queue when it is given back, so the store
  // grows to the largest number in use at once.
  if (!coin) coin = Instantiate(PropCoin, CoinsTR);
  coin->SetActive(true);
  return coin;
}

void AssetManager::PutbackCoin(Ref<SceneObject> coin) {
  if (!coin) return;
  coin->name = "coin";
  Park(*coin);
  // A borrower may have hung the coin under a road piece, and it has to come away before that
  // piece is parked or destroyed.
  if (CoinsTR) coin->SetParent(CoinsTR);
  // A coin given back twice would be lent to two patterns at once.
  if (std::ranges::find(coinList, coin) == coinList.end()) coinList.push_back(coin);
}

void AssetManager::CreateWorldCupRoad() {
  // Clearing the old arena first means that at most one is held at a time.
  DestroyWorldCupRoad();
  worldCupRoad = Instantiate(worldCupRoadTemplate);
  worldCupRoad->SetActive(true);
}

void AssetManager::DestroyWorldCupRoad() {
  if (worldCupRoad) worldCupRoad->Destroy();
  // Dropping the reference makes a second call do nothing.
  worldCupRoad = nullptr;
}

}  // namespace tamber
