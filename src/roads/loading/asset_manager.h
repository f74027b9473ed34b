#pragma once

#include <array>
#include <deque>
#include <set>

#include "engine/scene/component.h"
#include "roads/chain/map_content.h"

namespace tamber {

class Segment;

/// The store of road pieces and coins. It loads them when the game scene opens, keeps them parked out of
/// sight, lends them to the road and takes them back.
class AssetManager : public engine::Component {
 public:
  using Piece = engine::Ref<engine::SceneObject>;
  using Template = engine::Ref<engine::SceneObject>;

  static constexpr int kThemeCount = 6;
  static constexpr engine::Vector3 initLocation{1000, 1000, 1000};
  static void Describe(engine::Fields<AssetManager>& fields);

  // The piece pools.
  /// A parked copy or a fresh one, active and without a parent; none, with the name reported, when missing.
  Piece getObject(const std::string& name);
  /// Parks and files it. The start piece, and a piece that is already filed, are destroyed.
  void addObject(Piece piece);
  /// A fresh copy from "scene<theme>/<name>", or for the toy city from the level data "Segments/<name>".
  static Piece GetRoadSystemObj(int theme, const std::string& name);
  static std::shared_ptr<Segment> LoadRoadSystemSegment(const std::string& name);
  int ParkedCount(const std::string& name) const;

  // What the road chain lays. Each is none when the scene lists no such piece.
  Piece GetNormalMap();
  Piece GetNormalMapById(int theme, int mapId);
  /// The theme's exit.
  Piece GetSceneTranslateMap(int theme);
  Piece GetTransitionMap(int kind);
  Piece GetBossStartMap(int theme) { return GetListed(BossMapList, 2 * theme - 2); }
  Piece GetBossMap(int theme) { return GetListed(BossMapList, 2 * theme - 1); }
  /// Each goes through its list, and then on to the normal pieces.
  Piece GetGuideMap();
  Piece GetRopeMap();
  Piece GetSwimMap();

  // The index of `MapList`.
  Template GetMap(int theme, int mapId) const;
  static int GetMaxTheme() { return kThemeCount; }
  int GetMaxSubID(int theme) const { return countInTheme.at(theme - 1); }
  int GetNextMapId(int theme) const;
  Piece GetCurveMap(int theme);

  // Loading.
  void OnLoadImageSucess();
  void OnSpawnManagerLoaded() { SpawnManagerLoading = false; }
  bool IsLoadingComplete() const { return !SpawnManagerLoading && !isRoadLoading; }
  /// The share of the loading bar that the road has reached.
  float LoadingProgress() const { return loadingProgress; }
  /// At the start of a run.
  void Reset();
  void RemoveAndLoadSceneMap(int previousTheme, int nextTheme);
  engine::Routine PreloadingAllRoads(LoadTable table);
  /// The work that a frame spends on building the road pieces' templates ahead of the loading: a vertex of a
  /// mesh made (merged or bent) is one, an object built kWorkPerObject. A frame ends with the first step that
  /// takes it over this, where a step is a template without its bend, or one mesh or object bent. The
  /// loading lays three pieces a frame from the frame after the scene opens, and the start's heaviest bends
  /// come among its first pieces: with less than this a frame, the loading overtakes and builds one whole.
  static constexpr int64_t kWorkAheadPerFrame = 48000;
  static constexpr int64_t kWorkPerObject = 20;
  /// The same from the packages "Map/road<theme>" in the content folder.
  engine::Routine LoadMapBunldes(LoadTable table);
  /// Loads one copy of each listed template instead, and opens the main menu.
  engine::Routine initObjects();

  // Coins. One that is handed out must come back exactly once.
  engine::Routine InitCoin();
  engine::Ref<engine::SceneObject> GetCoin();
  void PutbackCoin(engine::Ref<engine::SceneObject> coin);
  int ParkedCoinCount() const { return int(coinList.size()); }

  // Special pickups: a new copy for the caller to place and destroy, or none without the template.
  Piece CreatePuzzle() const { return CopyOf(puzzle); }
  Piece createJewelObj() const { return CopyOf(jewel); }
  Piece createMoonCakeObj() const { return CopyOf(moonCake); }
  Piece createShoesObj() const { return CopyOf(shoes); }
  Piece CreatePineappleObj() const { return CopyOf(pineapple); }
  Piece CreatePineappleObjNew() const { return CopyOf(pineappleNew); }
  Piece CreateStrawBerryNew() const { return CopyOf(strawberry); }
  Piece CreateOrangeObjNew() const { return CopyOf(orange); }
  Piece CreateBananaObj() const { return CopyOf(banana); }
  Piece CreateLollipop() const { return CopyOf(lollipop); }
  Piece CreateRedEnvelope() const { return CopyOf(redEnvelope); }
  Piece CreateSnowMan() const { return CopyOf(snowMan); }
  Piece CreateWater() const { return CopyOf(water); }
  Piece CreateFertilize() const { return CopyOf(fertilize); }
  bool CanCreateMoonCakeObj() const { return bool(moonCake); }
  bool CanCreateShoesObj() const { return bool(shoes); }
  bool IsCreateSnowMan() const { return bool(snowMan); }
  bool IsCreateWater() const { return bool(water); }
  bool IsCreateFertilize() const { return bool(fertilize); }

  /// Replaces the arena of the world-cup match.
  void CreateWorldCupRoad();
  void DestroyWorldCupRoad();

  static inline engine::Ref<AssetManager> self;

  // Authored.
  std::vector<Template> MapList, GuideMapList, ropeRoadList, swimRoadList;
  /// For each theme, the piece that starts the fight and the road on which it goes on.
  std::vector<Template> BossMapList;
  /// Into a theme: from 1, from 2 to 3, from 2 to 4, from 3, from 4.
  std::vector<Template> TranslateMapList;
  /// Each theme's exit.
  std::vector<Template> SceneTranslateList;
  Template PropCoin;
  int PreLoadCoinNum = 200;
  Template puzzle, jewel, moonCake, shoes, pineapple, pineappleNew, strawberry, orange, banana, lollipop;
  Template redEnvelope, snowMan, water, fertilize;
  Template stoneAudio;
  Template worldCupRoadTemplate;
  bool isShowStartScene = true;
  bool isShowRoadName = false;
  /// For a run without the menus.
  int roleId = 1;
  int life = 5;

  Piece worldCupRoad;
  /// The next entry of each tutorial list.
  int guideMapId = 0, ropeMapId = 0, swimMapId = 0;
  /// The map id of the last normal piece asked for.
  int id = -1;

 private:
  using PieceMaker = std::function<Piece(const std::string& name)>;
  using Pool = std::map<std::string, std::deque<Piece>>;

  void WhenCreated() override;
  void WhenEnabled() override;
  void IndexMapList();
  static Piece CopyOf(Template original);
  static Piece NamedCopyOf(Template original, const std::string& name);
  static Piece BuildGroundPiece(const std::string& name, const std::shared_ptr<Segment>& segment);
  static std::shared_ptr<Segment> DecodeSegment(const std::string& name, std::string_view bytes);
  Piece TakeParked(int theme, const std::string& name);
  Piece MakeFresh(int theme, const std::string& name);
  Piece GetListed(const std::vector<Template>& list, int index);
  void FileCopyOf(Template original);

  engine::Routine LoadSceneAsset();
  engine::Routine BuildTemplatesAhead();
  LoadTable TableForStartUp() const;
  void StartSpawnPool();
  void SetProgress(float progress);
  void StartRunWithoutMenus();
  engine::Routine Preload(LoadTable table, std::function<PieceMaker(int theme)> makerFor);
  bool PreloadPiece(int theme, const LoadMapInfo& info, const PieceMaker& make);
  engine::Routine RemoveAndLoadMapAsset();
  engine::Routine UnloadPreviousTheme();
  static engine::Routine DestroyOneAFrame(std::deque<Piece>* pieces);

  std::array<Pool, kThemeCount> dicArrys;
  /// Pieces of level data that could not be read or decoded, and have been told of once.
  std::set<std::string> refusedSegments;
  /// Every boss piece made since the last theme switch, live or parked.
  std::deque<Piece> bossRoadPool;
  /// The exit piece has been handed out for this end of the list.
  bool isSceneMapFinished = false;

  std::map<int, std::vector<std::string>> curveRoadNames;
  std::array<int, kThemeCount> countInTheme{}, circleInTheme{}, indexStart{}, indexTransition{};
  int countThemes = 1;

  LoadTable sceneLoadMaps;
  bool SpawnManagerLoading = true;
  bool isRoadLoading = true;
  float loadingProgress = 0;
  /// The theme whose pieces are loaded, and the one being switched to.
  int preThemeId = 1, nextThemeId = 1;
  bool isFirstLoad = false;

  engine::Ref<engine::SceneObject> CoinsTR;
  std::deque<engine::Ref<engine::SceneObject>> coinList;
};

}  // namespace tamber
