/*
 * Draws debugging aids with the engine's immediate-mode UI and reads its buttons in the Step of
 * each component. The map text is gathered anew from MapManager every time and drawn as one block.
 * The time and fog buttons change engine-wide settings. The XML trial needs the folder set in
 * WhenCreated before Path can name its file; FirstSave then fills in a missing file, and the two
 * buttons write it or load it into myData, whose first slot is shown.
 */
#include "tools/debug/overlays.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/io/xml.h"
#include "engine/render/atmosphere.h"
#include "engine/scene/registry.h"
#include "engine/ui/immediate.h"
#include "foundation/dynamic_data.h"
#include "roads/chain/map_manager.h"

namespace tamber {

ENGINE_COMPONENT(DebugMapInfo)
ENGINE_COMPONENT(TimeScaleTest)
ENGINE_COMPONENT(XmlOperator)

void DebugMapInfo::Describe(engine::Fields<DebugMapInfo>& fields) { fields.Add("type", &DebugMapInfo::type); }

std::vector<std::string> DebugMapInfo::Lines() const {
  const engine::Ref<MapManager> chain = MapManager::instance;
  // Without a MapManager there is no text at all, not even the distance, which comes from
  // DynamicData.
  if (!chain) return {};
  if (type == DebugType::奔跑距离) return {"当前距离: " + engine::FloatText(DynamicData::RunDistance) + "米"};

  std::vector<std::string> lines;
  // A line needs its own piece and a current one too, so the list stays empty while curMap is
  // empty, whatever preMap and nextMap hold. A piece without a configuration row is shown by its
  // name.
  const auto describe = [&](std::string_view label, const MapManager::Piece& piece,
                            const MapManager::Row& row) {
    if (!piece || !chain->curMap) return;
    lines.push_back(std::string(label) +
                    (row ? fmt::format("Road_{}_{} 障碍: {} 装饰: {} 速度: {}", row->sceneID, row->mapID,
                                       row->obstacleID, row->decorationID, row->speed)
                         : piece->name));
  };
  describe("上张地图名称: ", chain->preMap, chain->preMapConfig);
  describe("当前地图名称: ", chain->curMap, chain->curMapConfig);
  describe("下张地图名称: ", chain->nextMap, chain->nextMapConfig);
  return lines;
}

void DebugMapInfo::Step() {
  constexpr float kLineHeight = 40;
  const std::vector<std::string> lines = Lines();
  if (lines.empty()) return;
  const engine::Rect box{10, 10, 600, kLineHeight * lines.size()};
  engine::ImmediateBox(box);
  // The integer division comes last: a screen 1080 wide gives size 40, one 720 wide gives 28800 /
  // 1080 = 26.
  engine::ImmediateLabel(box, engine::Join(lines, "\n"), engine::Color::kWhite,
                         engine::ToInt(engine::Env().screenSize.x) * 40 / 1080);
}

void TimeScaleTest::WhenCreated() {
  widthRate = engine::Env().screenSize.x / SCREEN_WIDTH;
  heightRate = engine::Env().screenSize.y / SCREEN_HEIGHT;
}

void TimeScaleTest::Step() {
  // Positions in a 720 by 1280 layout. Rows lie 70 apart and a button is 60 high, which leaves
  // gaps of 10.
  constexpr std::pair<float, float> kScalesByY[] = {{470, 0.1f}, {540, 0.5f}, {610, 1}, {680, 2}, {750, 3}};
  for (const auto& [y, scale] : kScalesByY) {
    if (Button(600, y, "x" + engine::FloatText(scale))) engine::SetTimeScale(scale);
  }
  bool& fog = engine::WorldFog().enabled;
  if (Button(0, 610, fog ? "关闭雾效" : "开启雾效")) fog = !fog;
}

bool TimeScaleTest::Button(float x, float y, std::string text) const {
  // On a 1080 by 1920 screen both rates are 1.5, so the button at (600, 470) lands at (900, 705)
  // and measures 180 by 90.
  return engine::ImmediateButton({x * widthRate, y * heightRate, 120 * widthRate, 60 * heightRate},
                                 std::move(text));
}

void UserData::Describe(engine::Fields<UserData>& fields) { fields.Add("_iUser", &UserData::_iUser); }

std::string XmlOperator::SerializeObject(const UserData& data) {
  return engine::ToXml(data, {.indent = false});
}

UserData XmlOperator::DeserializeObject(std::string_view text) {
  return engine::FromXml<UserData>(text, {.source = _FileName});
}

void XmlOperator::WhenCreated() { _FileLocation = engine::Env().dataFolder; }

void XmlOperator::FirstSave() {
  if (!engine::FileExists(Path())) Write({"中文测试", "?", 0, 0}, 1);
}

void XmlOperator::Save(std::string first, std::string second, float number, int count) {
  Write({std::move(first), std::move(second), number, count}, myData.size());
}

void XmlOperator::Load() {
  size_t slot = 0;
  // A missing file reads as empty text and leaves myData as it was. Blank lines take no slot,
  // lines beyond the tenth record are ignored, and slots without a line keep their old record.
  for (const std::string& line : engine::Split(engine::ReadFile(Path()).value_or(""), '\n')) {
    if (!line.empty() && slot < myData.size()) myData[slot++] = DeserializeObject(line);
  }
}

void XmlOperator::Step() {
  if (engine::ImmediateButton({0, 0, 100, 40}, "save")) Save("ceshi1", "测试2", 1.23f, 50);
  if (engine::ImmediateButton({200, 0, 100, 40}, "load")) {
    Load();
    // Stays set, so the record remains on screen after the frame of the click.
    ShowData = true;
  }
  if (!ShowData) return;

  const CeshiData& shown = myData[0]._iUser;
  engine::Rect area{170, 170, 100, 50};
  for (const std::string& text :
       {shown.Ceshi1, shown.Ceshi2, engine::FloatText(shown.Ceshi3), std::to_string(shown.Ceshi4)}) {
    engine::ImmediateLabel(area, text);
    area.x += area.width;
  }
}

std::string XmlOperator::Path() const { return fmt::format("{}/{}", _FileLocation, _FileName); }

void XmlOperator::Write(const CeshiData& record, int lines) const {
  // Load splits at line breaks, so a record has to fit on one line: hence the XML without
  // indentation and the trimming. The line is then repeated, 10 times for Save and once for
  // FirstSave.
  const std::string line = engine::Trim(SerializeObject({record}));
  std::string problem;
  if (!engine::WriteFile(Path(), engine::Join(std::vector(lines, line), "\n") + "\n", &problem)) {
    engine::LogError(Path() + ": " + problem);
  }
}

}  // namespace tamber
