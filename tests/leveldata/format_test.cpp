/*
 * Checks the binary form of level data from three sides: DataObject trees against bytes spelled
 * out in hex, records sent through DataSerializer, and the pools that lend out nodes and arrays.
 * Valid streams are read into a tree and the tree is written again, so one expected string judges
 * both directions. Damaged bytes must throw, a newer version must give nothing, and too many
 * strings must give empty bytes. HeardLog is created before the calls whose messages are compared.
 * The pools are shared state, so their test first returns whatever was taken before it.
 */
#include "engine/io/binary.h"
#include "foundation/heard_log.h"
#include "leveldata/data_serializer.h"
#include "leveldata/data_serializer_pool.h"
#include "leveldata/records/build_records.h"
#include "leveldata/records/enemy_records.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using testing::ElementsAre;

// Steps three characters at a time, two digits and one separator, so "05 63" gives the bytes at
// offsets 0 and 3. Where a literal is split over lines, each part but the last must end in a
// space, or every later pair is cut in the wrong place.
std::string Bytes(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 3)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// Version 0x1001, a count of 5, five strings with a length byte each, the root's 16-bit type, then
// the entries. An entry is a 16-bit code, a 16-bit index into the strings and perhaps a payload:
// 65 00 01 00 is code 101 for string 1, "flag", and means the value 1 by itself. The value of
// "name" is index 0, because "count" is already in the table. The bytes e7 03 are 999 and close a
// node, here first the child and then the root.
std::string Example() {
  return Bytes(
      "01 10 00 00 05 00 00 00 05 63 6f 75 6e 74 04 66 6c 61 67 05 73 70 65 65 64 04 6e 61 6d 65 "
      "05 63 68 69 6c 64 01 00 00 00 00 00 07 00 00 00 65 00 01 00 01 00 02 00 00 00 20 40 "
      "02 00 03 00 00 00 03 00 04 00 00 00 64 00 00 00 e7 03 e7 03");
}

/// A current stream whose one string is "k", up to the root's type id.
std::string Head() { return Bytes("01 10 00 00 01 00 00 00 01 6b 00 00"); }

/// The older layout: 32-bit codes, and strings where they are used.
struct OlderStream : engine::BinaryWriter {
  void Entry(int code, std::string_view key) {
    Int(code);
    Text(key);
  }
};

TEST(LevelFormat, WritesAndReadsTheExampleByteForByte) {
  DataObject root, child;
  root.type = 1;
  root.SetInt("count", 7);
  root.SetInt("flag", 1);
  root.SetFloat("speed", 2.5f);
  root.SetString("name", "count");
  child.SetInt("count", 0);
  root.SetDataObject("child", &child);
  ASSERT_EQ(Example().size(), 78u);
  EXPECT_EQ(DataObject::ToBytes(root), Example());
  EXPECT_EQ(DataObject::ToBytes({}), Bytes("01 10 00 00 00 00 00 00 00 00 e7 03"));

  const DataObject& read = *DataObject::FromBytes(Example());
  EXPECT_EQ(DataObject::ToBytes(read), Example());
  EXPECT_EQ(read.GetInt("flag", 9), 1);
  EXPECT_EQ(read.GetFloat("count", -3), -3) << "kinds do not convert";
  EXPECT_EQ(read.GetDataObject("child")->GetInt("count", 9), 0);
}

TEST(LevelFormat, TheOlderLayoutGivesTheSameTree) {
  // The current number is 4097 (0x1001). Everything below it, zero and negative numbers included,
  // is read as the older layout, while 0x1002 further down is refused.
  for (const int version : {4096, 0, -5}) {
    OlderStream old;
    old.Int(version), old.Int(1);
    old.Entry(0, "count"), old.Int(7);
    old.Entry(101, "flag");
    old.Entry(1, "speed"), old.Float(2.5f);
    old.Entry(2, "name"), old.Text("count");
    old.Entry(3, "child"), old.Int(0), old.Entry(100, "count"), old.Int(999);
    old.Int(999);
    EXPECT_EQ(DataObject::ToBytes(*DataObject::FromBytes(old.bytes)), Example());
  }
  EXPECT_EQ(DataObject::FromBytes(Bytes("02 10 00 00")), nullptr) << "a newer version";
}

TEST(LevelFormat, EveryKindOfArrayIsTheSameInBothLayouts) {
  // Codes 4 to 8 are arrays of ints, floats, strings, nodes and rows of nodes, each with a 32-bit
  // count after the key. Strings enter the table in order of first use, values as well as keys, so
  // "x" gets index 3 before the key "o" gets 4, and the array {"x", "i"} is stored as the indices
  // 3 and 0. Node types are signed: fe ff is -2. The last array has an empty row and then a row of
  // one node.
  const std::string current = Bytes(
      "01 10 00 00 07 00 00 00 01 69 01 66 01 73 01 78 01 6f 01 74 01 6d 00 00 "
      "04 00 00 00 01 00 00 00 09 00 00 00 "
      "05 00 01 00 01 00 00 00 00 00 80 3f "
      "06 00 02 00 02 00 00 00 03 00 00 00 "
      "07 00 04 00 01 00 00 00 fe ff e7 03 "
      "08 00 05 00 02 00 00 00 00 00 00 00 01 00 00 00 03 00 66 00 06 00 e7 03 e7 03");
  OlderStream old;
  old.Int(1), old.Int(0);
  old.Entry(4, "i"), old.Int(1), old.Int(9);
  old.Entry(5, "f"), old.Int(1), old.Float(1);
  old.Entry(6, "s"), old.Int(2), old.Text("x"), old.Text("i");
  old.Entry(7, "o"), old.Int(1), old.Int(-2), old.Int(999);
  old.Entry(8, "t"), old.Int(2), old.Int(0), old.Int(1), old.Int(3), old.Entry(102, "m"), old.Int(999);
  old.Int(999);
  EXPECT_EQ(DataObject::ToBytes(*DataObject::FromBytes(current)), current);
  EXPECT_EQ(DataObject::ToBytes(*DataObject::FromBytes(old.bytes)), current);
}

TEST(LevelFormat, ANullValueLeavesOnlyItsKey) {
  const std::function<void(DataObject&)> nulls[] = {
      [](DataObject& node) { node.SetString("k", std::nullopt); },
      [](DataObject& node) { node.SetDataObject("k", nullptr); },
      [](DataObject& node) { node.SetIntArray("k", nullptr); },
      [](DataObject& node) { node.SetFloatArray("k", nullptr); },
      [](DataObject& node) { node.SetStringArray("k", nullptr); },
      [](DataObject& node) { node.SetDataObjectArray("k", nullptr); },
      [](DataObject& node) { node.SetDataObjectArray2("k", nullptr); }};
  for (size_t i = 0; i < std::size(nulls); ++i) {
    DataObject node;
    nulls[i](node);
    // The key has already taken its place in the string table, but no entry refers to it, so the
    // node closes at once.
    EXPECT_EQ(DataObject::ToBytes(node), Head() + Bytes("e7 03")) << i;
  }
  DataObject root;
  // A null inside an array has no stored form, unlike a null value, so the write throws instead of
  // dropping the element and moving the others.
  root.SetDataObjectArray("holed", std::make_shared<DataObject::Row>(1));
  EXPECT_THROW(DataObject::ToBytes(root), LevelDataError);
}

TEST(LevelFormat, SkipsUnknownCodesAndKeepsTheFirstOfRepeatedKeys) {
  HeardLog log;
  // The bytes 32 00 e6 03 add nothing to the node. After them come codes 101, 102 and 100 for the
  // same key, which are 1, -1 and 0. All three stay in data, and the lookup gives the first.
  const DataObject& root =
      *DataObject::FromBytes(Head() + Bytes("32 00 e6 03 65 00 00 00 66 00 00 00 64 00 00 00 e7 03"));
  EXPECT_EQ(root.data.size(), 3u);
  EXPECT_EQ(root.GetInt("k", 0), 1);
  EXPECT_THAT(log.lines, ElementsAre("Duplicated key: k"));
}

TEST(LevelFormat, APlainArrayOfChunksIsOneTrack) {
  DataObject root, chunk;
  for (const char* key : {"chunks", "other"})
    root.SetDataObjectArray(key, std::make_shared<DataObject::Row>(2, &chunk));
  // Both keys are written as plain arrays of two nodes. Only "chunks" comes back as rows, one row
  // holding both nodes, so the key itself decides this on reading.
  const DataObject& read = *DataObject::FromBytes(DataObject::ToBytes(root));
  EXPECT_THAT(*read.GetDataObjectArray2("chunks"), ElementsAre(testing::SizeIs(2)));
  EXPECT_EQ(read.GetDataObjectArray("other")->size(), 2u);
}

TEST(LevelFormat, RefusesMoreThanTenThousandStrings) {
  const auto names = std::make_shared<std::vector<std::string>>();
  // The numbers are all different, so each takes its own slot: 9999 values and the key "names"
  // make exactly 10000. The value added later is the 10001st, and the write then gives an empty
  // string and a log line instead of throwing.
  for (int i = 0; i < 9999; ++i) names->push_back(std::to_string(i));
  DataObject root;
  root.SetStringArray("names", names);
  EXPECT_EQ(*DataObject::FromBytes(DataObject::ToBytes(root))->GetStringArray("names"), *names);
  HeardLog log;
  names->push_back("one more");
  EXPECT_EQ(DataObject::ToBytes(root), "");
  EXPECT_THAT(log.lines, ElementsAre("TOO MANY KEYS!!!! 10001"));
}

TEST(LevelFormat, DamagedBytesFailTheRead) {
  // Opens 200000 nodes inside each other and closes none. The read has to end in LevelDataError
  // and not in an exhausted stack.
  std::string deep = Head();
  for (int i = 0; i < 200'000; ++i) deep += Bytes("03 00 00 00 00 00");
  DataObject repeats;
  // The text is stored once and referred to 2000 times, so about 13 KB would grow to ten million
  // characters. Writing it works, and only the read refuses.
  repeats.SetStringArray("k", std::make_shared<std::vector<std::string>>(2000, std::string(5000, 'x')));
  std::vector<std::string> damaged = {deep, DataObject::ToBytes(repeats), Bytes("01 10 00 00 ff ff ff 7f"),
                                      Head() + Bytes("64 00 01 00 e7 03"),
                                      Head() + Bytes("64 00 ff ff e7 03")};
  // The counts are 2147483647 and -1, tried for each array code with hardly any bytes behind them.
  for (const char* code : {"04", "05", "06", "07", "08"}) {
    for (const char* count : {"ff ff ff 7f", "ff ff ff ff"}) {
      damaged.push_back(Head() + Bytes(fmt::format("{} 00 00 00 {} e7 03", code, count)));
    }
  }
  // Every proper prefix of the example, from 0 to 77 bytes. Fifteen cases come before these, so a
  // failure reported as 20 is the prefix of 5 bytes.
  for (size_t length = 0; length < Example().size(); ++length) damaged.push_back(Example().substr(0, length));
  for (size_t i = 0; i < damaged.size(); ++i)
    EXPECT_THROW(DataObject::FromBytes(damaged[i]), LevelDataError) << i;
}

TEST(Serializer, WritesSmallNumbersWithoutPayload) {
  struct Numbers : IDataSerializable {
    void Serialize(DataSerializer& serializer) override {
      serializer.Serialize("a", zero), serializer.Serialize("b", one), serializer.Serialize("c", minusOne);
      serializer.Serialize("d", seven), serializer.Serialize("e", yes);
    }
    int zero = 0, one = 1, minusOne = -1, seven = 7;
    bool yes = true;
  } numbers;
  // 0, 1 and -1 become codes 100, 101 and 102 and take four bytes, while 7 needs code 0 and eight
  // bytes. A true bool is stored just like the int 1.
  EXPECT_EQ(DataSerializer::Serialize(numbers),
            Bytes("01 10 00 00 05 00 00 00 01 61 01 62 01 63 01 64 01 65 00 00 "
                  "64 00 00 00 65 00 01 00 66 00 02 00 00 00 03 00 07 00 00 00 65 00 04 00 e7 03"));
}

TEST(Serializer, ReadRecordsOwnWhatTheyHold) {
  const auto read = [](MeetEnemyBaseData stored) {
    return DataSerializer::Deserialize<MeetEnemyBaseData>(DataSerializer::Serialize(stored),
                                                          MeetEnemyFactory::Instance());
  };
  MeetEnemyBaseData first, second;
  first.backDistance = {1, 2, 3};
  second.backDistance = {4, 5, 6};
  const auto firstRead = read(first);
  // The second read is there only to use the pooled array of three floats again. If firstRead
  // still pointed into the pool, it would now show 4, 5, 6.
  read(second);
  EXPECT_THAT(firstRead->backDistance, ElementsAre(1, 2, 3)) << "pooled arrays are copied";

  BuildInfoData build;
  // The extra pointer keeps the old record alive, so a new record cannot get the same address and
  // pass for the old one below.
  const auto motion = build.buildCompInfo = std::make_shared<BuildComponentInfoData>();
  motion->activeDis = 9;
  BuildInfoData plain;
  DataSerializer::Deserialize(build, DataSerializer::Serialize(plain));
  EXPECT_EQ(build.buildCompInfo, motion) << "a missing key keeps the record";
  DataObject root, stored;
  stored.SetFloat("speed", 3);
  root.SetDataObject("buildCompInfo", &stored);
  DataSerializer::Deserialize(build, DataObject::ToBytes(root));
  EXPECT_NE(build.buildCompInfo, motion);
  EXPECT_EQ(build.buildCompInfo->speed, 3);
  EXPECT_EQ(build.buildCompInfo->activeDis, 0) << "a new record from the factory";
}

TEST(Serializer, ReadsNothingFromANewerVersion) {
  EXPECT_EQ(DataSerializer::Deserialize(Bytes("02 10 00 00"), MeetEnemyFactory::Instance()), nullptr);
  MeetEnemyBaseData record;
  record.meetSpeed = 4;
  DataSerializer::Deserialize(record, Bytes("02 10 00 00"));
  EXPECT_EQ(record.meetSpeed, 4);
}

TEST(SerializerPools, GrowOnDemandAndHandOutTheSameObjectsAgain) {
  // Starts from a known state, as the counts logged at the end include whatever is still handed
  // out.
  DataSerializerPool::ReturnAllAllocatedObjects();
  DataObject& first = DataSerializerPool::GetDataObject();
  first.SetInt("k", 5);
  // With the first node this makes 1025, the number that the log must show.
  for (int i = 0; i < 1024; ++i) DataSerializerPool::GetDataObject();
  (*DataSerializerPool::GetFloatArray(3))[0] = 4;
  DataSerializerPool::ReturnAllAllocatedObjects();
  EXPECT_EQ(&DataSerializerPool::GetDataObject(), &first);
  // A node is empty when it is handed out again, but a float array keeps its old numbers, as the 4
  // below shows. Whoever takes an array must fill all of it.
  EXPECT_TRUE(first.data.empty());
  EXPECT_EQ((*DataSerializerPool::GetFloatArray(3))[0], 4);
  // Other lengths are made for the asking, and the pools below do not count them.
  EXPECT_EQ(DataSerializerPool::GetFloatArray(5)->size(), 5u);
  EXPECT_EQ(DataSerializerPool::GetIntArray(3)->size(), 3u);
  EXPECT_TRUE(DataSerializerPool::GetFloatArray(0)->empty());
  EXPECT_NE(DataSerializerPool::GetIntArray(3), DataSerializerPool::GetIntArray(3));

  HeardLog log;
  DataSerializerPool::LogStats();
  EXPECT_THAT(log.lines,
              ElementsAre("Allocated DataObject: 1025", "Allocated float[2]: 256", "Allocated float[3]: 2048",
                          "Allocated float[4]: 1024", "Allocated int[4]: 128"));
}

}  // namespace
}  // namespace tamber
