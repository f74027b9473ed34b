/*
 * Plays keyframed clips on a small door and checks the pose of its Leaf and how many event
 * messages its Ear has counted. Each test gets a fresh door from the Clips fixture, starts clips
 * on its player, advances the engine by frames or seconds and reads the outcome. A frame lasts a
 * sixtieth of a second, so a clip of one second ends on the 60th step.
 */
#include "engine/animation/clip_player.h"

#include "engine/io/document.h"
#include "engine/scene/registry.h"
#include "support/scene_test.h"

namespace engine {
namespace {

struct Ear : Component {
  // Registers the method under the name that the clips' events use to call it.
  static void Describe(Fields<Ear>& fields) { fields.Message("Knock", &Ear::Knock); }
  void Knock() { ++knocks; }

  int knocks = 0;
};
ENGINE_COMPONENT(Ear)

constexpr std::string_view kDoor = R"(
Ear: {}
ClipPlayer:
  clips:
    Slide: {nodes: {Leaf: {position: {0: [0, 0, 0], 1: [10, 0, 0]}}}, events: {0: Knock, 1: Knock}}
    Lift: {wrap: Loop, nodes: {Leaf: {position: {0: [0, 0, 0], 0.5: [0, 5, 0]}}}, events: {0.25: Knock}}
    High: {wrap: Loop, length: 1, nodes: {Leaf: {position: {0: [0, 20, 0]}}}}
    Turn: {rotation: {0: [0, 0, 0], 1: [0, 360, 0]}}
children: [{name: Frame, children: [{name: Leaf}]}]
)";

struct Clips : testing::Test {
  Vector3 Leaf() const { return door->FindDescendant("Leaf")->LocalPosition(); }

  // Must be declared before the player, which is looked up in it during initialisation.
  Ref<SceneObject> door = Instantiate(DefineTemplate("door", kDoor));
  ClipPlayer& player = *door->Find<ClipPlayer>();
};

TEST_F(Clips, PlayingEveryFrameDoesNotRewindAndAOnceClipEndsOnItsLastPose) {
  for (int frame = 0; frame < 59; ++frame) {
    // Asking again for the running clip must not restart it, or its time would never get past one
    // frame.
    player.Play("Slide");
    StepFrame();
  }
  EXPECT_TRUE(player.IsPlaying("Slide"));
  StepFrame();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_THAT(Leaf(), IsNear(Vector3{10, 0, 0}, 0.01));
  // The clip's time returns to 0 when it ends, although the Leaf keeps the last pose.
  EXPECT_EQ(player.State("Slide").time, 0);
  EXPECT_EQ(door->Find<Ear>()->knocks, 2);
}

TEST_F(Clips, WrapModesDecideWhatHappensPastTheEnd) {
  // Slide moves 10 units in one second, so 1.25 seconds wrap to 0.25 (x = 2.5) in a loop and fold
  // back to 0.75 (x = 7.5) in a ping-pong.
  const std::tuple<WrapMode, float, bool> cases[] = {{WrapMode::Once, 10, false},
                                                     {WrapMode::Loop, 2.5, true},
                                                     {WrapMode::PingPong, 7.5, true},
                                                     {WrapMode::ClampForever, 10, true}};
  for (const auto& [wrap, x, playing] : cases) {
    player.Stop();
    player.wrap = wrap;
    player.Play("Slide");
    StepSeconds(1.25);
    EXPECT_NEAR(Leaf().x, x, 0.01) << EnumName(wrap);
    EXPECT_EQ(player.IsPlaying(), playing);
    // A running clip's normalised time keeps counting past 1 and is not wrapped.
    EXPECT_NEAR(player.State("Slide").NormalizedTime(), playing ? 1.25 : 0, 0.001);
  }
}

TEST_F(Clips, SpeedHoldsAndReverses) {
  ClipState& slide = player.State("Slide");
  player.Play("Slide");
  slide.SetNormalizedTime(0.5);
  slide.speed = 0;
  StepSeconds(2);
  EXPECT_NEAR(Leaf().x, 5, 0.01);
  // Half a second of clip at double speed takes 0.25 seconds, so after 0.3 it has passed its start
  // and ended there.
  slide.speed = -2;
  StepSeconds(0.3);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_NEAR(Leaf().x, 0, 0.01);
}

TEST_F(Clips, ACrossFadeBlendsThenStopsTheOthersEvenWhenAskedEveryFrame) {
  player.Play("Slide");
  for (int frame = 0; frame < 31; ++frame) {
    player.CrossFade("High", 0.5);
    StepFrame();
    if (frame != 14) continue;
    // After 15 of 30 frames both clips weigh half: Slide's x of 2.5 gives 1.25 and High's y of 20
    // gives 10.
    EXPECT_THAT(Leaf(), IsNear(Vector3{1.25, 10, 0}, 0.01));
  }
  EXPECT_FALSE(player.IsPlaying("Slide"));
  EXPECT_THAT(Leaf(), IsNear(Vector3{0, 20, 0}, 0.01));
}

TEST_F(Clips, QueuedClipsFollowInOrderAndPlayForgetsThem) {
  player.Play("Slide");
  player.PlayQueued("Turn");
  player.CrossFadeQueued("Lift", 0.25);
  StepSeconds(1.5);
  // Turn began when Slide ended at 1 second, so it is halfway through its 360 degrees.
  EXPECT_THAT(door->Forward(), IsNear(Vector3::kBack, 0.01));
  EXPECT_FALSE(player.IsPlaying("Lift"));
  // The queued fade starts 0.25 seconds before Turn ends, at 1.75, so at 1.85 both clips are
  // playing.
  StepSeconds(0.35);
  EXPECT_TRUE(player.IsPlaying("Turn") && player.IsPlaying("Lift"));

  player.Play("Slide");
  player.PlayQueued("High");
  player.Play("Turn");
  StepSeconds(1.1);
  // High loops, so it would still be playing had the queue survived the second Play.
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Clips, LoopsRepeatTheirEventsInScaledTimeAndStopWhenParked) {
  SetTimeScale(0.5);
  player.Play("Lift");
  StepSeconds(3);
  // Three seconds at half speed are 1.5 of clip time: three rounds of 0.5, with one knock in each.
  EXPECT_EQ(door->Find<Ear>()->knocks, 3);
  door->SetActive(false);
  door->SetActive(true);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Clips, ACopyKeepsAddedClipsInOrderAndMovesOnlyItsOwnNodes) {
  auto grow = std::make_shared<Clip>(Clip{.name = "grow"});
  const Curve curve = Curve::Linear(0, 1, 2, 3);
  grow->AddCurves("Leaf", ClipChannel::Scale, curve, curve, curve);
  player.AddClip(grow, "Swell");
  // The original has already moved its own Leaf when it is copied, so the copy must find the Leaf
  // beneath itself.
  player.Sample("Swell", 0);

  const Ref<SceneObject> copy = Instantiate(door);
  ClipPlayer& copied = *copy->Find<ClipPlayer>();
  std::vector<std::string> names;
  for (const ClipState& state : copied.States()) names.push_back(state.name);
  EXPECT_THAT(names, testing::ElementsAre("Slide", "Lift", "High", "Turn", "Swell"));
  copied.Sample("Swell", 1);
  // The curve rises from 1 at time 0 to 3 at time 2, which makes it 2 at time 1.
  EXPECT_NEAR(copy->FindDescendant("Leaf")->LocalScale().x, 2, 0.01);
  EXPECT_NEAR(door->FindDescendant("Leaf")->LocalScale().x, 1, 0.01);
  EXPECT_FALSE(copied.Play("Missing"));
}

TEST_F(Clips, AWholeBodyClipReturnsWhatItDoesNotMoveToRest) {
  player.AddClip(std::make_shared<Clip>(Clip{.name = "Stand", .length = 1, .wholeBody = true}));
  // High leaves the Leaf at y = 20. Turn does not touch the Leaf, so it stays there, while the
  // whole-body Stand, which has no curves, brings it back to 0.
  for (const auto& [next, y] : {std::pair("Turn", 20), std::pair("Stand", 0)}) {
    player.Play("High");
    StepFrame();
    player.Play(next);
    StepFrame();
    EXPECT_NEAR(Leaf().y, y, 0.01) << next;
  }
}

}  // namespace
}  // namespace engine
