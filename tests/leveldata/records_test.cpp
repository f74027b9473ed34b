/*
 * Sends level records through their factories and the serializer and compares what comes back.
 * Scramble moves values away from their defaults and Dump turns a record into text through its
 * field list, so equal text before and after means that no listed value was lost on the way. Other
 * tests pin what stored files rely on: odd keys, enums kept as names or as numbers, defaults for
 * missing or misshapen values, and the way failures are reported. The last ones carry records into
 * the placement types and through XML files in the data folder.
 */
#include "engine/core/environment.h"
#include "engine/io/document.h"
#include "foundation/heard_log.h"
#include "leveldata/data_object.h"
#include "leveldata/record_fields.h"
#include "leveldata/records/enemy_records.h"
#include "leveldata/records/placements.h"
#include "leveldata/records/trigger_records.h"
#include "leveldata/xml_reader.h"
#include "support/scene_test.h"
#include "track/segment.h"

namespace tamber {
namespace {

using engine::Type;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// Gives every value another one than its default, and every list two elements.
void Scramble(const Type& type, void* value, int& next) {
  // Works only on the type description, so a new record needs no code here. The enum case writes
  // through an int pointer and therefore needs enums that are stored as int.
  switch (type.kind) {
    case Type::Kind::Bool:
      *static_cast<bool*>(value) ^= true;
      break;
    case Type::Kind::Enum:
      *static_cast<int*>(value) = type.enumTable->Members().back().value;
      break;
    case Type::Kind::Record:
      for (const engine::Field& field : type.fields) Scramble(field.type(), field.In(value), next);
      break;
    case Type::Kind::List:
      type.resize(value, 2);
      for (size_t i = 0; i < 2; ++i) Scramble(type.element(), type.at(value, i), next);
      break;
    default:
      // The sum is 101 plus the remainder, so values run from 101 to 190 and then start again:
      // next = 0 gives 101 and next = 90 gives 101 once more. They all fit in a byte, and
      // neighbouring fields get different values, so two swapped fields are noticed. ASSERT_TRUE
      // needs a function that returns void, and a failure leaves only this call.
      ASSERT_TRUE(type.parse(type, value, std::to_string(101 + next++ % 90)));
  }
}

void Scramble(IDataSerializable& record, int& next) {
  for (const RecordField& field : record.Layout()) {
    if (field.shape == RecordField::Shape::Value) {
      Scramble(field.type(), field.In(record), next);
      continue;
    }
    // Every nested record is built and scrambled too, whether the field holds one or a list, and a
    // list gets one element. This ends only because no record kind holds its own kind, directly or
    // through others.
    const RecordPointer nested = field.attribute.factory->GetInstance(1);
    Scramble(*nested, next);
    field.setRecords(field.In(record), {{nested}});
  }
  // Runs after the loop, which has just filled all the enemy behaviours. The writer stores only
  // the behaviour that crossType names, and 3 names backEnemy. Any other one left in place would
  // be missing after the read, and the comparison of the texts would fail.
  if (auto* enemy = dynamic_cast<EnemyControlData*>(&record)) {
    enemy->crossType = 3;
    enemy->meetEnemy = nullptr, enemy->dontMeetEnemy = nullptr, enemy->runAfterEnemy = nullptr;
    enemy->staticEnemy = nullptr, enemy->defendEnemy = nullptr;
  }
}

/// All values as text, through the field lists and not the serializer.
std::string Dump(const Type& type, void* value) {
  // A type with a format function is a plain value and ends the descent. The others are put in
  // brackets, first their fields and then, if the type has a size function, their elements, so an
  // empty list still leaves its brackets.
  if (type.format) return type.format(type, value) + " ";
  std::string text = "[";
  for (const engine::Field& field : type.fields)
    text += field.name + ":" + Dump(field.type(), field.In(value));
  for (size_t i = 0; type.size && i < type.size(value); ++i) text += Dump(type.element(), type.at(value, i));
  return text + "]";
}

std::string Dump(IDataSerializable& record) {
  // The name comes from the dynamic type. Two records of different classes therefore give
  // different text even when all their values agree.
  std::string text = engine::PlainName(typeid(record));
  for (const RecordField& field : record.Layout())
    text += " " + field.name + ":" + Dump(field.type(), field.In(record));
  return text;
}

// Takes a temporary, so a test can name a fresh record in the call. The keys come from the written
// bytes and in stored order, which lets a test pin the order as well.
std::vector<std::string> KeysOf(IDataSerializable&& record) {
  std::vector<std::string> keys;
  for (const auto& entry : DataObject::FromBytes(DataSerializer::Serialize(record))->data)
    keys.push_back(entry.key);
  return keys;
}

// Goes through real bytes and not straight from the tree, so the reader's rules on kinds and array
// lengths apply. The record starts with the factory's defaults, and these remain wherever the node
// gives nothing usable.
template <class T>
T ReadAs(const DataObject& node) {
  return *DataSerializer::Deserialize<T>(DataObject::ToBytes(node),
                                         DefaultDataSerializableFactory<T>::Instance());
}

template <class T>
DataObject::Array<T> ArrayOf(std::vector<T> values) {
  return std::make_shared<std::vector<T>>(values);
}

/// Every factory of the scheme records and the other records, with the record that it builds.
const std::vector<std::pair<std::string, std::string>> kSchemeFactories = {
    {"ObstacleGroupFactory", "ObstacleGroupData"},
    {"ObstacleComponentFieldInfoFactory", "ObstacleComponentFieldInfoData"},
    {"ObstacleContainerFieldInfoFactory", "ObstacleContainerFieldInfoData"},
    {"PropSpawnInfoFactory", "PropSpawnInfoData"},
    {"PickupSpawnGroupFactory", "PickupSpawnGroupData"},
    {"CameraParameterRecorderFactory", "CameraParameterRecorderData"},
    {"TriggerTargetFactory", "TriggerTargetData"},
    {"BrokenLineAnimEventFactory", "BrokenLineAnimEventData"},
    {"CatchObstacleInfoFactory", "CatchObstacleInfoData"},
    {"ObstacleAnimClipFactory", "ObstacleAnimClipData"},
    {"KeyframeAnimAttributeFactory", "KeyframeAnimAttributeData"},
    {"BuildGroupFactory", "BuildGroupData"},
    {"BuildInfoFactory", "BuildInfoData"},
    {"BuildComponentFactory", "BuildComponentInfoData"},
    {"DeadTriggerFactory", "DeadTriggerData"},
    {"BoxColliderFactory", "BoxColliderData"},
    {"RoadChangeFactory", "RoadChangeData"},
    {"RoadSplineFactory", "RoadSplineData"},
    {"FishPushFactory", "FishPushData"},
    {"BuildPathSelectFactory", "BuildPathSelectData"},
    {"EnemyControlFactory", "EnemyControlData"},
    {"MeetEnemyFactory", "MeetEnemyBaseData"},
    {"DontMeetEnemyFactory", "DontMeetEnemyBaseData"},
    {"RunAfterEnemyFactory", "RunAfterEnemyBaseData"},
    {"BackEnemyFactory", "BackEnemyBaseData"},
    {"StaticEnemyFactory", "StaticEnemyBaseData"},
    {"DefendEnemyFactory", "DefendEnemyBaseData"},
    {"EnemyDeadBackFactory", "EnemyDeadBackData"},
    {"BossControlFactory", "BossControlData"},
    {"BossAttackRandomFactory", "BossAttackRandomData"},
    {"DefendEnemyStopFactory", "DefendEnemyStopData"},
    {"DefendEnemyObstacleFactory", "DefendEnemyObstacleData"},
    {"CameraBlurTriggerDataFactory", "CameraBlurTriggerData"},
    {"ShakeCameraTriggerDataFactory", "ShakeCameraTriggerData"},
    {"ForceRollTriggerDataFactory", "ForceRollTriggerData"},
    {"ObstacleTriggerDataFactory", "ObstacleTriggerData"},
    {"ExecuteConfigDataFactory", "ExecuteConfigData"},
    {"CameraParamDataFactory", "CameraParamData"},
    {"ObstacleMoreDataFactory", "ObstacleMoreData"},
    {"ObstacleMultiAnimDataFactory", "ObstacleMultiAnimData"},
    {"ObstacleMultiAnimTriggerDataFactory", "ObstacleMultiAnimTriggerData"},
    {"GamePushItemFactory", "GamePushItemData"},
    {"BuffPropInfoFactory", "BuffPropInfoData"},
    {"StoryControlFactory", "StoryControlData"},
    {"SwicthRoadModeFactory", "SwitchRoadModeData"},
    {"TutorialShowFactory", "TutorialShowData"},
};

TEST(Records, EveryKindSurvivesARoundTripThroughItsFactory) {
  for (const auto& [factoryName, recordName] : kSchemeFactories) {
    const IDataSerializableFactory* factory = FindFactory(factoryName);
    ASSERT_TRUE(factory) << factoryName;
    // Looks the factory up by name and checks the class that it really builds, so a name tied to
    // the wrong record is caught before the round trips.
    EXPECT_EQ(engine::PlainName(typeid(*factory->GetInstance(0))), recordName);
  }
  EXPECT_GT(AllFactories().size(), kSchemeFactories.size()) << "the track's factories are listed too";
  HeardLog log;
  for (const IDataSerializableFactory* factory : AllFactories()) {
    for (const auto& [type, displayName] : factory->GetTypes()) {
      // Both passes are needed: the first shows that untouched defaults come back, the second that
      // each field is stored and not just given its default again by the factory.
      for (const bool scrambled : {false, true}) {
        SCOPED_TRACE(factory->Name() + " " + displayName);
        const RecordPointer record = factory->GetInstance(type);
        int next = 0;
        if (scrambled) Scramble(*record, next);
        const std::string bytes = DataSerializer::Serialize(*record, factory);
        const RecordPointer read = DataSerializer::Deserialize(bytes, *factory);
        // The type id comes first, since a factory with several classes has to build the same one
        // again. Equal text then proves the values, and equal bytes prove that writing a record
        // that was read changes nothing.
        EXPECT_EQ(factory->GetSerializableType(*read), type);
        EXPECT_EQ(Dump(*read), Dump(*record));
        EXPECT_EQ(DataSerializer::Serialize(*read, factory), bytes);
      }
    }
  }
  // A repeated key is reported in the log when records are read, so one silent log covers every
  // factory, type and pass above.
  EXPECT_THAT(log.lines, ElementsAre()) << "no record uses a key twice";
}

TEST(Records, AOneClassFactoryIgnoresTheTypeIdAndGivesValuesTheirDefaults) {
  const auto& waypoints = DefaultDataSerializableFactory<TrackWaypoint>::Instance();
  // Zero is the id that such a factory reports, and 7 stands for any other number. Both must build
  // the same record.
  for (const int type : {0, 7}) {
    SCOPED_TRACE(type);
    const auto waypoint = std::dynamic_pointer_cast<TrackWaypoint>(waypoints.GetInstance(type));
    ASSERT_TRUE(waypoint);
    EXPECT_EQ(waypoints.GetSerializableType(*waypoint), 0);
    EXPECT_EQ(waypoint->halfWidth, 5);
    EXPECT_EQ(waypoint->height, 17);
    EXPECT_EQ(waypoint->trackColor, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(waypoint->sidewallColor, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(waypoint->rotation.w, 0) << "a rotation has no default";

    const auto& cameras = DefaultDataSerializableFactory<CameraParamData>::Instance();
    const RecordPointer camera = cameras.GetInstance(type);
    CameraParamData constructed;
    // A record that is not a value record keeps what its constructor gave it, so the factory's
    // instance and a plain one give the same text.
    EXPECT_EQ(Dump(*camera), Dump(constructed));
  }
}

/// A value record with one field of each kind that takes an attribute's default, and two that do not.
struct DefaultsProbe : Record<DefaultsProbe> {
  static constexpr bool kIsValue = true;
  void ListFields(RecordFields& fields) const override {
    // One attribute carries a default of every kind, and each field takes the one that fits its
    // type: the int 7, the float 2.5, flat the first two of the V values and point all three.
    const DataSerializable everything{.defaultValueInt = 7,
                                      .defaultValueFloat = 2.5f,
                                      .defaultValueString = "x",
                                      .defaultValueV1 = 1,
                                      .defaultValueV2 = 2,
                                      .defaultValueV3 = 3};
    fields.Add("count", count, everything);
    fields.Add("scale", scale, everything);
    fields.Add("name", name, everything);
    fields.Add("flat", flat, everything);
    fields.Add("point", point, everything);
    fields.Add("tint", tint, everything);
    fields.Add("lit", lit, everything);
    fields.Add("bare", bare);
  }

  int count = 0;
  float scale = 0;
  NullableText name;
  Vector2 flat;
  Vector3 point;
  // Starts with a colour that is not white, so the white found later must come from the factory
  // and not from this initializer.
  Color32 tint{1, 2, 3, 4};
  bool lit = false;
  int bare = 0;
};

TEST(Records, AValueRecordTakesEachAttributeDefaultByTheFieldsType) {
  const auto probe = std::dynamic_pointer_cast<DefaultsProbe>(
      DefaultDataSerializableFactory<DefaultsProbe>::Instance().GetInstance(3));
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->count, 7);
  EXPECT_EQ(probe->scale, 2.5f);
  EXPECT_EQ(probe->name, "x");
  EXPECT_EQ(probe->flat, (Vector2{1, 2}));
  EXPECT_EQ(probe->point, (Vector3{1, 2, 3}));
  EXPECT_EQ(probe->tint, (Color32{255, 255, 255, 255}))
      << "a byte colour is white whatever the attribute says";
  // The attribute offers 7 as the int default, and a bool takes nothing from it.
  EXPECT_FALSE(probe->lit);
  EXPECT_EQ(probe->bare, 0) << "a field without the attribute keeps its zero";
}

TEST(Records, KeepTheOdditiesOfStoredFiles) {
  EXPECT_THAT(KeysOf(ObstacleGroupData()), ElementsAre());
  EXPECT_THAT(KeysOf(BuildGroupData()), ElementsAre());
  EXPECT_THAT(KeysOf(ObstacleTriggerData()),
              testing::AllOf(Contains("executeConfigs"), Not(Contains("cameraParams"))));
  EXPECT_THAT(KeysOf(ObstacleComponentFieldInfoData()), testing::IsSupersetOf({"upSpeed", "upspeed"}));
  // The exact list in order, so a field that is added, renamed or moved in TrackChunk shows up
  // here.
  EXPECT_THAT(KeysOf(TrackChunk()),
              ElementsAre("startPosition", "waypointInterpolatorType", "useSpline", "trackType", "runType",
                          "position", "rotation", "keepRoadID"));

  EnemyControlData enemy;
  // Two behaviours are set but crossType names only backEnemy, so meetEnemy must be missing from
  // the stored node.
  enemy.meetEnemy = std::make_shared<MeetEnemyBaseData>();
  enemy.backEnemy = std::make_shared<BackEnemyBaseData>();
  enemy.backEnemy->attackType = BackEnemyAttackType::持续僵持;
  enemy.crossType = 3;
  const DataObject& stored = *DataObject::FromBytes(DataSerializer::Serialize(enemy));
  EXPECT_EQ(stored.GetDataObject("backEnemy")->GetString("attackType"), "持续僵持");
  EXPECT_EQ(stored.FindValue("meetEnemy"), nullptr);
  // The trailing spaces belong to the keys. Lookups compare the whole key, so a trimmed name would
  // no longer find the values in stored files.
  for (const char* key : {"PointA ", "pointA", "PointB ", "Speed ", "isLoop "})
    EXPECT_TRUE(stored.FindValue(key)) << key;
  // A cross type that names no crossing, or names one that is missing.
  enemy.meetEnemy = nullptr;
  // The record still has its backEnemy in both rounds. That it is not written either shows that
  // crossType alone decides, and not which pointers are set.
  for (const int crossType : {6, 0}) {
    enemy.crossType = crossType;
    const DataObject& uncrossed = *DataObject::FromBytes(DataSerializer::Serialize(enemy));
    for (const char* key :
         {"meetEnemy", "dontMeetEnemy", "runAfterEnemy", "backEnemy", "staticEnemy", "defendEnemy"})
      EXPECT_FALSE(uncrossed.FindValue(key)) << crossType << " " << key;
  }

  ObstacleComponentFieldInfoData placement;
  placement.activeType = ActiveType::关键帧激活;
  // This enum is stored as its number, while attackType above is stored as its member name. The
  // two forms are not interchangeable, as the value kinds do not convert.
  EXPECT_EQ(DataObject::FromBytes(DataSerializer::Serialize(placement))->GetInt("activeType", 0), 2);
}

TEST(Serializer, MissingAndMisshapenValuesLeaveTheFactoryDefaults) {
  DataObject node;
  // Four floats do not fit a vector of three, so position keeps zero and is not filled from the
  // first three.
  node.SetFloatArray("position", ArrayOf<float>({1, 2, 3, 4}));
  // Stored as an int, which a float field does not accept, so halfWidth keeps its default of 5.
  node.SetInt("halfWidth", 9);
  // Colour parts are cut to a byte: 300 - 256 = 44.
  node.SetIntArray("trackColor", ArrayOf<int>({300, 0, 0, 255}));
  // A list of vectors takes the floats in threes. Seven give two vectors, and the seventh float is
  // dropped.
  node.SetFloatArray("splineNodePos", ArrayOf<float>({1, 2, 3, 4, 5, 6, 7}));
  const auto waypoint = ReadAs<TrackWaypoint>(node);
  EXPECT_EQ(waypoint.position, Vector3::kZero);
  EXPECT_EQ(waypoint.rotation.w, 0);
  EXPECT_EQ(waypoint.halfWidth, 5);
  EXPECT_EQ(waypoint.height, 17);
  EXPECT_EQ(waypoint.trackColor, (Color32{44, 0, 0, 255}));
  EXPECT_EQ(waypoint.sidewallColor, (Color32{255, 255, 255, 255}));
  EXPECT_THAT(ReadAs<ObstacleContainerFieldInfoData>(node).splineNodePos,
              ElementsAre(Vector3{1, 2, 3}, Vector3{4, 5, 6}));
  EXPECT_EQ(ReadAs<TrackChunk>(node).runType, TrackChunk::TypeRun::默认);
}

TEST(Serializer, AnUnknownMemberNameFailsOnlyThatRead) {
  // A number in text form is no member name either, so "2" fails like "snow".
  for (const char* name : {"snow", "2"}) {
    DataObject node;
    node.SetString("trackType", name);
    EXPECT_THROW(ReadAs<TrackChunk>(node), LevelDataError);
  }
  DataObject node;
  node.SetString("wrapMode", "Clamp");
  // Clamp is read as another name for Once. The two reads before this one threw, so it also shows
  // that a throw does not block the calls that follow.
  EXPECT_EQ(ReadAs<ObstacleMultiAnimData>(node).wrapMode, engine::WrapMode::Once);
}

TEST(Serializer, AnElementThatCannotBeBuiltStaysNull) {
  struct PickyFactory : BossAttackRandomFactory {
    RecordPointer GetInstance(int type) const override {
      // Instance() is the inherited factory and not this one, so the call does not come back into
      // this override.
      return type == 7 ? nullptr : Instance().GetInstance(0);
    }
  };
  struct Holder : IDataSerializable {
    void Serialize(DataSerializer& serializer) override {
      serializer.Serialize("list", list, PickyFactory());
    }
    NullableList<RecordPointer> list;
  } holder;
  DataObject root, known, unknown;
  unknown.type = 7;
  root.SetDataObjectArray("list", ArrayOf<const DataObject*>({&known, &unknown, &known}));
  HeardLog log;
  DataSerializer::Deserialize(holder, DataObject::ToBytes(root));
  // The failed element keeps its slot. If it were left out, the third record would move to index 1
  // and everything that refers to list positions would be off by one.
  EXPECT_THAT(holder.list, ElementsAre(testing::NotNull(), nullptr, testing::NotNull()));
  EXPECT_THAT(log.lines, ElementsAre("Unable to build IDataSerializableObject of type 7"));
}

TEST(Serializer, RefusesACallFromInsideAnother) {
  struct Nesting : IDataSerializable {
    // Starts a second write while the first is still running, which the serializer must refuse
    // with one log line and an exception.
    void Serialize(DataSerializer&) override { DataSerializer::Serialize(*this); }
  } nesting;
  HeardLog log;
  EXPECT_THROW(DataSerializer::Serialize(nesting), LevelDataError);
  // The exception must also end the outer call. If the serializer still took itself to be busy,
  // this ordinary write would be refused as well.
  EXPECT_THAT(KeysOf(BossAttackRandomData()), ElementsAre("id", "probability"));
  EXPECT_THAT(log.lines, ElementsAre("Nested Serialize() not supported"));
}

TEST(Records, SetDataCopiesOnlyWhatIsStored) {
  ObstacleMoreData step, other;
  // The scene object is not a stored value. Since other has none, a copy of every member would
  // clear the target of step.
  step.target = engine::SceneObject::Create("lid");
  other.str = "open";
  step.SetData(other);
  EXPECT_EQ(step.str, "open");
  EXPECT_TRUE(step.target);
}

TEST(Placements, CarryWhatPlayReadsThereAndBack) {
  ObstacleComponentFieldInfoData data;
  ObstacleComponentFieldInfo info;
  info.Deserialize(data);
  // The value comes from the data record, whose default is 7. A placement that is not read from a
  // record starts with 15, as the template test below shows.
  EXPECT_EQ(info.upSpeed, 7);
  EXPECT_EQ(info.animClip->speed, 1);
  EXPECT_TRUE(info.catchObsInfo && info.keyframeAttribute && !info.triggerTargetInfo);

  int next = 0;
  Scramble(data, next);
  // Uses the same info a second time, so values from the first read must be replaced.
  info.Deserialize(data);
  ObstacleComponentFieldInfoData back = info.Serialize();
  std::vector<std::string> lost;
  for (const RecordField& field : data.Layout()) {
    if (Dump(field.type(), field.In(data)) != Dump(field.type(), field.In(back))) lost.push_back(field.name);
  }
  // Exactly these fields are not carried by the placement, in the order of the layout. A new field
  // that either conversion forgets is added to the list and fails the test. "upspeed" is lost
  // while "upSpeed", a separate key, is carried.
  EXPECT_THAT(
      lost, ElementsAre("animationType", "distanceClear", "useParaCurveMove", "paraCurveMoveTime", "upspeed",
                        "paraTargetName", "paraCurveMove_localPosition", "paraCurveMove_localRotation"));

  BuildInfoData build;
  Scramble(build, next);
  NewBuildInfo twin;
  twin.Deserialize(build);
  BuildInfoData buildBack = twin.Serialize();
  // Compares the whole text, as this placement has no fields that it may lose.
  EXPECT_EQ(Dump(buildBack), Dump(build));
}

TEST(Placements, CanBeAuthoredInTemplates) {
  const auto info = engine::ReadValue<ObstacleComponentFieldInfo>(engine::Document::Parse(
      "{containerId: 2, showDistance: 90, activeType: 触发器激活, animClip: {name: hop, startTime: 1}}",
      "test"));
  EXPECT_EQ(info.containerId, 2);
  EXPECT_EQ(info.showDistance, 90);
  EXPECT_EQ(info.activeType, ActiveType::触发器激活);
  EXPECT_EQ(info.animClip->name, "hop");
  EXPECT_EQ(info.upSpeed, 15);
}

TEST(XMLReader, ExportsAndImportsATable) {
  using Reader = XMLReader<BossAttackRandomData>;
  const Reader reader(engine::Env().dataFolder, "table.xml");
  // Exporting nothing must leave nothing to import, so the next line finds no table.
  reader.ExportXMLDataInEditorMode(std::nullopt);
  EXPECT_FALSE(reader.ImportXMLDataInEditorMode());
  BossAttackRandomData table;
  table.probability = 40;
  reader.ExportXMLDataInEditorMode(table);
  // Reads through a second reader whose folder ends in a slash, so the value comes from the file,
  // and the path is the same with and without that slash.
  EXPECT_EQ(Reader(engine::Env().dataFolder + "/", "table.xml").ImportXMLDataInEditorMode()->probability, 40);

  const std::string text = *engine::ReadFile(engine::Env().dataFolder + "/table.xml");
  // The file starts with the UTF-8 byte order mark, and the same text, mark included, must be
  // readable as a resource below.
  EXPECT_THAT(text, testing::StartsWith("\xEF\xBB\xBF<?xml"));
  EXPECT_THAT(text, testing::HasSubstr("\n  <")) << "indented";
  engine::DefineResource("PreloadingData/test.xml", text);
  EXPECT_EQ(Reader::ImportXMLDataInPlayingMode("PreloadingData/test.xml")->probability, 40);
  // The extension may be left out of a resource path, and an unknown name gives an empty result.
  EXPECT_TRUE(Reader::ImportXMLDataInPlayingMode("PreloadingData/test"));
  EXPECT_FALSE(Reader::ImportXMLDataInPlayingMode("PreloadingData/none"));
  // Also takes the file out of the data folder, so later tests do not find it.
  reader.DeleteXMLData();
  EXPECT_FALSE(reader.ImportXMLDataInEditorMode());
}

}  // namespace
}  // namespace tamber
