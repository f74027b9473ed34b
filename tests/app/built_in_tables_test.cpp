/*
 * Damages each built-in table in turn and checks that FileUtil::BuiltInTableProblems, or the log,
 * reports it in one line. kTables says which fields can be damaged, TableText finds offsets and
 * line numbers in the raw text, and DamagesOf makes the damaged copies with the message expected
 * for each. The test defines each copy as the resource, collects problems and warnings, and puts
 * the undamaged text back before it goes on to the next table.
 */
#include <fmt/core.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "foundation/file_util.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// What the rules say of one built-in table: a field that every row must hold, the field that tells its rows
/// apart, and a field that holds several numbers. Empty where the table has none.
struct TableCase {
  std::string name, required, key, composite;
  /// In place of the shipped file, for a table that ships with fewer than two rows of the kind to damage.
  std::string sample = {};
  /// A later row with the id of an earlier one takes its place, and the start says so as a warning.
  bool laterRowWins = false;
};

// An empty field name leaves out the damage that needs it: OnTrialConfig has neither a required
// field nor a key, so it gets only the bad byte and the malformed list. A name given here must
// occur as a tag in the text, or Values(...).at(0) throws.
const TableCase kTables[] = {
    {"AchievementConfig", "requireCount", "", ""},
    {"AdditionConfig", "type", "", ""},
    {"FightValueConfig", "baseCombatValue", "itemid", ""},
    {"FragmentExchangeConfig", "exchangePrice", "id", ""},
    {"GiftConfig", "unlockPayID", "itemID", "GiftContent", "", /*laterRowWins=*/true},
    {"JewelCfg", "mRate", "id", ""},
    {"JewelRewardCfg", "rate", "", "rewardInfo"},
    {"OnTrialConfig", "", "", "onTrialIds"},
    {"PetAttrConfig", "hatchTime", "itemId", "skillId"},
    {"PlantingTreeConfig", "itemID", "", "RateInLevel"},
    {"RedPacketConfig", "getNumLeft", "", "randomLeft"},
    {"RedPacketRewardConfig", "reward", "id", "reward"},
    {"RoleAttrConfig", "starNum", "itemId", "upgradePayId"},
    {"ShoesConfig", "roleId", "itemId", "upgradePayId"},
    {"ShopConfig", "id", "id", ""},
    {"ShopConfig-vios", "id", "id", ""},
    {"SkillConfig", "type", "", ""},
    {"VipConfig", "unlockPayID", "level", "dailyReward"},
    {"cardCfg", "rate", "id", ""},
    {"chargeItems", "chargeId", "chargeId", ""},
    {"fix_items", "newId", "oldId", "",
     "<ArrayOfFixItem>\n<FixItem><oldId>7</oldId><newId>8</newId></FixItem>\n"
     "<FixItem><oldId>9</oldId><newId>10</newId></FixItem>\n</ArrayOfFixItem>"},
    {"item_charge", "type", "id", "content"},
    {"items", "tag", "itemId", ""},
    {"items_old", "tag", "itemId", "",
     "<ArrayOfItem>\n<Item><itemId>7</itemId><price>1</price><tag>a</tag><quality>1</quality></Item>\n"
     "<Item><itemId>8</itemId><price>1</price><tag>a</tag><quality>1</quality></Item>\n</ArrayOfItem>"},
    {"localize", "items", "key", "",
     "<ArrayOfLocalize>\n<Localize>\n<channel>1</channel>\n<items>\n"
     "<LocalizeItem><key>a</key><value>A</value></LocalizeItem>\n"
     "<LocalizeItem><key>b</key><value>B</value></LocalizeItem>\n</items>\n</Localize>\n</ArrayOfLocalize>"},
    {"pay_config", "id", "id", ""},
};

/// One table's text, and where its records and values lie.
struct TableText {
  std::string text;

  /// Where the element that encloses the offset begins.
  size_t RecordAround(size_t offset) const {
    // A stack of the elements still open: in "<A><B><c>1</c></B></A>", the offset of "<c>" leaves
    // A and B on it, and B is the answer. The tag at the offset itself is not counted.
    std::vector<size_t> open;
    for (size_t at = text.find('<'); at < offset; at = text.find('<', at + 1)) {
      const size_t end = text.find('>', at);
      // Declarations, comments and self-closing tags have no closing tag that would take them off
      // the stack again.
      if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0 || text[end - 1] == '/') continue;
      if (text[at + 1] == '/') {
        open.pop_back();
      } else {
        open.push_back(at);
      }
    }
    // With nothing open the index wraps around and at() throws, so no wrong offset is returned.
    return open.at(open.size() - 1);
  }
  /// The offsets of the values of `field`, in order.
  std::vector<size_t> Values(const std::string& field) const {
    std::vector<size_t> values;
    // The closing bracket keeps "id" from matching "<idx>"; a tag with attributes is not found.
    const std::string open = "<" + field + ">";
    for (size_t at = text.find(open); at != text.npos; at = text.find(open, at + 1))
      values.push_back(at + open.size());
    return values;
  }
  size_t ValueSize(size_t value) const { return text.find('<', value) - value; }
  size_t LineAt(size_t offset) const { return std::count(text.begin(), text.begin() + offset, '\n') + 1; }
  /// "data/<name>.xml:<line>: " of the record that holds the value.
  std::string Where(std::string_view name, size_t value) const {
    // value - 1 is the '>' of the field's tag, so rfind gives the '<' of that same tag, and
    // RecordAround then finds the row and not the field.
    return fmt::format("data/{}.xml:{}: ", name, LineAt(RecordAround(text.rfind('<', value - 1))));
  }
};

// One damaged copy of a table: `text` is the whole file, and the message must hold `where`
// followed directly by `what`.
struct Damage {
  std::string kind, text, where, what;
  /// Said as a warning, and no problem.
  bool warns = false;
};

std::vector<Damage> DamagesOf(const TableCase& table, const TableText& shipped) {
  std::vector<Damage> damages;
  if (!table.required.empty()) {
    const size_t value = shipped.Values(table.required).at(0);
    // The element goes with both its tags: in "<rate>5</rate>" the value is at 6, so `from` is 6 -
    // 4 - 2 = 0 and `to` is 7 + 4 + 3 = 14.
    const size_t from = value - table.required.size() - 2;
    const size_t to = shipped.text.find("</" + table.required + ">", value) + table.required.size() + 3;
    TableText missing = shipped;
    missing.text.erase(from, to - from);
    // The row begins before the erased part, so its line number in the undamaged text still holds.
    damages.push_back(
        {"a missing field", missing.text, shipped.Where(table.name, value), table.required + " is missing"});
  }
  // Any value may hold the byte; every row has at least one of these.
  for (const std::string& field : {table.key, table.required, table.composite}) {
    if (field.empty()) continue;
    const size_t value = shipped.Values(field).at(0);
    TableText badByte = shipped;
    badByte.text.insert(value, "\xff");
    damages.push_back({"a byte that is not UTF-8", badByte.text, shipped.Where(table.name, value),
                       field + ": a byte that is not UTF-8"});
    // One bad byte per table is enough: it goes into the first of key, required and composite that
    // has a name.
    break;
  }
  if (!table.key.empty()) {
    TableText twice = shipped;
    std::vector<size_t> values = shipped.Values(table.key);
    if (values.size() == 1) {
      // A table of one row gets a copy of it.
      const size_t row = shipped.RecordAround(shipped.text.rfind('<', values[0]));
      const std::string close =
          "</" + shipped.text.substr(row + 1, shipped.text.find('>', row) - row - 1) + ">";
      const size_t end = shipped.text.find(close, row) + close.size();
      twice.text.insert(end, "\n" + shipped.text.substr(row, end - row));
      // The copy is inserted after the first value, which keeps its offset, so `shipped` can still
      // be read at values[0].
      values = twice.Values(table.key);
    }
    const std::string id = shipped.text.substr(values.at(0), shipped.ValueSize(values[0]));
    twice.text.replace(values.at(1), twice.ValueSize(values[1]), id);
    // Lines are counted in `twice`, since a copied row exists only there.
    const size_t firstLine = twice.LineAt(twice.RecordAround(twice.text.rfind('<', values[0])));
    damages.push_back({"a duplicated id", twice.text, twice.Where(table.name, values[1]),
                       fmt::format("{}: {} is there twice, first on line {}", table.key, id, firstLine),
                       table.laterRowWins});
  }
  if (!table.composite.empty()) {
    const size_t value = shipped.Values(table.composite).at(0);
    TableText malformed = shipped;
    malformed.text.replace(value, shipped.ValueSize(value), "abc");
    damages.push_back({"a malformed list", malformed.text, shipped.Where(table.name, value),
                       table.composite + ": \"abc\""});
  }
  return damages;
}

TEST(BuiltInTables, EachDamageToEachTableIsOneLineThatNamesTheFileTheRowAndTheField) {
  std::vector<std::string> names;
  // Cuts off "data/", five characters: "data/items" becomes "items".
  for (const std::string& path : engine::ListResources("data", ".xml")) names.push_back(path.substr(5));
  for (const TableCase& table : kTables) {
    EXPECT_TRUE(std::ranges::count(names, table.name)) << table.name << " is no longer shipped";
  }
  // With every case found above, equal counts show that no shipped table lacks one.
  EXPECT_EQ(names.size(), std::size(kTables)) << "every shipped table has a case here";
  // Ends the test at once, because a problem already there would add a line to the results below.
  ASSERT_THAT(FileUtil::BuiltInTableProblems(), testing::IsEmpty()) << "the shipped tables read";

  for (const TableCase& table : kTables) {
    SCOPED_TRACE(table.name);
    const std::string path = "data/" + table.name + ".xml";
    const TableText shipped{table.sample.empty()
                                ? engine::ReadResource("data/" + table.name, ".xml").value_or("")
                                : table.sample};
    engine::DefineResource(path, shipped.text);
    // Shows that the text, sample or shipped, raises no problem by itself, so that what follows
    // comes from the damage.
    EXPECT_THAT(FileUtil::BuiltInTableProblems(), testing::IsEmpty()) << table.name << " undamaged";
    for (const Damage& damage : DamagesOf(table, shipped)) {
      engine::DefineResource(path, damage.text);
      std::vector<std::string> warnings;
      const int listener =
          engine::AddLogListener([&](engine::LogLevel level, std::string_view text, std::string_view) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
          });
      const std::vector<std::string> problems = FileUtil::BuiltInTableProblems();
      // The listener writes to `warnings` by reference and must be gone before that vector is.
      engine::RemoveLogListener(listener);
      // Exactly one entry, so a damage that sets off a second message fails too.
      const auto said = ElementsAre(HasSubstr(damage.where + damage.what));
      if (damage.warns) {
        EXPECT_THAT(problems, testing::IsEmpty()) << table.name << ", " << damage.kind;
        EXPECT_THAT(warnings, said) << table.name << ", " << damage.kind;
      } else {
        EXPECT_THAT(problems, said) << table.name << ", " << damage.kind;
        EXPECT_THAT(warnings, testing::IsEmpty()) << table.name << ", " << damage.kind;
      }
    }
    // Otherwise the last damage would still show up in the checks of the next table.
    engine::DefineResource(path, shipped.text);
  }
}

}  // namespace
}  // namespace tamber
