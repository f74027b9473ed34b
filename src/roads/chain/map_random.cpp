/*
 * Turns the authored rows into a stream of map pieces and works out how many copies to preload.
 * GetNextMapContent has LocateRow find a playable row, passing over finished lists, then TakeEntry
 * picks the piece and moves the position on. SceneID and SceneMapId hold that position, with
 * ArrayMapId and RandomPackMapId for the place inside a pack. The counting side, through
 * CountScene, reads the same tables but leaves the position alone.
 */
#include "roads/chain/map_random.h"

#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(MapRandom)

namespace {

/// Tables count from 1. Null outside.
template <class Item>
const Item* Numbered(const std::vector<Item>& table, int number) {
  return number >= 1 && number <= int(table.size()) ? &table[number - 1] : nullptr;
}

/// Works out from the two rows before each row how many copies of a piece may be on the road at once.
class CopyCounter {
 public:
  CopyCounter(SceneLoadTable& table, bool drawsMayRepeat) : table(table), drawsMayRepeat(drawsMayRepeat) {}

  /// `pieces` are all that the row can lay, and `endings` those that it can end on.
  void AddRow(const std::vector<int>& pieces, std::vector<int> endings, bool isRandom) {
    for (const int mapID : pieces) AddToMapDiction(mapID, isRandom);
    secondPrevious = std::exchange(previous, std::move(endings));
  }

 private:
  void AddToMapDiction(int mapID, bool isRandom) {
    // An entry that is already in the table is kept, so counts carry over from row to row, and a
    // later pair can raise num but not lower it.
    const auto [known, isNew] = table.try_emplace(mapID, LoadMapInfo{mapID, 1});
    if (isNew) return;
    int& num = known->second.num;
    for (const int p2 : secondPrevious) {
      for (const int p1 : previous) {
        // With repeats off, a random row that follows two or more possible endings ignores the
        // pairs in which the previous row ended on this same piece.
        if (isRandom && !drawsMayRepeat && previous.size() >= 2 && p1 == mapID) continue;
        // Piece 5 in three successive fixed rows gets here on the third row and is given 3 copies.
        if (p1 == mapID && p2 == mapID) num = 3;
        if (p1 != mapID && p2 != mapID && num == 1) num = 2;
      }
    }
  }

  SceneLoadTable& table;
  bool drawsMayRepeat;
  std::vector<int> previous{0}, secondPrevious{0};
};

}  // namespace

void MapRandom::Describe(Fields<MapRandom>& fields) {
  fields.Add("mapContentArrList", &MapRandom::mapContentArrList);
  fields.Add("mapLib", &MapRandom::mapLib);
  fields.Add("mapPackage", &MapRandom::mapPackage);
  fields.Add("mapPackageIDsArr", &MapRandom::mapPackageIDsArr);
  fields.Add("isRandomRepeat", &MapRandom::isRandomRepeat);
  fields.Add("isDebug", &MapRandom::isDebug);
  fields.Add("sceneNum", &MapRandom::sceneNum);
  fields.Add("isShowDecorationID", &MapRandom::isShowDecorationID);
  fields.Add("isShowPathID", &MapRandom::isShowPathID);
  fields.Add("isShowCommit", &MapRandom::isShowCommit);
  fields.Add("mapContentStartID", &MapRandom::mapContentStartID);
  fields.Add("mapContentEndID", &MapRandom::mapContentEndID);
  fields.Add("SceneID", &MapRandom::SceneID);
}

void MapRandomInfo::Describe(Fields<MapRandomInfo>& fields) {
  fields.Add("mapRandom", &MapRandomInfo::mapRandom);
  fields.Add("buildStatic", &MapRandomInfo::buildStatic);
}

void MapRandom::WhenStarted() {
  self = this;
  Rewind();
}

void MapRandom::ResetMapRandom() {
  Rewind();
  sceneLoopCount.clear();
}

void MapRandom::Rewind() {
  if (!isDebug) SceneID = 1;
  MoveToRow(isDebug ? mapContentStartID - 1 : 0);
}

void MapRandom::MoveToRow(int index) {
  // A mapContentStartID left at 0 arrives here as -1 and becomes the first row.
  SceneMapId = std::max(index, 0);
  ArrayMapId = 0;
  RandomPackMapId = -1;
}

void MapRandom::SetMapContentToFirst(int sceneID) {
  // The pass is credited to the list being left, so this comes before SceneID changes.
  ++sceneLoopCount[SceneID];
  SceneID = sceneID;
  MoveToRow(0);
}

bool MapRandom::IsSceneMapFinished() const {
  const MapContentArr* list = Numbered(mapContentArrList, SceneID);
  return !list || SceneMapId >= int(list->mapContents.size());
}

std::optional<MapConfig> MapRandom::SkipMap(int skipNum) {
  SceneMapId = std::max(SceneMapId + skipNum, 0);
  return GetNextMapContent();
}

std::optional<MapConfig> MapRandom::GotoNewSceneAndMap(int sceneId, int mapId) {
  const MapContentArr* list = Numbered(mapContentArrList, sceneId);
  // Both numbers are checked before anything moves, so a bad request leaves the position as it
  // was.
  if (!list || !Numbered(list->mapContents, mapId)) return std::nullopt;
  SceneID = sceneId;
  MoveToRow(mapId - 1);
  return GetNextMapContent();
}

std::optional<MapConfig> MapRandom::GetNextMapContent() {
  const MapContent* row = LocateRow();
  if (!row) {
    LogError(Object().name + ": no scene list has a row");
    return std::nullopt;
  }
  MapConfig config;
  config.sceneID = GetFirstSceneID();
  config.speed = row->speed;
  config.speeds = row->speeds;
  config.loop = sceneLoopCount[SceneID];
  if (config.speeds.empty()) {
    config.speeds.resize(SPEED_NUM);
    config.speeds[0] = row->speed;
  }
  if (row->type == MapType::特殊) {
    config.type = row->type;
    config.info = row->info;
  }

  // Taken now because TakeEntry may move on. For index 4 it is 5, which is both the row's number
  // in the log and the index of the next row. A failure moves there, dropping what is left of a
  // pack.
  const int rowNumber = SceneMapId + 1;
  const std::optional<MapEntry> entry = TakeEntry(*row);
  if (!entry) {
    LogError(fmt::format("{}: row {} of scene {} names no valid entry", Object().name, rowNumber, SceneID));
    MoveToRow(rowNumber);
    return std::nullopt;
  }
  static_cast<MapEntry&>(config) = *entry;
  return config;
}

const MapContent* MapRandom::LocateRow() {
  // With 3 lists and the position at the end of list 2, the loop meets lists 2, 3, 1 and 2; one
  // try fewer would miss the rows at the start of list 2.
  const int listCount = int(mapContentArrList.size());
  // The current list may be met twice: at its end, and again from its start.
  for (int tried = 0; tried <= listCount; ++tried) {
    // mapContentEndID is the last row, counted from 1: for rows 3 to 5 the indexes run from 2 to
    // 4, and 5 goes back to 2.
    if (isDebug && SceneMapId >= mapContentEndID) {
      ++sceneLoopCount[SceneID];
      MoveToRow(mapContentStartID - 1);
    }
    if (!IsSceneMapFinished()) return &mapContentArrList[SceneID - 1].mapContents[SceneMapId];
    SetMapContentToFirst(SceneID < listCount ? SceneID + 1 : 1);
  }
  return nullptr;
}

std::optional<MapEntry> MapRandom::TakeEntry(const MapContent& row) {
  if (row.type == MapType::指定 || row.type == MapType::特殊) {
    ++SceneMapId;
    return MapEntry{row.mapID, row.obstacleID, row.decorationID, row.pathID};
  }
  const std::vector<const MapLib*> sources = SourcesOf(row);
  if (sources.empty()) return std::nullopt;
  if (row.type == MapType::随机) return MapEntry::Parse(DrawFromLibrary(*sources[0]));
  if (row.type == MapType::打组) return MapEntry::Parse(NextOfPack(*sources[0]));
  // One pack is drawn and then kept until MoveToRow sets -1 again, so its entries come out in
  // order across several calls.
  if (RandomPackMapId < 0) RandomPackMapId = Random().Int(0, int(sources.size()));
  return MapEntry::Parse(NextOfPack(*sources.at(RandomPackMapId)));
}

std::string MapRandom::DrawFromLibrary(const MapLib& library) {
  std::vector<std::string> entries = library.Entries();
  // SceneMapId counts from 0 but is read here as a number from 1, which gives the row before: 4
  // gives index 3, and 0 gives null.
  const MapContent* previousRow = Numbered(mapContentArrList[SceneID - 1].mapContents, SceneMapId);
  if (!isRandomRepeat && previousRow && previousRow->type == MapType::随机) {
    std::erase(entries, preRandomId);
    // A library that holds nothing but the last draw has to repeat it.
    if (entries.empty()) entries.push_back(preRandomId);
  }
  ++SceneMapId;
  return preRandomId = entries[Random().Int(0, int(entries.size()))];
}

std::string MapRandom::NextOfPack(const MapLib& pack) {
  const std::vector<std::string> entries = pack.Entries();
  const std::string entry = entries.at(ArrayMapId);
  // A pack of two stays on its row after the first call, with ArrayMapId at 1, and moves on at the
  // second.
  if (++ArrayMapId == int(entries.size())) MoveToRow(SceneMapId + 1);
  return entry;
}

std::vector<const MapLib*> MapRandom::SourcesOf(const MapContent& row) const {
  std::vector<const MapLib*> sources;
  if (row.type == MapType::随机) sources.push_back(Numbered(mapLib, row.mapID));
  if (row.type == MapType::打组) sources.push_back(Numbered(mapPackage, row.mapID));
  const MapLib* packList = row.type == MapType::随机组 ? Numbered(mapPackageIDsArr, row.mapID) : nullptr;
  if (packList) {
    for (const std::string& number : packList->Entries()) {
      // Text that isn't a number becomes 0, which Numbered turns into null, and the erase below
      // drops it.
      sources.push_back(Numbered(mapPackage, ParseInt(number).value_or(0)));
    }
  }
  std::erase(sources, nullptr);
  return sources;
}

void MapRandom::GetAllMapID(LoadTable& table) const {
  for (int sceneID = 1; sceneID <= int(mapContentArrList.size()); ++sceneID) CountScene(sceneID, table);
}

LoadTable MapRandom::GetSceneMapID(int sceneID) const {
  LoadTable table;
  CountScene(sceneID, table);
  return table;
}

void MapRandom::CountScene(int sceneID, LoadTable& table) const {
  const int listCount = int(mapContentArrList.size());
  // GetNextSceneMapID may ask for the list after the last one: with 3 lists, 4 wraps to 1.
  const MapContentArr* list =
      Numbered(mapContentArrList, sceneID > listCount ? sceneID - listCount : sceneID);
  if (!list) return;
  CopyCounter counter(table[list->SceneID], isRandomRepeat);
  for (const MapContent& row : list->mapContents) {
    if (row.type == MapType::特殊) continue;
    std::vector<int> pieces, packEndings;
    if (row.type == MapType::指定) pieces.push_back(row.mapID);
    for (const MapLib* source : SourcesOf(row)) {
      for (const MapEntry& entry : source->ParseData()) pieces.push_back(entry.mapID);
      // pieces grows across the packs, so its last item is where this pack ends. Library rows
      // leave packEndings empty, since whichever entry is drawn also ends the row.
      if (row.type != MapType::随机 && !pieces.empty()) packEndings.push_back(pieces.back());
    }
    counter.AddRow(pieces, packEndings.empty() ? pieces : packEndings,
                   row.type == MapType::随机 || row.type == MapType::随机组);
  }
}

int MapRandom::GetSceneMapCount(int sceneID) const {
  const MapContentArr* list = Numbered(mapContentArrList, sceneID);
  if (!list) LogError(fmt::format("sceneID：{}无效！", sceneID));
  return list ? int(list->mapContents.size()) : 0;
}

int MapRandom::GetFirstSceneID() const { return mapContentArrList.at(SceneID - 1).SceneID; }

std::vector<int> MapRandom::GetAllSceneID() const {
  std::vector<int> ids;
  for (const MapContentArr& list : mapContentArrList) {
    LogInfo(std::to_string(list.SceneID));
    ids.push_back(list.SceneID);
  }
  return ids;
}

int MapRandom::GetRoadCount(int id) const {
  int count = 0;
  // A bad id throws here, whereas GetSceneMapCount logs it and gives 0.
  for (const MapContent& row : mapContentArrList.at(id - 1).mapContents) {
    if (row.type != MapType::打组 && row.type != MapType::随机组) {
      ++count;
      continue;
    }
    const std::vector<const MapLib*> packs = SourcesOf(row);
    if (packs.empty()) LogError("打组ID超过组数量");
    for (const MapLib* pack : packs) count += pack->Count();
  }
  return count;
}

}  // namespace tamber
