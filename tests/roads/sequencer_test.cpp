/*
 * Tests the order in which MapRandom hands out road pieces, with no road or runner present. Each
 * test writes its tables as YAML, has Sequencer spawn and reset a component from them, and then
 * draws rows one at a time, so every draw moves the state that the next one sees. Tests of random
 * rows repeat their draws and compare against all the outcomes allowed. The last test draws
 * nothing and reads the copy counts worked out from the tables.
 */
#include <set>

#include "roads/chain/map_random.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using testing::AnyOf;
using testing::ElementsAre;

// The text goes between braces, so it must be flow-style YAML. The reference is to a component on
// a spawned object, which the caller does not own.
MapRandom& Sequencer(const std::string& fields) {
  const auto sequencer = engine::Spawn("MapRandom: {" + fields + "}")->Find<MapRandom>();
  sequencer->ResetMapRandom();
  return *sequencer;
}

std::string OneList(const std::string& rows) { return "mapContentArrList: [{mapContents: [" + rows + "]}]"; }

// Taking value() makes a missing row throw, so a list that runs dry fails the test at that draw.
std::vector<int> TakePieces(MapRandom& sequencer, int count) {
  std::vector<int> pieces;
  while (count-- > 0) pieces.push_back(sequencer.GetNextMapContent().value().mapID);
  return pieces;
}

TEST(Sequencer, AListEndsAfterItsLastPackEntryAndCountsItsPasses) {
  MapRandom& sequencer = Sequencer(R"(
    mapPackage: [{maps: "7_2_3_2,8_1"}],
    mapContentArrList: [{mapContents: ["A:5_4:210", "Z:1:250"]}, {SceneID: 2, mapContents: ["A:9_1:300"]}])");
  // The pack entry 7_2_3_2 reads as map 7, obstacle 2, decoration 3 and path 2, while its speed of
  // 250 comes from the Z row. The short entry 8_1 leaves the decoration at 0.
  const MapConfig fixed = *sequencer.GetNextMapContent(), packed = *sequencer.GetNextMapContent();
  EXPECT_EQ(std::tie(fixed.mapID, fixed.obstacleID, fixed.speed), std::tuple(5, 4, 210));
  EXPECT_EQ(std::tie(packed.mapID, packed.obstacleID, packed.decorationID, packed.pathID, packed.speed),
            std::tuple(7, 2, 3, 2, 250));
  EXPECT_FALSE(sequencer.IsSceneMapFinished());
  EXPECT_EQ(sequencer.GetNextMapContent()->decorationID, 0);
  EXPECT_TRUE(sequencer.IsSceneMapFinished());

  // Both lists have now been played once, so the draw after scene 2 is the first row again, with
  // loop raised to 1.
  const MapConfig second = *sequencer.GetNextMapContent(), again = *sequencer.GetNextMapContent();
  EXPECT_EQ(std::tie(second.sceneID, second.loop), std::tuple(2, 0));
  EXPECT_EQ(std::tie(again.sceneID, again.mapID, again.loop), std::tuple(1, 5, 1));
}

TEST(Sequencer, ADrawnPackIsPlayedWholeAndDrawnAnewEachTime) {
  // Row 1 points at the id list "1,3", which counts packs from 1. The second pack must therefore
  // never appear.
  MapRandom& sequencer = Sequencer(OneList("{type: 随机组, mapID: 1}") + R"(,
    mapPackage: [{maps: "1_1,2_1"}, {maps: "9_1,9_1"}, {maps: "3_1,4_1"}], mapPackageIDsArr: [{maps: "1,3"}])");
  std::set<std::vector<int>> played;
  for (int pass = 0; pass < 30; ++pass) played.insert(TakePieces(sequencer, 2));
  EXPECT_THAT(played, ElementsAre(ElementsAre(1, 2), ElementsAre(3, 4)));
}

TEST(Sequencer, SuccessiveDrawsDifferUnlessTheLibraryHasNothingElse) {
  // The first library holds two pieces, so its three draws must alternate. The second holds only
  // piece 5 and has to repeat it.
  MapRandom& sequencer =
      Sequencer(OneList(R"("R:1:200", "R:1:200", "R:1:200", "R:2:200", "R:2:200")") +
                R"(, isRandomRepeat: false, mapLib: [{maps: "1_1,2_1"}, {maps: "5_1,5_1"}])");
  for (int pass = 0; pass < 20; ++pass) {
    EXPECT_THAT(TakePieces(sequencer, 5), AnyOf(ElementsAre(1, 2, 1, 5, 5), ElementsAre(2, 1, 2, 5, 5)));
  }
}

TEST(Sequencer, TheDebugRangeRepeats) {
  MapRandom& sequencer = Sequencer(OneList("{mapID: 1}, {mapID: 2}, {mapID: 3}, {mapID: 4}") +
                                   ", isDebug: true, mapContentStartID: 2, mapContentEndID: 3");
  EXPECT_THAT(TakePieces(sequencer, 5), ElementsAre(2, 3, 2, 3, 2));
}

TEST(Sequencer, BrokenTablesYieldNoRowAndDoNotHang) {
  EXPECT_FALSE(Sequencer("mapContentArrList: []").GetNextMapContent());
  EXPECT_FALSE(Sequencer("mapContentArrList: [{}, {SceneID: 2}]").GetNextMapContent());
  // Library 4 does not exist and the pack's only entry cannot be read. Each bad row costs one
  // empty answer and is then left behind, so the third call reaches piece 6.
  MapRandom& sequencer =
      Sequencer(OneList(R"("R:4:200", "Z:1:200", "A:6_1:200")") + ", mapPackage: [{maps: x_1}]");
  EXPECT_FALSE(sequencer.GetNextMapContent());
  EXPECT_FALSE(sequencer.GetNextMapContent());
  EXPECT_EQ(sequencer.GetNextMapContent()->mapID, 6);
}

TEST(Sequencer, CountsCopiesFromTheTwoRowsBefore) {
  // The count is not the plain number of occurrences: 5, 5 needs one copy, but 5, 6, 7, 5 needs
  // two.
  const std::pair<std::vector<int>, int> cases[] = {
      {{5}, 1}, {{5, 5}, 1}, {{5, 5, 5}, 3}, {{5, 6, 5}, 1}, {{5, 6, 7, 5}, 2}};
  for (const auto& [pieces, copies] : cases) {
    std::string rows;
    for (const int piece : pieces) rows += fmt::format("{{mapID: {}}}, ", piece);
    EXPECT_EQ(Sequencer(OneList(rows)).GetSceneMapID(1)[1][5].num, copies) << rows;
  }
  // A random row may give any piece of its library, so three draws could all be piece 5. Without
  // repeats 5, 6, 5 is the worst case, which makes two.
  const std::string draws =
      OneList(R"("R:1:200", "R:1:200", "R:1:200")") + R"(, mapLib: [{maps: "5_1,6_1"}])";
  EXPECT_EQ(Sequencer(draws).GetSceneMapID(1)[1][5].num, 3);
  EXPECT_EQ(Sequencer(draws + ", isRandomRepeat: false").GetSceneMapID(1)[1][5].num, 2);
}

}  // namespace
}  // namespace tamber
