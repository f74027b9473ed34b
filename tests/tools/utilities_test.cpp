/*
 * Checks the smaller tools: spreadsheet conversion, output path checks, text helpers, debug
 * overlays and render helpers. File tests work below the data folder and compare what is on disk
 * before and after a refusal. Overlay tests feed pointer taps through real frames, because a
 * button reacts to a press and a release seen in separate frames.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include <sys/stat.h>
#include "engine/core/environment.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "roads/chain/map_manager.h"
#include "support/scene_test.h"
#include "tools/debug/overlays.h"
#include "tools/debug/render_tests.h"
#include "tools/text/excel_reader.h"
#include "tools/text/text_tools.h"
#include "tools/tool_files.h"

namespace tamber {
namespace {

using engine::SceneObject;
using engine::Vector3;
using testing::ElementsAre;

/// From the top left, as overlays count.
void TapAt(float x, float y) {
  // Pointer input counts y from the bottom, so the height is flipped here. Press and release each
  // get a frame of their own.
  for (const bool down : {true, false}) {
    engine::input::FeedPointerButton(down, {x, engine::Env().screenSize.y - y});
    engine::StepFrame();
  }
}

TEST(Spreadsheet, BecomesJsonLinesAndADamagedOneLeavesThemInPlace) {
  const std::string input = engine::Env().dataFolder + "/Excel/missionInfo.xls";
  const std::string output = engine::Env().dataFolder + "/Resources/Config/missionInfo.txt";
  const std::string sheet = engine::ReadFile("tests/tools/data/missions.xls").value();
  EXCELREADER& reader = *SceneObject::Create("Reader")->Add<EXCELREADER>();
  reader.attributes = {"id", "name", "reward"};
  // There is no input file yet, so the conversion must throw before it leaves any output.
  EXPECT_THROW(reader.Convert(), std::runtime_error);
  ASSERT_TRUE(engine::WriteFile(input, sheet));
  ASSERT_TRUE(reader.Convert());

  // Keeping just the first 700 bytes damages the sheet. The conversion has to fail before it
  // touches the output of the successful run.
  ASSERT_TRUE(engine::WriteFile(input, sheet.substr(0, 700)));
  EXPECT_THROW(reader.Convert(), std::runtime_error);
  // The file stores 跑 as the escape 8dd1, followed directly by the 500 of the text. Either letter
  // case is accepted.
  EXPECT_THAT(engine::ReadFile(output).value(), testing::ContainsRegex(R"(\\u8[dD][dD]1500)"));
  // Clearing the buffer ensures that the text compared below came from reading the file and not
  // from the conversion.
  reader.str.clear();
  reader.readJson(output);
  EXPECT_EQ(reader.str, R"({"id":"1","name":"跑500米","reward":"2.5"}
{"id":"2","name":"coins","reward":"100"}
)");
}

TEST(Spreadsheet, TakesANameAndNoPathAndNoHugeFile) {
  const std::string folder = engine::Env().dataFolder;
  const std::string sheet = engine::ReadFile("tests/tools/data/missions.xls").value();
  // A real sheet lies one level above the input folder, so the names that climb out would find
  // something to convert. Their refusal is due to the name and not to an absent file.
  ASSERT_TRUE(engine::WriteFile(folder + "/escaped.xls", sheet));
  EXCELREADER& reader = *SceneObject::Create("Reader")->Add<EXCELREADER>();
  reader.attributes = {"id"};
  for (const char* name : {"../escaped", "../../escaped", "/escaped", "Excel/../../escaped", ""}) {
    reader.fileName = name;
    EXPECT_THROW(reader.Convert(), std::runtime_error) << name;
  }
  EXPECT_FALSE(engine::FileExists(folder + "/escaped.txt"));

  reader.fileName = "huge";
  // One byte over the cap is the smallest size that must be refused.
  ASSERT_TRUE(
      engine::WriteFile(folder + "/Excel/huge.xls", std::string(toolfiles::kSheetCap.bytes + 1, '\0')));
  EXPECT_THROW(reader.Convert(), std::runtime_error);
}

// Covers a target that exists but is a pipe or a folder, a parent that is missing, and a parent
// that is a regular file. A new name in an existing folder passes.
TEST(ToolFiles, AnOutputNeedsItsFolderAndReplacesOnlyARegularFile) {
  const std::string folder = engine::Env().dataFolder;
  ASSERT_TRUE(engine::WriteFile(folder + "/old.png", "old"));
  ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
  EXPECT_NO_THROW(toolfiles::RequireOutputFile(folder + "/old.png"));
  EXPECT_NO_THROW(toolfiles::RequireOutputFile(folder + "/new.png"));
  for (const std::string& refused :
       {folder + "/pipe", folder, folder + "/missing/new.png", folder + "/old.png/x"})
    EXPECT_THROW(toolfiles::RequireOutputFile(refused), std::runtime_error) << refused;
  EXPECT_THROW(toolfiles::RequireOutputFolder(folder + "/missing"), std::runtime_error);
  EXPECT_THROW(toolfiles::RequireOutputFolder(folder + "/old.png"), std::runtime_error);
  // The checks report a missing folder and do not create it.
  EXPECT_FALSE(engine::FolderExists(folder + "/missing"));
}

TEST(Spreadsheet, EscapesAreReadInEitherCase) {
  // An escape with too few digits stays as written. The pair d83e dd8a is joined into one
  // character, since neither half stands for anything alone.
  EXPECT_EQ(EXCELREADER::uncode(R"(\u4e2d\U4E2D\u12\ud83e\udd8a)"), R"(中中\u12🦊)");
  EXPECT_EQ(EXCELREADER::UnicodeToString("//u4e2d//u6587"), "中文");
}

TEST(Des, MatchesOpenSslAndRefusesAnotherKey) {
  // openssl enc -des-cbc -K 6b33792d38636872 -iv 6b33792d38636872 -base64
  constexpr std::string_view kCipher = "X3gfim2kHhWAe/b/oAk+Ug==";
  // The key doubles as the initial vector. The text is 15 bytes in UTF-8, so padding fills it to
  // two blocks of 8.
  EXPECT_EQ(Common::Encrypt("你好, Tamber!", "k3y-8chr"), kCipher);
  EXPECT_EQ(Common::Decrypt(kCipher, "k3y-8chr"), "你好, Tamber!");
  // A key that does not fit yields no value, while a key of the wrong length throws. Callers have
  // to handle the two differently.
  EXPECT_EQ(Common::Decrypt(kCipher, "otherkey"), std::nullopt);
  EXPECT_THROW(Common::Encrypt("text", "short"), std::invalid_argument);
}

TEST(Timestamps, ReadAsLocalTimeAndAsAnAge) {
  // In POSIX notation CST-8 means eight hours ahead of UTC, with the sign reversed. The setting
  // holds for the whole process, and tzset makes it take effect.
  setenv("TZ", "CST-8", 1);
  tzset();
  // The stamp is midnight UTC on 1 January 2019, which is 8 o'clock local time, so 300 seconds
  // more reads 8:05.
  constexpr int kStamp = 1'546'300'800;
  engine::SetCalendar(engine::DateTime::From(2019, 1, 1, 8));
  EXPECT_EQ(TimestapUtil::getTime(std::to_string(kStamp + 300)), "1月1日 8时05分");

  constexpr int kDay = 86'400;
  // The pairs sit on the edges between units. An age of 0 reads as one second, 60 seconds are
  // still seconds and 61 become a minute; 7 days are still days and 8 become a week.
  const std::pair<int, const char*> ages[] = {
      {0, "1秒前"},        {60, "60秒前"},      {61, "1分钟前"},        {7200, "2小时前"},
      {7 * kDay, "7天前"}, {8 * kDay, "1周前"}, {31 * kDay, "1个月前"}, {91 * kDay, "3个月前"}};
  for (const auto& [seconds, text] : ages)
    EXPECT_EQ(TimestapUtil::DateStringFromNow(std::to_string(kStamp - seconds)), text);
}

TEST(ResourceGroups, StoreEachPathOnceWithForwardSlashes) {
  ResourceViewGroupData group;
  group.AddPath(R"(D:\game\Assets\fox.run.glb)");
  group.AddPath("fox.run.glb");
  // The second path names the same file as the first and is not added again.
  EXPECT_EQ(group.Count(), 1);
  group.Clear();
  EXPECT_EQ(group.ProjectPath(), "Assets/fox.run.glb");
  // Only the last extension is removed, so the dot inside fox.run survives.
  EXPECT_EQ(group.PathWithoutExtend(), "D:/game/Assets/fox.run");
}

TEST(Overlays, LoadingAfterSavingFillsEverySlot) {
  XmlOperator& test = *SceneObject::Create("Xml")->Add<XmlOperator>();
  TapAt(250, 20);
  // Loading before anything has been saved must still leave slot 0 with its text.
  EXPECT_EQ(test.myData[0]._iUser.Ceshi1, "中文测试");
  // Saves with the left button, then loads again with the one tapped before.
  TapAt(50, 20);
  TapAt(250, 20);
  for (const UserData& slot : test.myData)
    EXPECT_TRUE(slot._iUser.Ceshi2 == "测试2" && slot._iUser.Ceshi3 == 1.23f);
}

TEST(Overlays, ButtonsSetTheTimeScaleAndSwitchTheFog) {
  SceneObject::Create("Buttons")->Add<TimeScaleTest>();
  TapAt(650, 700);
  TapAt(50, 640);
  EXPECT_EQ(engine::TimeScale(), 2);
  EXPECT_TRUE(engine::WorldFog().enabled);
}

TEST(Overlays, TheMapReadoutNamesRowsOrElseObjects) {
  const auto object = engine::Spawn("{name: Exit, MapManager: , DebugMapInfo: }");
  MapManager::instance = object->Find<MapManager>();
  MapManager::instance->curMap = MapManager::instance->nextMap = object;
  // The current map has a row, so the readout builds Road_3_7 from scene 3 and piece 7. The next
  // map has none and falls back to the object's name, although both point at the same object.
  MapManager::instance->curMapConfig = MapConfig{{7, 2, 1}, MapType::指定, 3, 250};
  EXPECT_THAT(object->Find<DebugMapInfo>()->Lines(),
              ElementsAre("当前地图名称: Road_3_7 障碍: 2 装饰: 1 速度: 250", "下张地图名称: Exit"));
}

TEST(RenderTests, ChangeTheRenderersOwnMaterialAndAimTheLightsCamera) {
  const auto object = engine::Spawn(R"(
MeshRenderer: {material: {color: "#ff0000"}}
RenderQueueSetter: {renderQueue: 2500}
TestShaderC: {dis: 4}
ShadowCreater: {lightCamera: Light}
children: [{name: Light, position: [0, 100, 0], rotation: [90, 0, 0], Camera: {orthographic: true, orthographicSize: 50}}]
)");
  engine::StepFrame();
  // Changing the value after a first frame shows that the setter applies its queue again and not
  // just at the start.
  object->Find<RenderQueueSetter>()->renderQueue = 2600;
  engine::StepFrame();
  const engine::Material& material = *object->Find<engine::Renderer>()->SharedMaterial();
  EXPECT_EQ(material.Queue(), 2600);
  EXPECT_EQ(material.GetFloat("_Dist"), 4);
  // The camera looks straight down with world z as its up direction. Half its view is 50, so (25,
  // 50) maps to 25 / 50 = 0.5 and 50 / 50 = 1. Depth is dropped from the comparison.
  EXPECT_THAT(object->Find<ShadowCreater>()->matVP.TransformPoint({25, 0, 50}).WithZ(0),
              engine::IsNear((Vector3{0.5f, 1, 0}), 1e-4f));
}

}  // namespace
}  // namespace tamber
