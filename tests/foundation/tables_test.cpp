/*
 * Plants built-in tables as resources and downloaded ones as files in the data folder, then loads,
 * writes and reloads them by name through FileUtil. A damaged download gives way to the built-in
 * copy, while a damaged built-in table has nothing behind it and raises a fault, so several tests
 * try bad bytes on both sides. Faults add up until TakeFaults collects them, so a test that
 * provokes one takes it before going on, and HeardLog catches the message. The last two tests
 * cover downloaded pictures and XML lists, which have loaders of their own.
 */
#include <sstream>

#include "engine/core/environment.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/render/texture.h"
#include "foundation/file_util.h"
#include "foundation/heard_log.h"
#include "foundation/inhouse/sound/quarn_sound_records.h"
#include "foundation/md5_code.h"
#include "foundation/table_forms.h"
#include "support/full_disk.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using Table = std::vector<std::string>;

std::string Plain(const std::string& row) {
  return "<ArrayOfString><string>" + row + "</string></ArrayOfString>";
}

// The header is the numbers 5, 1 and 32 as four little-endian bytes each, then one byte for the
// length of the text, so this only suits rows whose coded text fits that byte. The s suffix keeps
// the zero bytes, as a plain C string would end after the first 5.
std::string Coded(const std::string& row) {
  const std::string text = MD5Code::Encode(Plain(row));
  return "\5\0\0\0\1\0\0\0\x20\0\0\0"s + char(text.size()) + text;
}

std::string Downloaded(std::string_view name) { return PathConfig::getFilePath(ConfigType::XML, name, true); }

// The row "untouched" survives a load that fails, which tells a refused table from one that was
// read and is empty.
Table Loaded(std::string_view name, bool isDefault = false) {
  Table table{"untouched"};
  FileUtil::loadConfig(name, table, {}, isDefault);
  return table;
}

TEST(Tables, TheDownloadedCopyComesBeforeTheBuiltInOnePlainOrCoded) {
  EXPECT_FALSE(FileUtil::HasCfg("pets"));
  EXPECT_THAT(Loaded("pets"), ElementsAre("untouched"));
  EXPECT_EQ(TakeFaults(), 1) << "a built-in table is missing";
  for (const auto form : {Plain, Coded}) {
    // The first round leaves its download behind, and that would hide the built-in copy that the
    // second round checks first.
    RemoveFile(Downloaded("pets"));
    DefineResource("data/pets.xml", form("内置"));
    EXPECT_TRUE(FileUtil::HasCfg("pets"));
    EXPECT_THAT(Loaded("pets"), ElementsAre("内置"));
    ASSERT_TRUE(WriteFile(Env().dataFolder + "/XML/pets.xml", form("新")));
    // With isDefault set the load passes over the download, although it exists by now.
    EXPECT_THAT(Loaded("pets", true), ElementsAre("内置"));
    EXPECT_THAT(Loaded("pets"), ElementsAre("新"));
  }

  std::string reloaded;
  Table table;
  FileUtil::loadConfig(
      "pets", table, [&](const std::string& name) { reloaded = name; }, true);
  EXPECT_THAT(table, ElementsAre("内置"));
  EXPECT_TRUE(FileExists(Downloaded("pets"))) << "the built-in copy was asked for, and the download stays";
  // The load above left its callback under the table's name, and ReloadConfig finds it there and
  // hands it that name.
  FileUtil::ReloadConfig("pets");
  EXPECT_EQ(reloaded, "pets");
}

TEST(Tables, ADamagedCopyIsDeletedAndTheBuiltInOneServes) {
  DefineResource("data/pets.xml", Plain("built in"));
  // In turn: nothing at all, a foreign root element, a document type before a good table, plain
  // text that stops inside "</string>", coded text that stops after at most 17 of its bytes, and a
  // lone first number without the rest of its header.
  for (const std::string& bytes : {""s, "<html/>"s, "<!DOCTYPE a>" + Plain("new"), Plain("new").substr(0, 30),
                                   Coded("new").substr(0, 30), "\5\0\0\0"s}) {
    // Written anew in each round, since the load of the round before deleted it.
    ASSERT_TRUE(WriteFile(Downloaded("pets"), bytes));
    Table table;
    EXPECT_TRUE(FileUtil::loadConfig("pets", table)) << bytes;
    EXPECT_THAT(table, ElementsAre("built in"));
    EXPECT_FALSE(FileExists(Downloaded("pets")));
  }

  // A nil table is well-formed but holds no table, so the built-in copy serves while the file, not
  // being damaged, stays.
  ASSERT_TRUE(WriteFile(Downloaded("pets"), R"(<ArrayOfString xsi:nil="true"/>)"));
  EXPECT_THAT(Loaded("pets"), ElementsAre("built in"));
  EXPECT_TRUE(FileExists(Downloaded("pets")));
  DefineResource("data/broken.xml", Coded("new").substr(0, 30));
  EXPECT_THAT(Loaded("broken"), ElementsAre("untouched"));
  EXPECT_EQ(TakeFaults(), 1);
}

TEST(Tables, ABuiltInTableThatDoesNotReadIsAFaultThatNamesTheFileAndTheRow) {
  struct Case {
    std::string bytes, fault;
  };
  // The first case fails on its third line, where abc stands. The second lacks its closing tag,
  // and only the file name is pinned down, not the line. An empty resource counts as a missing
  // one.
  const Case cases[] = {
      {"<ArrayOfInt>\n  <int>1</int>\n  <int>abc</int>\n</ArrayOfInt>", "data/counts.xml:3"},
      {"<ArrayOfInt>\n  <int>1</int>\n  <int>2</int>\n", "data/counts.xml:"},
      {"", "data/counts.xml is missing"},
  };
  for (const Case& bad : cases) {
    DefineResource("data/counts.xml", bad.bytes);
    const HeardLog log;
    // In the first case the 1 is read before abc fails. The 7 still standing alone afterwards
    // shows that rows read before the failure do not reach the caller's table.
    std::vector<int> counts{7};
    EXPECT_FALSE(FileUtil::loadConfig("counts", counts));
    EXPECT_THAT(counts, ElementsAre(7));
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr(bad.fault)));
    EXPECT_EQ(TakeFaults(), 1) << bad.fault;
  }
}

/// A row with each kind of field that a table checks.
struct Prize {
  // Key refuses a value that an earlier row has, Optional lets the element be absent, and Form
  // checks the text itself: 2_5 passes as a pair list, and so does an empty text, but abc does
  // not.
  static void Describe(Fields<Prize>& fields) {
    fields.Add("id", &Prize::id).Key();
    fields.Add("name", &Prize::name);
    fields.Add("note", &Prize::note).Optional();
    fields.Add("items", &Prize::items).Form(PairListForm);
  }
  int id = 0;
  std::string name, note, items;
};

std::string Prizes(const std::string& second) {
  return "<ArrayOfPrize>\n<Prize><id>1</id><name>a</name><items>1_10</items></Prize>\n" + second +
         "\n</ArrayOfPrize>";
}

TEST(Tables, ARowThatLacksAFieldRepeatsAKeyHoldsABadByteOrAMalformedListIsRefusedWhereverItComesFrom) {
  struct Case {
    std::string row, fault;
  };
  // The byte FF never occurs in UTF-8, and C3 needs a continuation byte where "(" follows. The
  // last case has a good row with the bad byte in an XML comment, so the whole text is checked and
  // not just the fields, and its message names no field.
  const Case cases[] = {
      {"<Prize><id>2</id><items>2_5</items></Prize>", "data/prizes.xml:3: name is missing"},
      {"<Prize><id>1</id><name>b</name><items>2_5</items></Prize>",
       "data/prizes.xml:3: id: 1 is there twice, first on line 2"},
      {"<Prize><id>2</id><name>\xff</name><items>2_5</items></Prize>",
       "data/prizes.xml:3: name: a byte that is not UTF-8"},
      {"<Prize><id>2</id><name>b</name><items>abc</items></Prize>",
       "data/prizes.xml:3: items: \"abc\" is not 2 whole numbers"},
      {"<Prize><id>2</id><name>b</name><items>2_5</items></Prize><!-- \xc3( -->",
       "data/prizes.xml:3: a byte that is not UTF-8"},
  };
  for (const Case& bad : cases) {
    DefineResource("data/prizes.xml", Prizes(bad.row));
    std::vector<Prize> rows;
    const HeardLog log;
    EXPECT_FALSE(FileUtil::loadConfig("prizes", rows));
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr(bad.fault))) << "the built-in table";
    EXPECT_EQ(TakeFaults(), 1) << bad.fault;

    // A download with the same damage is refused, and the sound built-in copy serves.
    const std::string sound = Prizes("<Prize><id>2</id><name>b</name><items>2_5</items></Prize>");
    DefineResource("data/prizes.xml", sound);
    ASSERT_TRUE(WriteFile(Downloaded("prizes"), Prizes(bad.row)));
    EXPECT_FALSE(FileUtil::ReadsAsTable("prizes", Prizes(bad.row))) << bad.fault;
    EXPECT_TRUE(FileUtil::loadConfig("prizes", rows)) << bad.fault;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "b");
    EXPECT_FALSE(FileExists(Downloaded("prizes")));
  }
  EXPECT_TRUE(FileUtil::ReadsAsTable("prizes", Prizes("<Prize><id>2</id><name/><items/></Prize>")))
      << "an optional field may be absent, and a text or a list empty";
}

/// A table that is loaded late, as a shop's is.
const DeclaredTable<std::vector<int>> kLateTable("late");

TEST(Tables, EveryBuiltInTableIsCheckedAtStartAsItsDeclaredTypeOrForItsForm) {
  // Asked before the damaged tables are defined, so that this speaks for the shipped ones alone.
  EXPECT_THAT(FileUtil::BuiltInTableProblems(), testing::IsEmpty()) << "the shipped tables read";
  DefineResource("data/ShopConfig.xml", "<?xml version=\"1.0\"?>\n<ArrayOfShopAttr>\n<garbage\n");
  DefineResource("data/chargeItems.xml", "\5\0\0\0"s);
  DefineResource("data/late.xml", "<ArrayOfInt>\n<int>1</int>\n<int>abc</int>\n</ArrayOfInt>");
  // The same kind of damage as in late.xml, but no type is declared for this name. The text is
  // well-formed XML, so it passes the check of form, and the four resources give three problems.
  DefineResource("data/undeclared.xml", "<ArrayOfInt>\n<int>abc</int>\n</ArrayOfInt>");
  EXPECT_THAT(
      FileUtil::BuiltInTableProblems(),
      testing::UnorderedElementsAre(HasSubstr("data/ShopConfig.xml:3"), HasSubstr("data/chargeItems.xml"),
                                    HasSubstr("data/late.xml:3: int: \"abc\" is no int")));
}

TEST(Tables, AReplacedNameLoadsAndReloadsUnderItsReplacement) {
  // Only shop is really replaced: the false switches the pets entry off, and an empty replacement
  // leaves gifts under its own name.
  Spawn(R"(FileUtil: {replaceCfgNames: [[shop, shop-tv], [pets, pets-tv, false], [gifts, ""]]})");
  DefineResource("data/shop-tv.xml", Plain("tv"));
  EXPECT_THAT(Loaded("shop"), ElementsAre("tv"));
  // HasCfg looks for the name as given, so shop is not found even though it loads by way of
  // shop-tv.
  EXPECT_FALSE(FileUtil::HasCfg("shop"));
  EXPECT_EQ(FileUtil::CheckReplaceFile("pets"), "pets");
  EXPECT_EQ(FileUtil::CheckReplaceFile("gifts"), "gifts");

  Table table, calls;
  FileUtil::loadConfig("shop", table, [&](const std::string&) { calls.push_back("first"); });
  FileUtil::loadConfig("shop", table, [&](const std::string& name) {
    // Owners load again from inside the callback, which replaces it.
    FileUtil::loadConfig("shop", table, [](const std::string&) { throw std::runtime_error("kept inside"); });
    // Runs after the nested load has replaced this very callback, so ReloadConfig has to keep the
    // callback and the name alive until the call returns.
    calls.push_back(name);
  });
  // The second load displaced the first callback, so "first" is never noted. The second callback
  // notes one call and puts the throwing one in its place, which a later reload then runs without
  // the exception coming out.
  for (const char* name : {"shop", "shop-tv", "shop-tv"}) FileUtil::ReloadConfig(name);
  EXPECT_THAT(calls, ElementsAre("shop-tv"));
}

TEST(Tables, EveryWriterGivesAFileThatLoads) {
  const std::string path = Downloaded("pets");
  ASSERT_TRUE(FileUtil::writeConfigToFile("pets", Table{"a"}, false));
  EXPECT_THAT(*ReadFile(path), HasSubstr("<string>a</string>"));
  // The second call meets a file that is coded already. It still succeeds, and the table loads as
  // it would after one.
  ASSERT_TRUE(LTool::EncryptFile(path) && LTool::EncryptFile(path));
  EXPECT_EQ(BinaryReader(*ReadFile(path)).Int(), 5);
  EXPECT_THAT(Loaded("pets"), ElementsAre("a"));

  // The move below lands on a path that already holds a table and must replace it.
  ASSERT_TRUE(FileUtil::writeConfigToTmpFile("pets", Table{"b"}, true));
  ASSERT_TRUE(FileUtil::MoveFile(Env().dataFolder + "/temp//XML/pets.xml", path));
  EXPECT_THAT(Loaded("pets"), ElementsAre("b"));

  // Either form is stored coded, and the three bytes of the byte order mark are gone from the text
  // that comes back.
  for (const std::string& download : {"\xEF\xBB\xBF" + Plain("c"), Coded("c")}) {
    ASSERT_TRUE(FileUtil::writeToFile(download, path));
    EXPECT_EQ(BinaryReader(*ReadFile(path)).Int(), 5);
    EXPECT_EQ(LTool::DecryptFile(path), Plain("c"));
  }
}

TEST(Tables, AFailedWriteSaysSoAndKeepsTheOldTable) {
  ASSERT_TRUE(FileUtil::writeConfigToFile("pets", Table{"old"}, false));
  std::vector<bool> results;
  {
    // The shortage lasts as long as this object, so the braces end it before the results are
    // checked and the old table is loaded.
    const FullDisk full(10);
    results = {LTool::EncryptFile(Downloaded("pets")),
               FileUtil::writeToFile(Plain("new"), Downloaded("pets")),
               FileUtil::writeConfigToFile("pets", Table{"new"}, true)};
  }
  EXPECT_THAT(results, ElementsAre(false, false, false));
  EXPECT_THAT(Loaded("pets"), ElementsAre("old"));
}

TEST(Tables, ANameFromTheServerCannotLeaveItsFolder) {
  const std::string victim = Env().dataFolder + "/victim.xml";
  // The root folder has to exist, or a path that leads through it and back up could fail by itself
  // and the refusals below would prove nothing.
  ASSERT_TRUE(WriteFile(victim, "precious") && CreateFolders(FileUtil::GetRootDir()));
  Table table;
  EXPECT_FALSE(FileUtil::HasCfg("../victim"));
  EXPECT_FALSE(FileUtil::loadConfig("../victim", table));
  EXPECT_EQ(TakeFaults(), 1);
  EXPECT_FALSE(FileUtil::writeConfigToFile("../victim", table, false));
  EXPECT_FALSE(FileUtil::writeToFile("x", PathConfig::getTmpFilePath(ConfigType::TEXT, "../../victim.xml")));
  EXPECT_FALSE(FileUtil::writeToFile("x", FileUtil::GetRootDir() + "../victim.xml"));
  EXPECT_FALSE(FileUtil::MoveFile(FileUtil::GetRootDir() + "../victim.xml", Downloaded("stolen")));
  EXPECT_EQ(ReadFile(victim), "precious");
  // The name check must still let coded names through. The space and the question mark are coded
  // away before the text serves as a file name.
  EXPECT_TRUE(FileUtil::writeConfigToFile(MD5Code::Encode("pay record?"), table, true));
}

TEST(Tables, ADownloadedPictureLoadsAndADamagedOneIsDeleted) {
  const std::string path = Env().dataFolder + "/IMG/banner.png";
  std::vector<int> widths;
  // The callback runs for both, with a null picture for the bytes that do not decode, and it has
  // run by the time getImg returns, as no frame is stepped before the check.
  for (const std::string& bytes : {Texture(3, 2).EncodePng(), "no picture"s}) {
    ASSERT_TRUE(WriteFile(path, bytes));
    FileUtil::getImg("banner", [&](auto picture, bool) { widths.push_back(picture ? picture->Width() : 0); });
  }
  EXPECT_THAT(widths, ElementsAre(3, 0));
  EXPECT_FALSE(FileExists(path));
}

TEST(XmlLists, SaveAndLoadItemsAsAttributes) {
  QuarnXMLLoader& loader = QuarnXMLLoader::instance();
  const std::string name = Env().dataFolder + "/groups";
  // The name goes in without its extension, since Save and Load by name both add .xml.
  loader.Save(QuarnXMLListInfo<QuarnSoundGroupVO>{{{{}, 0, 2, "音乐"}, {{}, 1, 4, "fx"}}}, name, false);
  const std::string text = *ReadFile(name + ".xml");
  EXPECT_THAT(text, HasSubstr("<QuarnXMLListInfoOfQuarnSoundGroupVO "));
  EXPECT_THAT(text, HasSubstr(R"(<item id="0" count="2" name="音乐")"));
  EXPECT_EQ(loader.Load<QuarnSoundGroupVO>(name, false)->at(1).count, 4);
  std::istringstream stream(text);
  EXPECT_EQ(loader.Load<QuarnSoundGroupVO>(&stream)->size(), 2u);
  // A lone string is taken as the XML itself, not as a name. The root element carries the item
  // type, and text of another type throws instead of giving an empty list.
  EXPECT_THROW(loader.Load<QuarnSoundPropVO>(text), XmlError);

  const HeardLog log;
  // A missing list, unlike wrong content, gives an empty result and one logged line, and the flag
  // decides which message.
  EXPECT_FALSE(loader.Load<QuarnSoundGroupVO>("absent", true));
  EXPECT_FALSE(loader.Load<QuarnSoundGroupVO>("absent", false));
  EXPECT_THAT(log.lines, ElementsAre(HasSubstr("未能找到文件 "), HasSubstr("未能找到 File 文件 absent.xml")));
}

}  // namespace
}  // namespace tamber
