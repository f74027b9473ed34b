/*
 * Pins the exact text and bytes that the engine's converters produce, and the input they refuse.
 * Many cases run a conversion and its inverse, so that a change to either side shows as a
 * mismatch. Refusal comes back as nullopt or false, or from the binary reader as an exception.
 */
#include <filesystem>

#include "engine/core/environment.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "support/full_disk.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(Text, FloatsAreShortAndReadBack) {
  const std::pair<float, std::string> cases[] = {
      {3, "3"},         {-12.5f, "-12.5"}, {0.1f, "0.1"}, {500000, "500000"},
      {1e20f, "1E+20"}, {1e-7f, "1E-07"},  {-0.f, "0"},   {-INFINITY, "-Infinity"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FloatText(value), text);
    // The sign of zero is lost in writing, yet this holds: -0 becomes "0", and 0 == -0.
    EXPECT_EQ(ParseFloat(text), value);
  }
}

TEST(Text, NumbersParseOnlyWhole) {
  EXPECT_EQ(ParseInt(" +12\n"), 12);
  EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
  // The last is INT32_MAX + 1, which must be refused rather than wrapped.
  for (const char* text : {"", " ", "+", "+-1", "12a", "1.0", "1 2", "0x10", "2147483648"}) {
    EXPECT_EQ(ParseInt(text), std::nullopt) << text;
  }
  for (const char* text : {"", "1,5", "1f", "1e99", "inf", "nan"})
    EXPECT_EQ(ParseFloat(text), std::nullopt) << text;
}

TEST(Text, SplitsTrimsAndOrders) {
  // Four separators always make five pieces, empty ones included.
  EXPECT_THAT(Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
  EXPECT_THAT(Split("", ','), ElementsAre(""));
  EXPECT_EQ(Trim(" \u3000 小 狐\t\u3000"), "小 狐");
  std::vector<std::string> words{"b", "P10", "A", "a", "P_1", "P2"};
  // Digits compare one by one, not as numbers, so "P10" comes before "P2"; case only breaks ties,
  // small letter first.
  std::ranges::sort(words, [](const auto& a, const auto& b) { return Collate(a, b) < 0; });
  EXPECT_THAT(words, ElementsAre("a", "A", "b", "P_1", "P10", "P2"));
}

TEST(Text, FoldsTheCaseOfEveryLetterThatHasOneAndOfNothingElse) {
  // The simple folding: one character for one, so "ß" stays and "ẞ" becomes it; Cherokee folds to capitals.
  const std::pair<char32_t, char32_t> folds[] = {
      {U'A', U'a'},           {U'Ä', U'ä'},           {U'Σ', U'σ'},      {U'ς', U'σ'}, {U'Ж', U'ж'},
      {U'Ａ', U'ａ'},         {U'ſ', U's'},           {U'\u212A', U'k'}, {U'ẞ', U'ß'}, {U'ß', U'ß'},
      {U'\u0130', U'\u0130'}, {U'\u13F8', U'\u13F0'}, {U'狐', U'狐'},    {U'1', U'1'}, {U'ǅ', U'ǆ'}};
  for (const auto& [from, to] : folds) EXPECT_EQ(FoldCase(from), to) << uint32_t(from);
  EXPECT_TRUE(EqualsFoldingCase("Straße", "STRAẞE"));
  // Folding never turns one character into two, so "ß" cannot match "SS".
  EXPECT_FALSE(EqualsFoldingCase("Straße", "STRASSE"));
  EXPECT_EQ(CompareFoldingCase("éclair", "Émile"), -1);
  EXPECT_EQ(CompareFoldingCase("_x", "0"), -1)
      << "punctuation before digits and letters, as in CompareIgnoringCase";
  std::vector<std::string> names{"Émile", "émile", "éclair", "Zoë", "zoe"};
  std::ranges::sort(names, [](const auto& a, const auto& b) { return Collate(a, b) < 0; });
  // Accented letters come after "z", and "e" against "ë" decides before the case of "Z" counts.
  EXPECT_THAT(names, ElementsAre("zoe", "Zoë", "éclair", "émile", "Émile"));
}

TEST(Text, CountsCharactersAndMendsBadBytes) {
  EXPECT_EQ(Utf8Length("aé狐🦊"), 4);
  EXPECT_EQ(Utf8Substring("aé狐🦊", 2, 9), "狐🦊");
  // Cut short, overlong, and half of a surrogate pair.
  EXPECT_EQ(ValidUtf8("\xE7\x8Bz"), "\uFFFD\uFFFDz");
  // Each bad byte gets its own U+FFFD, and good bytes after it survive.
  EXPECT_EQ(ValidUtf8("\xC0\xAF"), "\uFFFD\uFFFD");
  EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(ToGb2312("a啊"), "a\xB0\xA1");
  EXPECT_EQ(ToGb2312("🦊"), std::nullopt);
}

TEST(Text, EscapesAsAFormDoes) {
  EXPECT_EQ(EscapeUrl("a b+&=/狐"), "a+b%2b%26%3d%2f%e7%8b%90");
  EXPECT_EQ(UnescapeUrl("a+b%2B%e7%8b%90"), "a b+狐");
  // Malformed escapes stay as they are instead of failing the whole text.
  EXPECT_EQ(UnescapeUrl("%zz%-1%4"), "%zz%-1%4");
}

TEST(Binary, IsLittleEndianWithLengthPrefixedText) {
  BinaryWriter writer;
  writer.Int(4097);
  writer.Float(1);
  writer.Text(std::string(300, 'x'));
  // 4097 is 0x1001, so 01 10 00 00; 1.0f is 0x3F800000, so 00 00 80 3F. The length goes seven bits
  // at a time, low bits first: 300 = 2 * 128 + 44, so 44 with the high bit set (AC), then 02.
  EXPECT_EQ(writer.bytes, "\x01\x10\0\0\0\0\x80\x3F\xAC\x02"s + std::string(300, 'x'));

  BinaryReader reader(writer.bytes);
  EXPECT_EQ(reader.Int(), 4097);
  EXPECT_EQ(reader.Float(), 1);
  EXPECT_EQ(reader.Text().size(), 300u);
  EXPECT_THROW(reader.Byte(), BinaryError);
  // In turn: fewer bytes than promised, a length cut short, a length of INT32_MAX with nothing
  // behind it, one of 2^32, and one that runs to a sixth byte.
  for (const char* bytes :
       {"\x05xyz", "\x80", "\xFF\xFF\xFF\xFF\x07", "\x80\x80\x80\x80\x10", "\x80\x80\x80\x80\x80\x01"}) {
    EXPECT_THROW(BinaryReader(bytes).Text(), BinaryError);
  }
}

TEST(Binary, Base64FollowsTheStandardAndRefusesTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes);
  }
  EXPECT_EQ(DecodeBase64("Zm9v\r\nYmFy"), "foobar");
  for (const char* text : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9*"})
    EXPECT_EQ(DecodeBase64(text), std::nullopt) << text;
}

TEST(Json, KeepsOrderAndReadsThroughText) {
  const std::string text =
      R"({"status":"1","z":[1,2.5,true,null],"a":{"uid":9007199254740993,"name":"狐\"\n"}})";
  Json reply = Json::Parse(text);
  // The uid is 2^53 + 1, which a double cannot hold, so equal text shows that its digits are kept.
  EXPECT_EQ(reply.Write(), text);
  EXPECT_TRUE(reply["status"] == 1 && reply["status"] == "1" && reply["z"][0] == "1");
  EXPECT_EQ(reply["z"][1].Float(), 2.5f);
  EXPECT_EQ(reply["z"][2].Text(), "True");
  EXPECT_EQ(reply["z"].Text(), "[1,2.5,true,null]");
  EXPECT_EQ(reply["a"]["uid"].TryInt(), std::nullopt);
  // A missing member reads as an empty value that can be indexed further, down to the fallback.
  EXPECT_EQ(reply["missing"]["deeper"][3].Int(-1), -1);

  // The name must outlive the removal of "a", from which it was taken.
  reply.Set("status", reply["a"]["name"]).Set("new", Json::Array({0.1f, NAN}));
  reply.Remove("z");
  reply.Remove("a");
  EXPECT_EQ(reply.Write(true), R"({"status":"\u72d0\"\n","new":[0.1,null]})");
  // A repeated key keeps its first place but takes its last value.
  EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Write(), R"({"a":3,"b":2})");
}

TEST(Json, RefusesMalformedAndBottomlessText) {
  // The last case is well formed, and refused only for its depth.
  const std::string cases[] = {
      "", "{", "{a:1}", "[1,]", "1 2", "\"\xFF\"", std::string(100'000, '[') + std::string(100'000, ']')};
  for (const std::string& text : cases) EXPECT_FALSE(Json::TryParse(text)) << text.substr(0, 20);
}

TEST(Files, AFailedWriteLeavesTheOldFileAndNoLitter) {
  const std::string folder = Env().dataFolder + "/new/folder", path = folder + "/table";
  ASSERT_TRUE(WriteFile(path, "old"));
  std::string error;
  // The comma keeps the temporary FullDisk alive until WriteFile returns, and no longer, so the
  // checks below run on a working disk.
  const bool written = (FullDisk(5), WriteFile(path, "much longer", &error));
  EXPECT_FALSE(written);
  EXPECT_NE(error, "");
  EXPECT_EQ(ReadFile(path), "old");
  // Only "table" may remain, with no partial file beside it.
  EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder)), 1);
  EXPECT_EQ(ReadFile(folder), std::nullopt);
}

TEST(Files, NamesMustStayInTheirFolder) {
  // The s suffix matters for the last name: a plain literal would end at the NUL and pass as "a".
  for (const std::string& name : {""s, ".."s, "../a"s, "a/../../b"s, "a/.."s, "/etc/passwd"s, "a\0b"s}) {
    EXPECT_FALSE(IsSafeRelativePath(name)) << name;
  }
  for (const char* name : {"a..b", "..a", "a/b", "J:\\m^"}) EXPECT_TRUE(IsSafeRelativePath(name)) << name;
  EXPECT_FALSE(IsSafeFileName("a/b"));
}

}  // namespace
}  // namespace engine
