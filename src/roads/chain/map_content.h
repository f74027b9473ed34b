#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/vector.h"

// The tables that a map sequencer walks, and the rows that it yields.

namespace tamber {

/// Row kinds: one fixed piece, a draw from a library, a pack in order, a special row, a drawn pack in order.
enum class MapType { 指定, 随机, 打组, 特殊, 随机组 };
ENGINE_ENUM(MapType, 指定, 随机, 打组, 特殊, 随机组)

/// The `mapID` of a special row. Its `obstacleID` and `decorationID` count rows to skip.
enum class SpecialRow { SkipOrNext, SkipOrSkip, RopeTutorial, SwimTutorial, AntagonistOnly, LeadsOnly };

/// One authored row of a scene's list.
struct MapContent {
  static void Describe(engine::Fields<MapContent>& fields);
  /// The short form: "A:piece_scheme:speed", "R:library:speed", "Z:pack:speed" or "Boss:speed".
  static MapContent FromText(std::string_view text);

  MapType type = MapType::指定;
  /// By `type`: a piece, a library, a pack, a SpecialRow or a pack list. Tables count from 1.
  int mapID = 1;
  int obstacleID = 1;
  int decorationID = 1;
  int pathID = 1;
  float speed = 0;
  float pipeSpeed = 0;
  std::vector<float> speeds;
  /// Special rows: comma-separated probabilities, one for each pass through the list.
  std::string info;
  /// The author's comment.
  std::string commit;
};

/// One scene's rows. Its pieces are named "Road_<SceneID>_<id>".
struct MapContentArr {
  static void Describe(engine::Fields<MapContentArr>& fields);

  int SceneID = 1;
  std::vector<MapContent> mapContents;
};

/// A piece with its obstacle scheme, decoration scheme and path. A scheme of 0 is none.
struct MapEntry {
  /// From "piece_scheme[_decoration[_path]]".
  static std::optional<MapEntry> Parse(std::string_view text);

  int mapID = 0;
  int obstacleID = 0;
  int decorationID = 0;
  int pathID = 1;
};

/// A library or a pack, whose `maps` lists entries with commas between; or likewise a list of pack numbers.
struct MapLib {
  static void Describe(engine::Fields<MapLib>& fields);

  std::vector<std::string> Entries() const;
  /// Logs a malformed entry and gives those before it.
  std::vector<MapEntry> ParseData() const;
  int Count() const { return int(ParseData().size()); }
  int GetMapID(int index) const { return ParseData().at(index).mapID; }
  int GetObstacleID(int index) const { return ParseData().at(index).obstacleID; }
  int GetDecorationID(int index) const { return ParseData().at(index).decorationID; }
  /// One fixed row for each entry.
  std::vector<MapContent> GetMapContentArray(float speed) const;

  std::string maps = "3_1,3_2,3_3,3_4,3_5,3_15";
  std::string info = "地图库描述";
};

/// A row as the sequencer yields it: one piece with its schemes, or a special row.
struct MapConfig : MapEntry {
  MapType type = MapType::指定;
  int sceneID = 1;
  float speed = 0;
  std::vector<float> speeds;
  std::string info;
  /// How often this scene's list had been completed when the row was taken.
  int loop = 0;
};

/// How many copies of a piece to preload.
struct LoadMapInfo {
  int mapID = 0;
  int num = 1;
};

/// By piece id, and those by scene id.
using SceneLoadTable = std::map<int, LoadMapInfo>;
using LoadTable = std::map<int, SceneLoadTable>;

}  // namespace tamber
