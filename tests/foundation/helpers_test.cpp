/*
 * Checks the small helpers that the game shares: text, dates, weighted choice, shuffles, random
 * numbers, a list of pairs, an item pool, bit fields, file paths and spelling. Each is called
 * directly with inputs at the edges of its rules, such as an index outside the bits or a date that
 * does not exist. Where a helper reports trouble only through the log, a HeardLog is set up first
 * to catch the line.
 */
#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/math/curve.h"
#include "foundation/common_tools.h"
#include "foundation/date_util.h"
#include "foundation/game_util.h"
#include "foundation/heard_log.h"
#include "foundation/inhouse/key_value_list.h"
#include "foundation/inhouse/quarn_bits.h"
#include "foundation/inhouse/quarn_math_util.h"
#include "foundation/inhouse/quarn_pool_easy.h"
#include "foundation/inhouse/quarn_random.h"
#include "foundation/inhouse/quarn_spell.h"
#include "foundation/string_util.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

TEST(StringUtil, FormatsNumbersAndAscii) {
  // Thousands are grouped from 1000 upwards; a negative number is left ungrouped.
  const std::pair<int, const char*> cases[] = {
      {999, "999"}, {1000, "1,000"}, {1000005, "1,000,005"}, {-5000, "-5000"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(StringUtil::FormatNumbers(number), text);
  // Two decimals are kept by cutting, not rounding, and towards zero for negatives: 3.257 gives
  // 3.25.
  EXPECT_EQ(StringUtil::FormatNumbers(3.257f), "3.25");
  EXPECT_EQ(StringUtil::FormatNumbers(-0.0625f), "-0.06");
  // The text passes through ASCII, so a character outside it comes back as one question mark.
  EXPECT_EQ(StringUtil::DecodeFrom64(StringUtil::EncodeTextTo64("a狐b")), "a?b");
  EXPECT_THROW(StringUtil::DecodeFrom64ToByteArray("*"), std::invalid_argument);
  // Keeps the strings that occur in the second list, repeats included.
  EXPECT_THAT(StringUtil::FilterStringArray({"a", "b", "a"}, {"a"}), ElementsAre("a", "a"));
  EXPECT_EQ(StringUtil::GetEnumValueFromString(EnumTableOf(WrapMode{}), "pingpong", -1, true), 4);
  // With the case taken into account nothing matches, and the fallback -1 comes back.
  EXPECT_EQ(StringUtil::GetEnumValueFromString(EnumTableOf(WrapMode{}), "pingpong", -1, false), -1);
}

// One name each in Latin, Greek, Cyrillic and full-width letters, so the enum lookups below cannot
// pass with ASCII case rules alone.
enum class Letter { Alpha, Ωμέγα, Жук, Ｆｕｌｌ };
ENGINE_ENUM(Letter, Alpha, Ωμέγα, Жук, Ｆｕｌｌ)

TEST(StringUtil, IgnoresTheCaseOfEveryLetterThatHasOne) {
  // Both small forms of sigma count as the same letter, and a character without case, like 狐,
  // equals itself.
  const std::pair<const char*, const char*> same[] = {{"Äpfel", "äPFEL"},   {"ΣΟΦΊΑ", "σοφία"},
                                                      {"ς", "Σ"},           {"ПРИВЕТ", "привет"},
                                                      {"ＡＢＣ", "ａｂｃ"}, {"狐A", "狐a"}};
  for (const auto& [a, b] : same) {
    EXPECT_EQ(StringUtil::Compare(a, b), 0) << a << " " << b;
    EXPECT_EQ(StringUtil::Compare(a, b, false), 1) << a << " " << b;
  }
  // Ignoring case does not mean ignoring accents.
  EXPECT_EQ(StringUtil::Compare("Ä", "A"), 1);
  EXPECT_EQ(StringUtil::GetEnumValueFromString(EnumTableOf(Letter{}), "ΩΜΈΓΑ", -1, true), 1);
  EXPECT_EQ(StringUtil::GetEnumValueFromString(EnumTableOf(Letter{}), "жУК", -1, true), 2);
  EXPECT_TRUE(StringUtil::EnumContainsString(EnumTableOf(Letter{}), "ｆｕｌｌ", true));
  EXPECT_FALSE(StringUtil::EnumContainsString(EnumTableOf(Letter{}), "ｆｕｌｌ", false));
  EXPECT_TRUE(StringUtil::EnumEquals(Letter::Жук, "ЖУК", true));

  // The first letters decide without regard to case, and accented ones come after z. The two
  // spellings of éclair tie and stay in the order in which they were given.
  std::vector<std::string> words = {"Émile", "éclair", "Zebra", "ÉCLAIR", "apple"};
  StringUtil::SortStringArray(words);
  EXPECT_THAT(words, ElementsAre("apple", "Zebra", "éclair", "ÉCLAIR", "Émile"));
}

TEST(DateUtil, ReadsAndWritesDayFirst) {
  const DateTime saturday = DateTime::From(2016, 3, 5);
  EXPECT_EQ(DateUtil::ConvertToDateTime("05/03/2016"), saturday);
  // A day or month of one digit does not fit this reader's pattern and gives the empty date; the
  // StringUtil version below accepts it.
  EXPECT_EQ(DateUtil::ConvertToDateTime("5/3/2016"), DateTime());
  EXPECT_EQ(StringUtil::FromStringToDate("5/3/2016"), saturday);
  EXPECT_EQ(StringUtil::FromDateToString(saturday), "5/3/2016");
  // Other separators are accepted too. One day is 86,400 seconds, and 1 minute and 5 seconds add
  // 65.
  EXPECT_EQ(DateUtil::ConvertToInt32("02.01.1970 00-01-05"), 86'465);
  EXPECT_EQ(DateUtil::ConvertToStringWithSeconds(86'465), "02/01/1970 00:01:05");
  // Year first, a 29 February outside a leap year, and an hour of 24: these throw instead of
  // giving the empty date.
  for (const char* text : {"2016-03-05", "29/02/2015", "01/01/2016 24:00:00"}) {
    EXPECT_THROW(DateUtil::ConvertToDateTime(text), std::invalid_argument) << text;
  }
  // Weekdays count from Sunday as 0. The same weekday means a week later, not today: from Saturday
  // the 5th, 6 leads to the 12th.
  for (const auto& [weekday, day] : {std::pair(6, 12), {0, 6}, {5, 11}}) {
    EXPECT_EQ(DateUtil::GetNextDateOfDayOfWeek(saturday, weekday).Day(), day);
  }
}

TEST(GameUtil, PicksTheWeightThatHoldsTheNumber) {
  // The weights add up to the borders 10, 30 and 60, and a number on a border belongs to the next
  // bucket. Below 0, or from 60 upwards, the answer falls back to bucket 0.
  for (const auto& [p, bucket] : {std::pair(-1, 0), {9, 0}, {10, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 0}}) {
    EXPECT_EQ(GameUtil::GetIDByRateArray({10, 20, 30}, p), bucket) << p;
  }
}

TEST(Shuffles, KeepEveryElementAndReachEveryOrder) {
  std::set<std::vector<int>> drawn, exchanged;
  // Three elements have six orders. The chance that 200 fair draws miss one of them is far below
  // one in a billion, so the counts below are steady.
  for (int i = 0; i < 200; ++i) {
    std::vector<int> numbers = CommonTools::CombineArrays(std::vector{3}, std::vector{4, 5});
    drawn.insert(CommonTools::RandomArrayElements(numbers));
    // The upper bound is left out here, giving 3, 4 and 5, while RandomRange at the end includes
    // both bounds.
    exchanged.insert(QuarnMathUtil::RandomArrayInRange(3, 6));
  }
  EXPECT_EQ(drawn.size(), 6u);
  EXPECT_THAT(drawn, testing::Each(UnorderedElementsAre(3, 4, 5)));
  EXPECT_EQ(exchanged, drawn);
  EXPECT_THAT(CommonTools::RandomRange(3, 3), ElementsAre(3));
}

TEST(QuarnRandom, IsTheMinimalStandardGenerator) {
  QuarnRandom random(1);
  // Each number is the last one times 16807, modulo 2^31 - 1; from seed 1 the second is 16807².
  for (const uint64_t expected : {16807, 282475249, 1622650073}) EXPECT_EQ(random.NextRandom(), expected);
  random.Reset();
  // After the reset the first number comes again, now as a fraction: 16807 / (2^31 - 1).
  EXPECT_NEAR(random.value(), 7.826e-6, 1e-9);
  // The second number is about 0.13 of the full span, which falls on 11.
  EXPECT_EQ(random.Range(10, 20), 11);
  // 2^64 is 4 modulo 2^31 - 1.
  EXPECT_EQ(QuarnRandom(-1).randomSeed(), 2147483647 + (4 - 16807));
}

TEST(QuarnMathUtil, OnlyTheBezierClamps) {
  // Nothing holds the parameter at 1: 1 + (3 - 1) × 2 = 5.
  EXPECT_EQ(QuarnMathUtil::Lerp(1, 3, 2), 5);
  EXPECT_EQ(QuarnMathUtil::PointToLine({}, {2, 0, 0}, {5, 5, 0}), 2.5f);
  // Half way, the weights are 1/4, 1/2 and 1/4, so the middle point adds (0, 2, 0) and the end
  // point (1, 0, 0).
  EXPECT_EQ(QuarnMathUtil::BezierInterpolation({}, {0, 4, 0}, {4, 0, 0}, 0.5f), Vector3({1, 2, 0}));
  EXPECT_EQ(QuarnMathUtil::BezierInterpolation({}, {0, 4, 0}, {4, 0, 0}, 2), Vector3({4, 0, 0}));
}

TEST(KeyValueList, KeepsOrderAndFindsTheFirstOfEqualKeys) {
  using List = KeyValueList<std::string, int>;
  const auto values = std::make_shared<std::vector<int>>(std::vector{1, 2});
  // The list works on the vectors it is given instead of copying them, so later changes can be
  // read from values.
  List list(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"}), values);
  list.Add("a", 3);
  list.Set("b", 4);
  list.Insert(0, {"c", 5});
  EXPECT_THAT(*values, ElementsAre(5, 1, 4, 3));
  EXPECT_EQ(list["a"], 1);
  // Copying adds the pairs one by one under their keys. The second a therefore overwrites the
  // first one's value but keeps its place.
  EXPECT_EQ(List(list).ToString(), "[c:5, a:3, b:4]");
  List part;
  // Takes the pairs from index 1 up to, but not including, 3.
  part.Add(list, 1, 3);
  EXPECT_EQ(part.ToString(), "[a:1, b:4]");

  int found = 9;
  EXPECT_FALSE(list.TryGetValue("z", found));
  // A failed lookup still writes: the 9 is replaced by the default.
  EXPECT_EQ(found, 0);
  // Insert refuses a key that is already there, whereas Add let the second a in.
  EXPECT_THROW(list.Insert(0, "a", 0), std::invalid_argument);
  EXPECT_THROW(list.Remove("z"), std::out_of_range);
  EXPECT_THROW(list.RemoveRange(3, 2), std::out_of_range);
  // Only the first a goes; the later one, with its 3, stays.
  list.Remove("a");
  EXPECT_EQ(list.ToString(), "[c:5, b:4, a:3]");
}

TEST(QuarnPoolEasy, HandsOutTheLatestBeforeAskingTheFactory) {
  struct Factory final : IQuarnPoolCreat<char> {
    char CreatItem() override { return 'n'; }
  } factory;
  const HeardLog log;
  QuarnPoolEasy<char> pool;
  // With an empty pool and no factory the item is a default value, and the log tells why.
  EXPECT_FALSE(pool.ShowItem());
  EXPECT_THAT(log.lines, ElementsAre(HasSubstr("QuarnPoolEasy must SetPoolCreat()")));
  pool.SetPoolCreat(&factory);
  // The item put back last comes out first, and the factory is asked only once the pool is empty:
  // b, a, then n.
  for (const char item : {'a', 'b'}) pool.HideItem(item);
  for (const char item : {'b', 'a', 'n'}) EXPECT_EQ(pool.ShowItem(), item);
}

TEST(QuarnBits, FlagsAndPairsShareOneInteger) {
  const HeardLog log;
  QuarnFlagInt flags(1);
  // Site 32 lies outside the 32 bits, so it is logged and leaves the flags unchanged. With bit 0
  // closed again, only bits 31 and 3 remain.
  for (const int site : {3, 31, 32}) flags.Open(site);
  flags.Close(0);
  EXPECT_EQ(flags.ToString(), "1000-0000-0000-0000-0000-0000-0000-1000");
  // Reading wraps round instead: 35 looks at bit 3 and -1 at bit 31. Neither adds a line to the
  // log.
  EXPECT_TRUE(flags.IsOpen(35) && flags.IsOpen(-1) && !flags.IsOpen(0));
  EXPECT_THAT(log.lines, ElementsAre(HasSubstr(" [标识位超出[0, 31]]  [32] ")));

  QuarnJoinTwoInt pair(2, 7);
  // The key fills the upper 16 bits: 2 × 65536 + 7 = 131079.
  EXPECT_EQ(pair.Data, 131079);
  // This key sets the sign bit of the integer and must still read back as 65535, not -1.
  pair.SetKey(65535);
  EXPECT_EQ(std::pair(pair.Key(), pair.Value()), std::pair(65535, 7));

  EXPECT_EQ(QuarnStringUtil::ToBinaryString(-1), "1111-1111-1111-1111-1111-1111-1111-1111");
  // The digits are gathered from anywhere in the text, so a1b2c3 is 123; without digits the result
  // is 0.
  for (const auto& [text, number] : {std::pair("Point12", 12), {"a1b2c3", 123}, {"abc", 0}, {"", 0}})
    EXPECT_EQ(QuarnStringUtil::ToInt(text), number) << text;
}

TEST(QuarnFileUtil, SplitsPathsAndListsBreadthFirst) {
  using Files = QuarnFileUtil;
  // Both kinds of slash divide folders, and only the last dot starts the extension. Missing parts
  // come back empty.
  const std::string cases[][4] = {{"a/b/c.d.txt", "a/b", "c.d", "txt"},
                                  {"a\\b.txt", "a", "b", "txt"},
                                  {"a/b", "a", "b", ""},
                                  {"c.txt", "", "c", "txt"}};
  for (const auto& [path, folder, name, extension] : cases) {
    EXPECT_EQ(std::tuple(Files::GetFilePath(path), Files::GetFileName(path), Files::GetFileExt(path)),
              std::tuple(folder, name, extension));
  }
  const std::string root = Env().dataFolder + "/listed";
  for (const char* file : {"/a/deep/1.xml", "/b/2.xml", "/3.xml", "/4.txt"})
    ASSERT_TRUE(WriteFile(root + file, ""));
  EXPECT_THAT(Files::GetAllFilePath(root, ".xml", false), ElementsAre(root + "/3.xml"));
  // Files of the folder itself come first and deeper ones later, so the b file precedes the one in
  // a/deep although a sorts before b.
  EXPECT_THAT(Files::GetAllFilePath(root, ".xml", true),
              ElementsAre(root + "/3.xml", root + "/b/2.xml", root + "/a/deep/1.xml"));
}

TEST(QuarnSpell, SpellsCommonCharactersAndMarksTheRest) {
  // Spaces at the ends go, the ideographic one included. Spelt characters are joined by the
  // separator and ASCII letters stay as they are, while each character that cannot be spelt turns
  // into a plus sign with no separator before it, as the comma does in x-Lv+-Lue.
  const std::pair<const char*, const char*> cases[] = {
      {"  a b ", "a b"},      {"小狐狸快跑", "Xiao-Hu-Li-Kuai-Pao"},
      {"啊昨", "A-Zuo"},      {"x绿，略", "x-Lv+-Lue"},
      {"左🦊é", "+++"},   {"\u3000", ""},
      {"坡剖扑", "Po-Pou-Pu"}};
  const QuarnSpell spell;
  for (const auto& [text, spelt] : cases) EXPECT_EQ(spell.ToSpell(text, "-"), spelt);
}

}  // namespace
}  // namespace tamber
