/*
 * Checks that tables and packages published by a server replace the game's files only when they
 * arrive whole and sound, and that a failure leaves the earlier copy in use. Serve puts bytes on a
 * loopback HTTP server, Publish puts up a versioned list of files, and Announce acts as a game
 * start and waits until the manager is idle. The tests then compare the requests taken with
 * TakeAsked, the live table value, the files on disk and the versions the manager keeps for its
 * items. The server's handlers and the test share the served files and the request record under
 * one mutex.
 */
#include <filesystem>
#include <mutex>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/text.h"
#include "engine/io/xml.h"
#include "engine/render/texture.h"
#include "foundation/file_util.h"
#include "foundation/game_data_manager.h"
#include "foundation/heard_log.h"
#include "foundation/log.h"
#include "online/configupdate/config_update_manager.h"
#include "online/online_test.h"
#include "platform/server_hosts.h"
#include "progression/roles/fight_value_manger.h"
#include "support/loopback_server.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// What Role1 has before any update. The first test asserts it, because the group test relies on it
// to show that nothing was applied yet.
constexpr int kShippedValue = 100;

// A table of one row whose value tells the tests which table is live: 777 for the first good
// update, 999 for a later one.
std::string FightTable(int value) {
  return ToXml(std::vector<FightValueData>{{.itemid = ItemID::Role1, .name = "", .baseCombatValue = value}});
}

class ConfigUpdateTest : public OnlineTest {
 protected:
  ConfigUpdateTest() {
    server.Get("/cut", [](const httplib::Request&, httplib::Response& out) {
      // The part that arrives is a whole table, so only the announced length gives the loss away.
      out.set_content_provider(FightTable(999).size() + 9, "text/xml",
                               [](size_t, size_t, httplib::DataSink& sink) {
                                 sink.write(FightTable(999).data(), FightTable(999).size());
                                 // False breaks the answer off while nine announced bytes are
                                 // still owed.
                                 return false;
                               });
    });
    server.Get("/stalls", [this](const httplib::Request&, httplib::Response&) { server.Stall(); });
    // A table that never ends, and never says how long it is.
    server.Get("/endless", [](const httplib::Request&, httplib::Response& out) {
      out.set_chunked_content_provider("text/xml", [](size_t, httplib::DataSink& sink) {
        const std::string rows = "<FightValueData><itemid>1</itemid></FightValueData>";
        // The result of the write is passed on, so the stream ends once writing fails, as it does
        // when the client hangs up.
        return sink.write(rows.data(), rows.size());
      });
    });
    // Handlers are tried in the order they were added, so this catch-all has to come last. It
    // follows that requests for /cut, /stalls and /endless are not noted in asked.
    server.Get(".*", [this](const httplib::Request& in, httplib::Response& out) {
      const std::lock_guard lock(mutex);
      asked.push_back(in.path);
      files.contains(in.path) ? out.set_content(files[in.path], "text/xml") : void(out.status = 404);
    });
    // The address is known only once the server runs. The manager looks for its lists under it,
    // and File builds item addresses from it.
    root = ServerHosts::resource = server.Start();
  }

  void Serve(const std::string& path, std::string bytes) {
    const std::lock_guard lock(mutex);
    files[path] = std::move(bytes);
  }
  // Empties the record as it reads it, so each look covers just the requests since the one before.
  std::vector<std::string> TakeAsked() {
    const std::lock_guard lock(mutex);
    return std::exchange(asked, {});
  }

  // The item version is fixed at 2, which is why a finished download shows up as downloadVer 2. A
  // test that needs a newer item raises the version itself.
  UpdateItem File(std::string name, int id, const std::string& path,
                  ConfigType type = ConfigType::XML) const {
    return {.fileName = std::move(name), .id = id, .url = root + path, .version = 2, .type = type};
  }
  // The number goes into both the file name and the list, so version 12 is served as
  // /nox/225/updateConfig12.xml. A group is written as its id followed by the ids of its items.
  void Publish(int version, std::vector<UpdateItem> items, std::vector<UpdeteGroup> groups = {}) {
    Serve(fmt::format("/nox/225/updateConfig{}.xml", version),
          ToXml(UpdateInfo{"", version, std::move(items), std::move(groups)}));
  }
  static void AwaitUpdate() {
    LoopbackServer::WaitFor([] { return !ConfigUpdateManager::instance->IsBusy(); });
  }
  /// What each start of the game does. The platform SDK takes only one package list.
  static void Announce(int version) {
    // Has to be set before Initialize, which works towards this version. Calling Announce again
    // with the same number is a restart without news from the server.
    GameDataManager::setVal(G_DataType::CONFIG_VERSION, version);
    ConfigUpdateManager::instance->Initialize();
    AwaitUpdate();
  }

  // Reads the table held in memory, not the file, so it shows whether the running game has taken
  // up a change.
  static int LiveValue() {
    return FightValueManger::instance->GetFightValueData(ItemID::Role1)->baseCombatValue;
  }
  // The true asks for the place of the downloaded copy, the same path at which other tests plant
  // an older download.
  static bool IsApplied(std::string_view name, ConfigType type = ConfigType::XML) {
    return FileExists(PathConfig::getFilePath(type, name, true));
  }

  // Guards files and asked, which are used from the server's threads as well as from the test.
  std::mutex mutex;
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
  std::string root;
  // Declared last and therefore destroyed first, before the mutex, the map and the record that its
  // handlers use.
  LoopbackServer server;
};

TEST_F(ConfigUpdateTest, ChangesATableInTheRunningGameAndFetchesItOnlyOnce) {
  ASSERT_EQ(LiveValue(), kShippedValue);
  Serve("/fight", FightTable(777));
  Publish(12, {File("FightValueConfig", 1, "/fight")});
  Answer("onGotPackageListData", R"({"status":1,"param":{"configVerV2":"12"}})");
  AwaitUpdate();
  EXPECT_EQ(LiveValue(), 777);
  EXPECT_THAT(TakeAsked(), ElementsAre("/nox/225/updateConfig12.xml", "/fight"));
  EXPECT_EQ(ConfigUpdateManager::getCurVersion(ConfigUpdateManager::KEY_CONFIG_VERSION), 12);

  // A restart at a version already reached asks for neither the list nor the table.
  Announce(12);
  EXPECT_THAT(TakeAsked(), IsEmpty());
}

TEST_F(ConfigUpdateTest, EveryFailureLeavesTheOldTableWorking) {
  // The old table is a downloaded one with 777, not the shipped 100, so a fall back to the shipped
  // table would be noticed as well.
  Serve("/fight", FightTable(777));
  Publish(1, {File("FightValueConfig", 1, "/fight")});
  Announce(1);

  const std::string local = Env().dataFolder + "/local.xml";
  ASSERT_TRUE(WriteFile(local, FightTable(999)));
  // This transfer is complete but its XML stops midway, so the length gives no hint and the
  // content has to be checked.
  Serve("/damaged", FightTable(999).substr(0, 120));
  Serve("/new", FightTable(999));
  std::string unreadable = FightTable(999);
  // Still well-formed XML, but with a word where the number belongs.
  unreadable.replace(unreadable.find("999"), 3, "many");
  Serve("/unreadable", unreadable);
  Serve("/doctype", "<!DOCTYPE a>" + FightTable(999));
  std::string oversized = FightTable(999);
  // Spaces between two elements leave the XML valid while they alone fill the cap, so size is the
  // only reason to refuse this table.
  oversized.insert(oversized.find("<name"), std::string(kTableCap.bytes, ' '));
  Serve("/oversized", oversized);
  UpdateItem localFile = File("FightValueConfig", 1, "");
  // Points at a sound table on the disk; if it were loaded, the live value would become 999.
  localFile.url = "file://" + local;
  int version = 1;
  for (UpdateItem item :
       {File("FightValueConfig", 1, "/absent"), File("FightValueConfig", 1, "/cut"),
        File("FightValueConfig", 1, "/stalls"), File("FightValueConfig", 1, "/damaged"),
        File("FightValueConfig", 1, "/unreadable"), File("FightValueConfig", 1, "/doctype"),
        File("FightValueConfig", 1, "/oversized"), File("FightValueConfig", 1, "/endless"),
        File("../XML/FightValueConfig", 1, "/new"), File("../local", 1, "/new"), localFile}) {
    SCOPED_TRACE(item.fileName + " from " + item.url);
    // Only the stalled answer is meant to end by the clock, so it gets a short limit.
    ConfigUpdateManager::instance->timeoutSeconds = item.url.ends_with("stalls") ? 0.5f : 30;
    // Both versions climb with every case, so that each start sees a new list with a newer item.
    // The first case publishes list 2 with item version 3, above the version 2 already applied.
    item.version = ++version + 1;
    Publish(version, {item});
    Announce(version);
    // Shows that the update was really tried; otherwise an unchanged value would prove nothing.
    EXPECT_THAT(TakeAsked(), testing::Contains(fmt::format("/nox/225/updateConfig{}.xml", version)));
    // Reads the table from its files again, so damage on the disk would show even if the table in
    // memory had stayed intact.
    FileUtil::ReloadConfig("FightValueConfig");
    EXPECT_EQ(LiveValue(), 777);
    EXPECT_EQ(ReadFile(local), FightTable(999));
    EXPECT_FALSE(FileExists(PathConfig::getTmpFilePath(ConfigType::XML, "FightValueConfig")));
  }

  // Now the list itself fails: version 404 is not served, 500 is not a list and 501 is larger than
  // the cap.
  Announce(404);
  Serve("/nox/225/updateConfig500.xml", "<html>busy");
  Announce(500);
  Serve("/nox/225/updateConfig501.xml", oversized);
  Announce(501);
  FileUtil::ReloadConfig("FightValueConfig");
  EXPECT_EQ(LiveValue(), 777);

  // The same bytes that were refused under the two names with ../ are accepted under the plain
  // name.
  Publish(600, {File("FightValueConfig", 1, "/new")});
  Announce(600);
  EXPECT_EQ(LiveValue(), 999) << "a sound update still works";
}

TEST_F(ConfigUpdateTest, AGroupWaitsForItsLastFileEvenAcrossStarts) {
  Serve("/fight", FightTable(777));
  // Arrives whole but is no image, so group 1 lacks its second file and the finished table has to
  // wait with it. The file "alone" is in no group and is applied at once.
  Serve("/picture", "no picture");
  Serve("/alone", "<a/>");
  Publish(3,
          {File("FightValueConfig", 1, "/fight"), File("banner", 2, "/picture", ConfigType::IMAGE),
           File("alone", 3, "/alone")},
          {{1, {1, 2}}});
  Announce(3);
  EXPECT_EQ(LiveValue(), kShippedValue);
  EXPECT_FALSE(IsApplied("banner", ConfigType::IMAGE));
  EXPECT_TRUE(IsApplied("alone"));

  // The version stays 3: the next start takes up what was left open, without a new list.
  Serve("/picture", Texture(2, 2).EncodePng());
  Announce(3);
  EXPECT_EQ(LiveValue(), 777);
  EXPECT_TRUE(IsApplied("banner", ConfigType::IMAGE));
}

TEST_F(ConfigUpdateTest, AFileWaitsForEveryGroupThatHoldsItAndGroupsApplyInTheirOrder) {
  // "second" comes after the missing "first" in its group, and is no member of the group of "first" alone.
  ASSERT_TRUE(FileUtil::writeToFile("<old/>", PathConfig::getFilePath(ConfigType::XML, "second", true)));
  Serve("/second", "<second/>");
  Publish(3, {File("first", 1, "/first"), File("second", 2, "/second")}, {{1, {1}}, {2, {1, 2}}});
  Announce(3);
  const UpdateItem& waiting = ConfigUpdateManager::instance->mLastUpdateInfo->items.at(1);
  // Downloaded at version 2 but not applied, since /first is not served and group 2 needs it.
  EXPECT_EQ(std::pair(waiting.downloadVer, waiting.localVer), std::pair(2, 0));
  EXPECT_FALSE(IsApplied("first"));
  EXPECT_FALSE(IsApplied("second")) << "the older copy gives way while the new one waits";

  const HeardLog log;
  Log::SetPrintLogTypes(PrintLogLevel::Error);
  // Hands over item 1 at version 2 as a finished download, which completes both groups at once.
  ConfigUpdateManager::instance->TakeFile(1, 2, "<first/>");
  Log::SetPrintLogTypes(PrintLogLevel::NONE);
  std::vector<std::string> lines = log.lines;
  std::erase_if(lines, [](const std::string& line) { return !Contains(line, "--"); });
  // Group 1 reports first, then group 2 reports first and second, which makes three lines. The
  // closing lines name each file once, although first is in both groups.
  EXPECT_THAT(lines, ElementsAre("该文件已经更新 -- first", "该文件已经更新 -- first",
                                 "该文件已经更新 -- second", "文件更新完成--first", "文件更新完成--second"));
  EXPECT_TRUE(IsApplied("first") && IsApplied("second"));
}

TEST_F(ConfigUpdateTest, APackageIsFetchedAtEveryStartAndATableOnlyWhenItsCopyIsGone) {
  Serve("/fight", FightTable(777));
  Serve("/pets", "new");
  Publish(3, {File("FightValueConfig", 1, "/fight"), File("pets", 2, "/pets", ConfigType::PREFAB)});
  Announce(3);
  // The order of the two downloads is left open.
  EXPECT_THAT(TakeAsked(), testing::UnorderedElementsAre("/nox/225/updateConfig3.xml", "/fight", "/pets"));
  Announce(3);
  EXPECT_THAT(TakeAsked(), ElementsAre("/pets"));
  // With its copy gone the table is fetched again, yet the list is still not asked for.
  ASSERT_TRUE(RemoveFile(PathConfig::getFilePath(ConfigType::XML, "FightValueConfig", true)));
  Announce(3);
  EXPECT_THAT(TakeAsked(), testing::UnorderedElementsAre("/fight", "/pets"));
  EXPECT_TRUE(IsApplied("FightValueConfig") && IsApplied("pets", ConfigType::PREFAB));
}

TEST_F(ConfigUpdateTest, AListReplyThatIsNoListStillBringsTheKeptListUpToDate) {
  Serve("/fight", FightTable(777));
  Serve("/nox/225/updateConfig7.xml", "<html>busy");
  // The kept list lies under the name of version 7 but says 6 inside. As the reply is no list, its
  // item is fetched from the kept one and its 6 stays, while the version reached is stored as 7.
  ASSERT_TRUE(FileUtil::writeConfigToFile(
      "updateConfig7", UpdateInfo{"", 6, {File("FightValueConfig", 1, "/fight")}, {}}, true));
  Announce(7);
  EXPECT_THAT(TakeAsked(), ElementsAre("/nox/225/updateConfig7.xml", "/fight"));
  EXPECT_EQ(LiveValue(), 777);
  const UpdateInfo& kept = *ConfigUpdateManager::instance->mLastUpdateInfo;
  EXPECT_EQ(kept.version, 6);
  EXPECT_EQ(kept.items.size(), 1u);
  EXPECT_EQ(ConfigUpdateManager::getCurVersion(ConfigUpdateManager::KEY_CONFIG_VERSION), 7);
}

TEST_F(ConfigUpdateTest, APackageThatCannotBeWrittenIsNotDownloadedAndKeepsTheOldCopy) {
  const std::string applied = PathConfig::getFilePath(ConfigType::PREFAB, "pets", true);
  ASSERT_TRUE(WriteFile(applied, "old"));
  // A folder with something in it takes the path of the temporary file, so the download cannot be
  // opened for writing.
  ASSERT_TRUE(CreateFolders(PathConfig::getTmpFilePath(ConfigType::PREFAB, "pets") + "/in the way"));
  Serve("/pets", "new");
  Publish(3, {File("pets", 1, "/pets", ConfigType::PREFAB)});
  Announce(3);
  EXPECT_EQ(ReadFile(applied), "old");
  // Both versions stay at 0, so the item is not taken for downloaded or applied.
  EXPECT_EQ(ConfigUpdateManager::instance->mLastUpdateInfo->items.at(0).downloadVer, 0);
  EXPECT_EQ(ConfigUpdateManager::instance->mLastUpdateInfo->items.at(0).localVer, 0);
}

TEST_F(ConfigUpdateTest, APackageGoesStraightToItsFileAndOnlyWhole) {
  // A successful answer without any bytes does not count as a whole package and must leave the old
  // copy alone.
  Serve("/empty", "");
  Serve("/pets", "new");
  int version = 2;
  for (const char* path : {"/endless", "/empty", "/pets"}) {
    // Skips the slash, so "/pets" gives the name "pets" and each path gets an applied file of its
    // own.
    const std::string name = &path[1], applied = PathConfig::getFilePath(ConfigType::PREFAB, name, true);
    ASSERT_TRUE(WriteFile(applied, "old"));
    Publish(++version, {File(name, 1, path, ConfigType::PREFAB)});
    Announce(version);
    EXPECT_EQ(ReadFile(applied), name == "pets" ? "new" : "old") << path;
  }
  const std::string downloads = PathConfig::getTmpDirPath(ConfigType::PREFAB);
  // Pending writes have to be finished before the folder is looked at, or the result would depend
  // on timing.
  ASSERT_TRUE(engine::FinishWrites());
  EXPECT_TRUE(std::filesystem::is_empty(downloads)) << "nothing is left half-written in " << downloads;
}

TEST_F(ConfigUpdateTest, AShippedTableOfTheServersVersionReplacesTheDownloadedOne) {
  ASSERT_TRUE(FileUtil::writeToFile(FightTable(777),
                                    PathConfig::getFilePath(ConfigType::XML, "FightValueConfig", true)));
  // The game itself ships the list of version 4, the version announced, so the downloaded copy has
  // to go and nothing is asked of the server.
  DefineResource("data/updateConfig4.xml",
                 ToXml(UpdateInfo{"", 4, {File("FightValueConfig", 1, "/fight")}, {}}));
  Announce(4);
  EXPECT_FALSE(IsApplied("FightValueConfig"));
  EXPECT_THAT(TakeAsked(), IsEmpty());
}

TEST_F(ConfigUpdateTest, AListWithARepeatedNameOrIdDownloadsNothing) {
  // List 5 repeats the name a under two ids, and list 6 repeats id 1 under two names. Either one
  // rules out the whole list, so only the lists themselves are requested.
  Publish(5, {File("a", 1, "/a"), File("a", 2, "/b")});
  Publish(6, {File("a", 1, "/a"), File("b", 1, "/b")});
  Announce(5);
  Announce(6);
  EXPECT_THAT(TakeAsked(), ElementsAre("/nox/225/updateConfig5.xml", "/nox/225/updateConfig6.xml"));
}

}  // namespace
}  // namespace tamber
