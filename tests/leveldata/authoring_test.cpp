/*
 * Checks how level records are edited through scene objects. A holder component keeps its record
 * as base64 text, spawns proxy objects for the record's parts, and carries changes to those
 * objects back into the record when frames are stepped. The editor event then writes the record
 * back into the text, which the tests decode anew to see what was stored. The last test covers the
 * listing of arrays, including those lent by a nested record.
 */
#include "engine/core/environment.h"
#include "engine/io/binary.h"
#include "engine/scene/registry.h"
#include "foundation/heard_log.h"
#include "leveldata/authoring/proxy_behaviors.h"
#include "leveldata/authoring/reflection_utils.h"
#include "leveldata/data_serializer.h"
#include "leveldata/record_fields.h"
#include "support/scene_test.h"
#include "track/segment.h"

namespace tamber {
namespace {

using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;

// The smallest usable holder: it stores the record and names the factory needed to decode it,
// while the base class does the rest.
class SegmentHolder : public DataSerializableBehavior {
 public:
  const IDataSerializableFactory* GetFactory() override { return &SegmentFactory::Instance(); }
  RecordPointer GetDataSerializable() const override { return record; }
  void SetDataSerializable(RecordPointer value) override { record = value; }

  RecordPointer record;
};
// Registration lets Spawn find the component by its name in the scene text.
ENGINE_COMPONENT(SegmentHolder)

class Authoring : public testing::Test {
 protected:
  // Builds a straight segment 40 long, encodes it and spawns a holder around the text. The record
  // is decoded during the spawn, so tests find it filled without another call.
  Authoring() {
    const auto segment = SegmentSequence::GenerateStraightSegment(40, nullptr);
    const std::string text =
        engine::EncodeBase64(DataSerializer::Serialize(*segment, SegmentFactory::Instance()));
    root =
        engine::Spawn("{name: piece, SegmentHolder: {encodedData: '" + text + "'}}")->Find<SegmentHolder>();
  }
  // The playing flag and the editor event are shared by the whole process and must be reset, or
  // the next test would start in editing mode.
  ~Authoring() override {
    engine::Env().playing = true;
    DataSerializableBehavior::editorEvent = nullptr;
  }

  // Leaves play mode first, since proxies edit nothing while playing. The event re-encodes the
  // record after a change; without it the edits would never reach the text that StoredChunk reads.
  void StartEditing() {
    engine::Env().playing = false;
    DataSerializableBehavior::editorEvent = [](auto& changed) {
      changed.encodedData = changed.SaveEncodedData();
    };
    root->CreateProxyObjects();
    engine::StepFrames(2);
  }
  Ref<SceneObject> InChunk(const std::string& path) const {
    return root->Object().FindChild("Chunks/0-Chunks/0-TrackChunk/" + path);
  }
  // Decodes the stored text instead of looking at the live record, so an edit that was not saved
  // is noticed. The chunk is returned by value because the decoded sequence is gone once the call
  // ends.
  TrackChunk StoredChunk() const {
    const std::string bytes = *engine::DecodeBase64(root->encodedData);
    return *DataSerializer::Deserialize<SegmentSequence>(bytes, SegmentFactory::Instance())->chunks[0][0];
  }

  Ref<SegmentHolder> root;
};

TEST_F(Authoring, DecodesOnceAndSurvivesDamagedText) {
  const RecordPointer first = root->record;
  ASSERT_TRUE(first);
  EXPECT_EQ(root->SaveEncodedData(), root->encodedData);
  // A second Init must not decode again, and the two failed loads must leave the record alone. The
  // pointer comparison below covers both.
  root->Init();
  EXPECT_ANY_THROW(root->LoadEncodedData("not base 64!"));
  EXPECT_ANY_THROW(root->LoadEncodedData("ARAAAA=="));
  EXPECT_EQ(root->record, first);
  // UpdateData does decode again, so the record becomes a new object.
  root->UpdateData();
  EXPECT_NE(root->record, first);
  root->LoadEncodedData("");
  EXPECT_FALSE(root->record);
  EXPECT_EQ(DataSerializableBehavior::NiceFieldName("buildPathSelect"), "Build Path Select");
  // Every capital starts a new word, so neighbouring capitals are split as well.
  EXPECT_EQ(DataSerializableBehavior::NiceFieldName("HP"), "H P");
}

TEST_F(Authoring, MovingAnObjectEditsTheStoredRecord) {
  StartEditing();
  InChunk("Waypoints/1-TrackWaypoint")->SetLocalPosition({5, 0, 60});
  InChunk("Waypoints/1-TrackWaypoint")->SetLocalScale({2, 2, 2});
  InChunk("Start Position")->SetLocalPosition({1, 2, 3});
  engine::StepFrames(1);
  EXPECT_EQ(StoredChunk().LastWaypoint().position, (Vector3{5, 0, 60}));
  EXPECT_EQ(StoredChunk().startPosition.position, (Vector3{1, 2, 3}));
  EXPECT_EQ(InChunk("Waypoints/1-TrackWaypoint")->LocalScale(), Vector3::kOne) << "a waypoint has no scale";

  HeardLog log;
  // Without an event a noticed change logs a message, which makes the log a detector: a shift of
  // 0.000001 is too small to count, one of 0.001 is reported.
  DataSerializableBehavior::editorEvent = nullptr;
  InChunk("Waypoints/0-TrackWaypoint")->SetLocalPosition({0.000001f, 0, 0});
  engine::StepFrames(1);
  EXPECT_THAT(log.lines, ElementsAre());
  InChunk("Waypoints/0-TrackWaypoint")->SetLocalPosition({0.001f, 0, 0});
  engine::StepFrames(1);
  EXPECT_THAT(log.lines, testing::Contains("Editor event is not exist!!"));

  engine::Env().playing = true;
  const auto proxy = InChunk("Waypoints/0-TrackWaypoint")->Find<DataSerializableProxyBehavior>();
  proxy->Object().SetLocalPosition({9, 9, 9});
  engine::StepFrames(1);
  // The object was moved to 9, 9, 9 during play, yet the record keeps the last edited position.
  EXPECT_EQ(proxy->GetFieldValue("position", Vector3()), (Vector3{0.001f, 0, 0})) << "play edits nothing";
  EXPECT_EQ(proxy->FindParentWithDataOfType<Segment>().Get(), root.Get());
}

TEST_F(Authoring, ChildrenThatComeAndGoAreRenumberedAndStored) {
  StartEditing();
  const auto waypoints = InChunk("Waypoints")->Find<DataSerializableArrayBehavior>();
  // Order follows the number in front of the name, compared as a number: 2 comes before 10,
  // whereas plain text order would reverse them. After the first waypoint is destroyed, the one at
  // z 40 becomes 0 and the new one becomes 1.
  waypoints->AddEmptyProxy()->Object().name = "10-last";
  InChunk("Waypoints/1-TrackWaypoint")->name = "2-second";
  InChunk("Waypoints/0-TrackWaypoint")->DestroyNow();
  engine::StepFrames(1);
  EXPECT_TRUE(InChunk("Waypoints/0-TrackWaypoint") && InChunk("Waypoints/1-TrackWaypoint"));
  EXPECT_EQ(StoredChunk().waypoints->size(), 2u);
  EXPECT_EQ(StoredChunk().FirstWaypoint().position.z, 40);
  EXPECT_EQ(StoredChunk().LastWaypoint().halfWidth, 5);

  // Removes the proxy component while its object stays in the scene.
  InChunk("Waypoints/1-TrackWaypoint")->Find<DataSerializableProxyBehavior>()->RemoveNow();
  engine::StepFrames(1);
  EXPECT_EQ(StoredChunk().waypoints->size(), 1u) << "an object that stands for nothing leaves its array";

  const auto scheme = root->GetArrayBehavior("obstacles")->AddEmptyProxy();
  EXPECT_EQ(scheme->Object().ChildCount(), 0) << "a scheme's lists are hidden";
}

TEST_F(Authoring, ACustomBehaviourCorrectsItsRecordsAndDecidesThePose) {
  struct Widener : CustomDataSerializableBehavior {
    RecordPointer Update(DataSerializableBehavior&, RecordPointer record, bool& dirty) override {
      // The exchange returns the old width, so the record is marked dirty only when it was not yet
      // 30. Marking it on each update would report a change every time.
      dirty |= std::exchange(dynamic_cast<TrackWaypoint&>(*record).halfWidth, 30) != 30;
      return record;
    }
    bool UsePosePosition() const override { return true; }
    // Lets the scale of 2 set below survive; without a custom behaviour a waypoint's scale is put
    // back to one.
    bool UsePoseScale() const override { return true; }
  };
  // Registered before editing starts, so the behaviour is known when the proxies are created.
  CustomDataSerializableBehaviorFactory::Register<TrackWaypoint, Widener>();
  StartEditing();
  InChunk("Waypoints/1-TrackWaypoint")->SetLocalScale({2, 2, 2});
  engine::StepFrames(1);
  EXPECT_EQ(StoredChunk().LastWaypoint().halfWidth, 30);
  EXPECT_EQ(InChunk("Waypoints/1-TrackWaypoint")->LocalScale().x, 2);
}

/// A record with an array of its own, nested whole in another that is edited inline.
struct PathProbe : Record<PathProbe> {
  void ListFields(RecordFields& fields) const override {
    fields.Add("points", points, {&FactoryOf<TrackWaypointFactory>()});
  }
  NullableList<std::shared_ptr<TrackWaypoint>> points;
};
// Its nested record is listed without a factory, which makes it edited inline instead of through
// objects of its own.
struct RouteProbe : Record<RouteProbe> {
  void ListFields(RecordFields& fields) const override { fields.Add("innerPath", innerPath, {}); }
  std::shared_ptr<PathProbe> innerPath = std::make_shared<PathProbe>();
};

TEST(ReflectionUtils, AnInlineRecordLendsItsArraysUnderTheOuterAndInnerNames) {
  const auto route = std::make_shared<RouteProbe>();
  const std::vector<DataSerializableArrayInfo> arrays = ReflectionUtils::GetArrayFields(route);
  ASSERT_EQ(arrays.size(), 1u);
  // Both field names are made readable and joined by a dot: innerPath and points give Inner
  // Path.Points.
  EXPECT_EQ(arrays[0].niceFieldName, "Inner Path.Points");
  EXPECT_EQ(arrays[0].data, route->innerPath) << "edits reach the nested record itself";
  // An absent nested record has no arrays to lend, and the listing must cope with the null
  // pointer.
  route->innerPath = nullptr;
  EXPECT_THAT(ReflectionUtils::GetArrayFields(route), testing::IsEmpty());
}

}  // namespace
}  // namespace tamber
