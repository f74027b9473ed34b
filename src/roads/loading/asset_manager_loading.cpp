// Filling the pools when the game scene opens, and swapping them at a change of theme.

#include "engine/io/files.h"
#include "engine/io/packages.h"
#include "engine/io/resources.h"
#include "engine/render/mesh.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "foundation/inhouse/quarn_log.h"
#include "gameflow/loading/loading_ui.h"
#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/spawn_manager.h"
#include "player/camera/camera_follow.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_random.h"
#include "roads/chain/piece_name.h"
#include "roads/loading/asset_manager.h"
#include "roads/loading/quality_manager.h"
#include "roads/loading/scene_load_manager.h"
#include "roads/scenery/stretches.h"

namespace tamber {

using namespace engine;

namespace {

constexpr int kPiecesPerFrame = 3;

void MergeInto(LoadTable& table, const MapRandom& sequencer) {
  LoadTable other;
  sequencer.GetAllMapID(other);
  for (const auto& [scene, pieces] : other) {
    for (const auto& [mapID, info] : pieces) {
      LoadMapInfo& merged = table[scene].try_emplace(mapID, info).first->second;
      merged.num = std::max(merged.num, info.num);
    }
  }
}

/// What the frames' thread has built so far, in the units of AssetManager::kWorkAheadPerFrame.
int64_t WorkDone() {
  return Mesh::VerticesChangedOnThisThread() + AssetManager::kWorkPerObject * LiveObjectCount();
}

}  // namespace

void AssetManager::WhenEnabled() {
  if (!LoadingUI::instance) return OnLoadImageSucess();
  // Once the scene that holds the chain has started whole, on the frame that it opens.
  Post(WhileAlive([this] { Run(BuildTemplatesAhead()); }));
  LoadingUI::instance->StartLoadImages({this, &AssetManager::OnLoadImageSucess});
}

void AssetManager::OnLoadImageSucess() {
  Run(InitCoin());
  Run(LoadSceneAsset());
}

Routine AssetManager::BuildTemplatesAhead() {
  // A piece's first build costs from nothing to more than a frame, by the meshes that it merges and bends.
  // From the frame on which the game scene opens, the templates are built in the order in which the loading
  // lays the pieces and ahead of it, so that the loading only copies them and ends on the frame that it
  // always did. A bend's scenery, the most of its cost, is bent a mesh at a time.
  int64_t spent = 0;
  const auto count = [&spent](auto&& work) {
    const int64_t before = WorkDone();
    work();
    spent += std::max<int64_t>(0, WorkDone() - before);
  };
  for (const auto& [theme, pieces] : TableForStartUp()) {
    // The toy city's pieces are built from level data, a copy at a time.
    if (theme == kToyCityTheme) continue;
    for (const auto& piece : pieces) {
      count([&] {
        const BendsAhead leftToBend;
        BuildTemplateAhead(fmt::format("scene{}/{}", theme, PieceName(theme, piece.second.mapID)));
      });
      for (bool bending = true; bending;) {
        count([&] { bending = BendNextAhead(); });
        if (spent < kWorkAheadPerFrame) continue;
        spent = 0;
        co_await NextFrame();
      }
    }
  }
}

Routine AssetManager::LoadSceneAsset() {
  co_await NextFrame();
  sceneLoadMaps = TableForStartUp();
  Run(PreloadingAllRoads(sceneLoadMaps));
  co_await NextFrame();
  StartSpawnPool();
  while (!IsLoadingComplete()) co_await NextFrame();

  for (size_t i = 0; i < GuideMapList.size() && GameInf() && GameInf()->IsGuide(); ++i) {
    FileCopyOf(GuideMapList[i]);
    co_await NextFrame();
  }
  for (size_t i = 0; i < TranslateMapList.size(); ++i) {
    FileCopyOf(TranslateMapList[i]);
    co_await NextFrame();
    SetProgress(0.95f + 0.05f * float(i) / float(TranslateMapList.size()));
  }
  GameInf() ? GameInf()->LoadSceneAsset() : StartRunWithoutMenus();
}

LoadTable AssetManager::TableForStartUp() const {
  const MapManager& chain = *MapManager::Instance();
  LoadTable table;
  QualityManager::isLow ? chain.mapRandom->GetCurrentSceneMapID(table) : chain.mapRandom->GetAllMapID(table);
  for (const Ref<MapRandom>& subRun : {chain.hitBallMapRandom, chain.dribbleMapRandom}) {
    if (subRun) MergeInto(table, *subRun);
  }
  return table;
}

void AssetManager::StartSpawnPool() {
  if (const Ref<SpawnManager> pool = SpawnManager::Instance()) {
    return pool->Init(WhileAlive([this] { OnSpawnManagerLoaded(); }));
  }
  LogError("the scene has no spawn pool");
  OnSpawnManagerLoaded();
}

void AssetManager::SetProgress(float progress) {
  loadingProgress = progress;
  // A faulty loading screen must not hold up the loading itself.
  if (LoadingUI::instance && LoadingUI::instance->IsLive())
    Guarded("the loading bar", [progress] { LoadingUI::instance->SetProgressValue(progress); });
}

void AssetManager::FileCopyOf(Template original) {
  if (original) addObject(NamedCopyOf(original, original->name));
}

void AssetManager::StartRunWithoutMenus() {
  MapManager::Instance()->Init();
  if (CameraFollow::self) CameraFollow::self->Init();
  if (PlayerControl::self) PlayerControl::self->StartGame();
  Master::gameState = GameState::Running;
}

Routine AssetManager::PreloadingAllRoads(LoadTable table) {
  return Preload(std::move(table), [](int theme) -> PieceMaker {
    return [theme](const std::string& name) { return GetRoadSystemObj(theme, name); };
  });
}

Routine AssetManager::LoadMapBunldes(LoadTable table) {
  return Preload(std::move(table), [](int theme) -> PieceMaker {
    const std::optional<std::string> bytes = ReadResource(fmt::format("Map/road{}", theme));
    const Package package = Package::Unpack(bytes.value_or("")).value_or(Package());
    return [theme, package](const std::string& name) -> Piece {
      if (theme != kToyCityTheme) return NamedCopyOf(package.LoadTemplate(name), name);
      const std::string* data = package.Find(name);
      return data ? BuildGroundPiece(name, DecodeSegment(name, *data)) : nullptr;
    };
  });
}

Routine AssetManager::Preload(LoadTable table, std::function<PieceMaker(int theme)> makerFor) {
  size_t total = 0;
  for (const auto& scene : table) total += scene.second.size();
  int loaded = 0;
  // Whatever ends the walk, loading must not wait for it for ever.
  try {
    for (const auto& scene : table) {
      const PieceMaker make = makerFor(scene.first);
      for (const auto& piece : scene.second) {
        if (!PreloadPiece(scene.first, piece.second, make)) continue;
        ++loaded;
        if (loaded % kPiecesPerFrame != 0) continue;
        SetProgress(0.3f + 0.45f * float(loaded) / float(total));
        co_await NextFrame();
      }
    }
  } catch (const std::exception& error) {
    LogError(fmt::format("loading the road pieces stopped: {}", error.what()));
  }
  isRoadLoading = false;
}

bool AssetManager::PreloadPiece(int theme, const LoadMapInfo& info, const PieceMaker& make) {
  const std::string name = PieceName(theme, info.mapID);
  for (int copy = 0; copy < info.num; ++copy) {
    Piece piece;
    Guarded(name, [&] { addObject(piece = make(name)); });
    if (piece) continue;
    QuarnLog::Error(fmt::format("Scene{}/{} 不存在！", theme, name));
    return false;
  }
  return true;
}

Routine AssetManager::initObjects() {
  for (const std::vector<Template>* list : std::array{&GuideMapList, &BossMapList, &MapList}) {
    for (const Template& original : *list) {
      FileCopyOf(original);
      co_await NextFrame();
    }
  }
  if (GameInf()) GameInf()->ShowMainUI();
}

void AssetManager::Reset() {
  isFirstLoad = true;
  isSceneMapFinished = false;
  preThemeId = nextThemeId;
  if (SceneLoadManager::self) SceneLoadManager::self->Reset();
}

void AssetManager::RemoveAndLoadSceneMap(int previousTheme, int nextTheme) {
  if (!std::exchange(isFirstLoad, false)) preThemeId = previousTheme;
  nextThemeId = nextTheme;
  Run(RemoveAndLoadMapAsset());
}

Routine AssetManager::RemoveAndLoadMapAsset() {
  // Whatever ends the swap, the new theme must come, or the exit piece would repeat for ever.
  try {
    if (QualityManager::isLow) {
      if (SpawnManager::Instance()) co_await SpawnManager::Instance()->LoadPreloadingData(nextThemeId);
      if (preThemeId != 1) co_await UnloadPreviousTheme();
    }
    co_await DestroyOneAFrame(&bossRoadPool);
    if (QualityManager::isLow && nextThemeId != 1) {
      sceneLoadMaps = MapManager::Instance()->mapRandom->GetSceneMapID(nextThemeId);
      co_await PreloadingAllRoads(sceneLoadMaps);
    }
  } catch (const std::exception& error) {
    LogError(fmt::format("changing the theme's road pieces stopped: {}", error.what()));
  }
  if (SceneLoadManager::self) SceneLoadManager::self->OnSceneMapLoaded();
}

Routine AssetManager::UnloadPreviousTheme() {
  Pool& pool = dicArrys.at(preThemeId - 1);
  const LoadTable loaded = sceneLoadMaps;
  for (const auto& scene : loaded) {
    for (const auto& piece : scene.second) {
      const auto parked = pool.find(PieceName(scene.first, piece.first));
      if (parked != pool.end()) co_await DestroyOneAFrame(&parked->second);
    }
  }
}

Routine AssetManager::DestroyOneAFrame(std::deque<Piece>* pieces) {
  while (!pieces->empty()) {
    const Piece piece = pieces->front();
    pieces->pop_front();
    if (!piece) continue;
    piece->DestroyNow();
    co_await NextFrame();
  }
}

}  // namespace tamber
