#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "roads/chain/map_content.h"

namespace tamber {

/// The map sequencer: walks the authored scene lists row by row and says which piece comes next.
class MapRandom : public engine::Component {
 public:
  static constexpr int SPEED_NUM = 2;
  static void Describe(engine::Fields<MapRandom>& fields);

  /// Nothing, with an error logged, when no list has a row or the row points outside the tables.
  std::optional<MapConfig> GetNextMapContent();
  std::optional<MapConfig> SkipMap(int skipNum);
  bool IsSceneMapFinished() const;
  void ResetMapRandom();
  /// Leaves the current list, which counts as a pass, for the first row of another.
  void SetMapContentToFirst(int sceneID);
  /// Both count from 1.
  std::optional<MapConfig> GotoNewSceneAndMap(int sceneId, int mapId);

  // What to preload: every piece that the lists can ask for, with the copies needed at once.
  void GetAllMapID(LoadTable& table) const;
  void GetCurrentSceneMapID(LoadTable& table) const { CountScene(SceneID, table); }
  void GetNextSceneMapID(LoadTable& table) const { CountScene(SceneID + 1, table); }
  LoadTable GetSceneMapID(int sceneID) const;

  int GetSceneMapID() const { return SceneMapId; }
  int GetSceneMapCount(int sceneID) const;
  int GetFirstSceneID() const;
  std::vector<int> GetAllSceneID() const;
  /// The pieces of list `id`, every pack of a drawn-pack row included.
  int GetRoadCount(int id) const;
  /// The library or the packs that a row takes its entries from.
  std::vector<const MapLib*> SourcesOf(const MapContent& row) const;

  static inline engine::Ref<MapRandom> self;

  /// A list's position must equal its SceneID.
  std::vector<MapContentArr> mapContentArrList;
  std::vector<MapLib> mapLib{{"3_1,3_2,3_3,3_4,3_5,3_15", "纯岩石"}};
  std::vector<MapLib> mapPackage{{"1_16,1_17", "连续螃蟹难"}};
  std::vector<MapLib> mapPackageIDsArr{{"1,2", "连续螃蟹难"}};
  /// Whether two library rows in succession may draw the same entry.
  bool isRandomRepeat = true;
  /// Plays only the rows from mapContentStartID to mapContentEndID, counted from 1, over and over.
  bool isDebug = false;
  /// What the editor shows of each row; play reads none of them.
  int sceneNum = 3;
  bool isShowDecorationID = false, isShowPathID = false, isShowCommit = false;
  int mapContentStartID = 0;
  int mapContentEndID = 0;

  /// The current list, from 1, and the next row in it, from 0.
  int SceneID = 1;
  int SceneMapId = 0;
  /// The next entry of the current pack, and the pack drawn for the current row.
  int ArrayMapId = 0;
  int RandomPackMapId = -1;

 private:
  void WhenStarted() override;
  void Rewind();
  void MoveToRow(int index);
  const MapContent* LocateRow();
  /// Also moves on. Nothing when the tables lack what the row names.
  std::optional<MapEntry> TakeEntry(const MapContent& row);
  std::string DrawFromLibrary(const MapLib& library);
  std::string NextOfPack(const MapLib& pack);
  void CountScene(int sceneID, LoadTable& table) const;

  /// Completed passes, by list.
  std::map<int, int> sceneLoopCount;
  /// The last draw from a library.
  std::string preRandomId;
};

/// A sequencer as the preload calculator takes it.
struct MapRandomInfo {
  static void Describe(engine::Fields<MapRandomInfo>& fields);

  engine::Ref<MapRandom> mapRandom;
  bool buildStatic = true;
};

}  // namespace tamber
