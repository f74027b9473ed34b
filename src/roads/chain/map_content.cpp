/*
 * Turns authored text into map rows: a single row from a short form with colons, and a library or
 * pack from one string of entries with commas. FromText itself reports nothing and keeps defaults
 * for what it cannot read; the reader set in MapContent::Describe then rejects a row without a
 * positive speed. MapLib stores its text alone and parses it again on each call, so a change to
 * the text takes effect at once.
 */
#include "roads/chain/map_content.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/io/document.h"
#include "engine/io/text.h"

namespace tamber {

using namespace engine;

void MapContent::Describe(Fields<MapContent>& fields) {
  fields.Add("type", &MapContent::type);
  fields.Add("mapID", &MapContent::mapID);
  fields.Add("obstacleID", &MapContent::obstacleID);
  fields.Add("decorationID", &MapContent::decorationID);
  fields.Add("pathID", &MapContent::pathID);
  fields.Add("speed", &MapContent::speed);
  fields.Add("pipeSpeed", &MapContent::pipeSpeed);
  fields.Add("speeds", &MapContent::speeds);
  fields.Add("info", &MapContent::info);
  fields.Add("commit", &MapContent::commit);
  fields.ReadWith([](void* value, const Document& node) {
    // Only a scalar is read as the short form; for any other node the value is left untouched.
    if (!node.IsScalar()) return false;
    const MapContent& row = *static_cast<MapContent*>(value) = FromText(node.Text());
    // An unknown prefix and an unreadable speed both leave the speed at 0, so this one test
    // catches either.
    if (row.speed <= 0) node.Fail("expected A:piece_scheme:speed, R:library:speed or Z:pack:speed");
    return true;
  });
}

// "A:3_2:12" gives piece 3 with scheme 2 at speed 12, and "R:4:10" gives library 4 with obstacleID
// left at 1.
MapContent MapContent::FromText(std::string_view text) {
  std::vector<std::string> parts = Split(text, ':');
  // Padding makes the fixed indexes below valid for short texts, and parts past the third are
  // dropped.
  parts.resize(3);
  MapContent row;
  if (parts[0] == "Boss") {
    row.type = MapType::特殊;
    // The boss form has no id, so its speed is the second part.
    row.speed = ParseFloat(parts[1]).value_or(0);
    return row;
  }
  if (parts[0] != "A" && parts[0] != "R" && parts[0] != "Z") return row;
  row.type = parts[0] == "A" ? MapType::指定 : parts[0] == "R" ? MapType::随机 : MapType::打组;
  std::vector<std::string> ids = Split(parts[1], '_');
  ids.resize(2);
  row.mapID = ParseInt(ids[0]).value_or(row.mapID);
  row.obstacleID = ParseInt(ids[1]).value_or(row.obstacleID);
  row.speed = ParseFloat(parts[2]).value_or(0);
  return row;
}

void MapContentArr::Describe(Fields<MapContentArr>& fields) {
  fields.Add("SceneID", &MapContentArr::SceneID);
  fields.Add("mapContents", &MapContentArr::mapContents);
}

// "3_15" gives piece 3 and scheme 15, with no decoration and path 1. An unreadable number among
// the first four parts rejects the whole entry, while parts after the fourth are ignored.
std::optional<MapEntry> MapEntry::Parse(std::string_view text) {
  const std::vector<std::string> parts = Split(text, '_');
  if (parts.size() < 2) return std::nullopt;
  MapEntry entry;
  int* const values[] = {&entry.mapID, &entry.obstacleID, &entry.decorationID, &entry.pathID};
  for (size_t i = 0; i < parts.size() && i < std::size(values); ++i) {
    const std::optional<int> value = ParseInt(parts[i]);
    if (!value) return std::nullopt;
    *values[i] = *value;
  }
  return entry;
}

void MapLib::Describe(Fields<MapLib>& fields) {
  fields.Add("maps", &MapLib::maps);
  fields.Add("info", &MapLib::info);
}

std::vector<std::string> MapLib::Entries() const { return Split(maps, ','); }

std::vector<MapEntry> MapLib::ParseData() const {
  std::vector<MapEntry> entries;
  for (const std::string& text : Entries()) {
    const std::optional<MapEntry> entry = MapEntry::Parse(text);
    if (!entry) {
      LogError(fmt::format("malformed entry \"{}\" in \"{}\"", text, maps));
      break;
    }
    entries.push_back(*entry);
  }
  return entries;
}

std::vector<MapContent> MapLib::GetMapContentArray(float speed) const {
  std::vector<MapContent> rows;
  for (const MapEntry& entry : ParseData()) {
    rows.push_back({.mapID = entry.mapID,
                    .obstacleID = entry.obstacleID,
                    .decorationID = entry.decorationID,
                    .speed = speed});
  }
  return rows;
}

}  // namespace tamber
