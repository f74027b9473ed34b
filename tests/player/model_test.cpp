/*
 * Checks how models are animated: finding clips by part of their name, the role's run and hit
 * clips, the pet's idle breaks, the copying of a pose from one skeleton to another, and the simple
 * runner. Clip lookups are tried on bare players with made-up clips and then on the fifteen real
 * role models, whose clip order decides what a key finds. The role tests set clip times, modes and
 * states by hand and then call the model directly or step a frame. Retargeting and the simple
 * runner use small scenes written as text, and compare positions and angles after a known number
 * of frames.
 */
#include "foundation/heard_log.h"
#include "player/companions/pet_control.h"
#include "player/legacy/player_ctrl.h"
#include "player/model/animation_extensions.h"
#include "player/model/new_character_bone.h"
#include "runner_test.h"

namespace tamber {
namespace {

namespace clips = AnimationExtensions;
using testing::ElementsAre;

std::shared_ptr<const engine::Clip> ClipNamed(std::string name, float length = 1) {
  return std::make_shared<engine::Clip>(engine::Clip{std::move(name), length, {}, {}, {}});
}

TEST(ClipKeys, MatchTheFirstClipWhoseNameContainsThem) {
  const Ref<engine::ClipPlayer> player = SceneObject::Create("M")->Add<engine::ClipPlayer>();
  player->AddClip(ClipNamed("JumpInSky"));
  player->AddClip(ClipNamed("Jump"));
  // The second argument names the state. The key is matched against the clip's own name, so
  // \"Run\" finds Run_fast and returns the state \"A\".
  player->AddClip(ClipNamed("Run_fast"), "A");
  const HeardLog log;
  const auto logged = [&] { return log.lines.empty() ? std::string() : log.lines.back(); };

  // Both names contain the key; JumpInSky wins because it was added first, even though the other
  // is an exact match.
  EXPECT_EQ(clips::PlayByName(player, "Jump")->name, "JumpInSky");
  EXPECT_EQ(clips::PlayByName(player, "Run")->name, "A");
  EXPECT_EQ(clips::PlayByName(player, "run"), nullptr);
  EXPECT_EQ(logged(), "未在 M 上找到名为 'run' 的动画剪辑。");
  // Upper and lower case count, so \"run\" finds nothing, and a failed search leaves the current
  // clip playing.
  EXPECT_TRUE(player->IsPlaying("A"));

  const std::array pool{ClipNamed("BigWave")};
  // The player has no such clip, so the pool is searched. BigWave is then added under the key
  // itself, which is why the next call finds it without a pool.
  EXPECT_EQ(clips::PlayByName(player, "Wave", pool)->name, "Wave");
  EXPECT_NE(clips::PlayByName(player, "Wave"), nullptr);
  clips::CrossFadeByName(player, "Bow", 0.3f, pool);
  EXPECT_EQ(logged(), "CrossFade 失败：在剪辑池中也未找到动画: Bow");
}

TEST(ClipKeys, DependOnTheOrderOfTheStatesAndPassOverMissingClips) {
  struct Case {
    std::vector<std::string> clips;
    std::string key, played;
  };
  // An exact name has no precedence: \"Jump\" gives whichever comes first of the two. The empty
  // key is contained in any name and so gives the first state.
  for (const auto& [names, key, played] :
       {Case{{"Jump", "JumpInSky"}, "Jump", "Jump"}, Case{{"JumpInSky", "Jump"}, "Jump", "JumpInSky"},
        Case{{"Jump", "JumpInSky"}, "JumpInSky", "JumpInSky"},
        Case{{"JumpInSky", "Jump"}, "JumpInSky", "JumpInSky"}, Case{{"Jump", "JumpInSky"}, "", "Jump"}}) {
    const Ref<engine::ClipPlayer> player = SceneObject::Create("M")->Add<engine::ClipPlayer>();
    for (const std::string& name : names) player->AddClip(ClipNamed(name));
    const engine::ClipState* state = clips::PlayByName(player, key);
    ASSERT_NE(state, nullptr) << key;
    EXPECT_EQ(state, player->Find(played)) << key;
    EXPECT_TRUE(player->IsPlaying(played)) << key;
  }

  // A state whose clip has gone is passed over, whatever its name.
  const Ref<engine::ClipPlayer> player = SceneObject::Create("M")->Add<engine::ClipPlayer>();
  player->AddClip(ClipNamed("Run"), "Run");
  player->AddClip(ClipNamed("Run_fast"), "B");
  // The state keeps its name but has no clip to match against, so the search goes on to \"B\",
  // whose clip is Run_fast.
  player->Find("Run")->clip = nullptr;
  EXPECT_EQ(clips::PlayByName(player, "Run"), player->Find("B"));
  EXPECT_EQ(clips::CrossFadeByNameQueued(player, "Run"), player->Find("B"));
  EXPECT_EQ(clips::PlayByNameQueued(player, "Walk"), nullptr);
}

TEST(ClipKeys, FindTheClipOfTheSameNameOnEveryRole) {
  for (int role = 1; role <= 15; ++role) {
    const auto player =
        engine::Instantiate(engine::LoadTemplate(fmt::format("Player/GameModel/Player_{}", role)))
            ->Find<engine::ClipPlayer>();
    // Several keys are part of others: HighJump contains Jump, EndFly contains Fly and 游泳上跳
    // contains 上跳. If a model listed HighJump before Jump, the key Jump would play the wrong clip.
    for (const char* key : {"Run", "Jump", "Slide", "Fly", "EndFly", "HighJump", "Acc", "Kick", "上跳",
                            "游泳上跳", "带球跑", "DieHithead", "游戏失败嘲讽动作", "荡绳子_落地缓冲动作"}) {
      const engine::ClipState* state = clips::PlayByName(player, key);
      // A lookup that finds nothing gives an empty name, so it fails the comparison instead of
      // dereferencing null.
      EXPECT_EQ(state ? state->name : "", key) << role;
    }
  }
}

using RoleModel = RunnerTest;

TEST_F(RoleModel, OneRunLoopInFiveLeadsToAVariantWhichLeadsBack) {
  StartOnOldRoad();
  ModelControl& model = *player->modeCtrl;
  int plainLoops = 0, variants = 0;
  for (int loop = 0; loop < 2000; ++loop) {
    const bool wasPlain = model.runName == "Run";
    // Sets the clip beyond its end, so that playRun takes the loop as finished and picks the next
    // clip.
    model.ani->State(model.runName).time = 10;
    model.playRun();
    plainLoops += wasPlain;
    variants += model.runName != "Run";
    // Two variants never follow each other, so each one counted has come from a plain loop.
    ASSERT_TRUE(wasPlain || model.runName == "Run");
  }
  // About 1670 of the 2000 loops are plain. At a chance of 0.2 the ratio then scatters by about
  // 0.01, so 0.03 leaves three times that.
  EXPECT_NEAR(double(variants) / plainLoops, 0.2, 0.03);
}

TEST_F(RoleModel, NoVariantInTheWaterOrTheWorldCup) {
  StartOnOldRoad();
  ModelControl& model = *player->modeCtrl;
  const auto loops = [&] {
    std::set<std::string> names;
    // With one variant in five loops, 200 loops without any could hardly happen by chance.
    for (int loop = 0; loop < 200; ++loop) {
      model.ani->State(model.runName).time = 10;
      model.playRun();
      names.insert(model.runName);
    }
    return names;
  };
  map->isWorldCupMode = map->isHitBallMode = true;
  EXPECT_THAT(loops(), ElementsAre("Run"));
  map->isWorldCupMode = map->isHitBallMode = false;
  player->StartSwimRoadMode();
  model.canPlayRun = true;
  EXPECT_THAT(loops(), ElementsAre("游泳_狗刨式"));
}

TEST_F(RoleModel, WallHitsRestartTheRightOneOnlyInARunAndMudOrAnEndingFlightKeepTheClip) {
  StartOnOldRoad();
  ModelControl& model = *player->modeCtrl;
  model.playHitLeft();
  StepSeconds(0.1f);
  model.playHitLeft();
  // The clip had run for 0.1 seconds; time 0 shows that the second hit began it anew.
  EXPECT_EQ(model.ani->State("HitLeftWall").time, 0);

  Master::gameMode = GameMode::Acc;
  // Clears what is playing, so that a hit which plays nothing can be told from an older clip still
  // running.
  model.StopPlay();
  model.playHitRight();
  EXPECT_FALSE(model.IsAnyClipPlaying());
  model.playHitLeft();
  EXPECT_TRUE(Plays("HitLeftWall"));
  Master::gameMode = GameMode::NormalRun;

  model.playNormalRun();
  model.playDie(DeadMode::Mud);
  EXPECT_TRUE(Plays("Run"));

  // Only the flags change: no second routine will open the run again.
  model.Play("EndFly");
  model.PlayEndFly();
  EXPECT_FALSE(model.canPlayRun);
  // Waits until just past the clip's end, the moment at which a routine would have allowed the run
  // again.
  StepSeconds(model.ani->State("EndFly").Length() + 0.2f);
  EXPECT_FALSE(model.canPlayRun);
}

TEST_F(RoleModel, PauseStopsItsClipsAndRunningStartsThemAgain) {
  StartOnOldRoad();
  Master::gameState = GameState::Pause;
  StepFrame();
  EXPECT_FALSE(player->modeCtrl->IsAnyClipPlaying());
  Master::gameState = GameState::Running;
  StepFrame();
  EXPECT_TRUE(Plays("Run"));
}

TEST(GroundPet, TakesABreakOnlyAfterFiveSecondsAndThenRunsOn) {
  const Ref<SceneObject> pet = SceneObject::Create("pet");
  const Ref<engine::ClipPlayer> player = pet->Add<engine::ClipPlayer>();
  player->AddClip(ClipNamed("Run"));
  player->AddClip(ClipNamed("Idle", 2));
  pet->Add<PetControl>();
  const auto idles = [&] { return player->IsPlaying("Idle"); };
  EXPECT_FALSE(StepUntil(idles, 4.9f));
  // The break comes at random after the first five seconds, so the limit is generous.
  ASSERT_TRUE(StepUntil(idles, 120));
  // The idle clip lasts 2 seconds; a tenth more brings the pet back to its run.
  StepSeconds(2.1f);
  EXPECT_TRUE(player->IsPlaying("Run"));
}

TEST(Retargeting, ClosesItsWeightOfTheGapInEachFrameAndSkipsMissingJoints) {
  const Ref<SceneObject> stage = engine::Spawn(R"(
    children:
      - {name: Source, children: [{name: pelvis, children: [{name: skull, rotation: [0, 10, 0]}]}]}
      - name: Copy
        children: [{name: hips, children: [{name: head}]}]
        HumanoidRig: {description: {joints: [[Hips, hips], [Head, head], [Spine, none]]}}
        NewCharacterBone:
          NoAnimator: true
          Weight: 0.5
          srcModel: Source
          Hips: pelvis
          Head: skull
          Spine: pelvis
  )");
  // The first frame records the rest pose, from which later changes of the source are measured.
  StepFrame();
  stage->FindDescendant("skull")->SetLocalEuler({0, 50, 0});
  stage->FindDescendant("pelvis")->SetLocalPosition({0, 8, 0});
  // Being switched on again must not take the new pose for the rest pose.
  stage->SetActive(false);
  stage->SetActive(true);
  StepFrames(2);
  // The skull has turned by 50 - 10 = 40. Half of the remaining gap closes in each frame: 0, 20,
  // 30. The hips go towards 8 in the same way: 0, 4, 6.
  EXPECT_NEAR(stage->FindDescendant("head")->Euler().y, 30, 0.01f);
  EXPECT_NEAR(stage->FindDescendant("hips")->Position().y, 6, 0.001f);
}

TEST(Retargeting, FindsTheJointsOfANewSourceByTheirPaths) {
  const Ref<SceneObject> stage = engine::Spawn(R"(
    children:
      - {name: Source, children: [{name: pelvis, children: [{name: skull}]}]}
      - {name: Copy, NewCharacterBone: {NoAnimator: true, Hips_str: pelvis, Head_str: pelvis/skull, Spine_str: none}}
  )");
  NewCharacterBone& copy = *stage->FindChild("Copy")->Find<NewCharacterBone>();
  // The stored paths are looked up below the new source. One that leads nowhere leaves its joint
  // empty and does not disturb the others.
  copy.SetTargetBone(stage->FindChild("Source"), false);
  EXPECT_EQ(copy.srcModel, stage->FindChild("Source"));
  EXPECT_EQ(copy.Hips, stage->FindDescendant("pelvis"));
  EXPECT_EQ(copy.Head, stage->FindDescendant("skull"));
  EXPECT_FALSE(copy.Spine);
}

TEST(Retargeting, FollowsARiggedSourceAtOnce) {
  const Ref<SceneObject> stage = engine::Spawn(R"(
    children:
      - {name: Source, children: [{name: throat}]}
      - name: Copy
        children: [{name: neck, rotation: [0, 5, 0]}]
        HumanoidRig: {description: {joints: [[Neck, neck]]}}
        NewCharacterBone: {Weight: 0.1, srcModel: Source, srcAnimatorAvatar: {joints: [[Neck, throat]]}}
  )");
  stage->FindDescendant("throat")->SetLocalEuler({0, 40, 0});
  StepFrame();
  // The neck's own 5 and the throat's 40 add up to 45 after a single frame. Had the weight of 0.1
  // applied, it would stand at 9.
  EXPECT_NEAR(stage->FindDescendant("neck")->Euler().y, 45, 0.01f);
}

TEST(SimpleRunner, SpeedsUpToItsLimitAndNotesTheBoxesThatItPasses) {
  engine::Spawn(R"(
    children:
      - {name: Runner, PlayerCtrl: {Roles: [Model]}, children: [{name: Model, active: false}]}
      - {name: turn_left, tag: turn_box, position: [0, 0, 10], BoxCollider: {isTrigger: true}}
      - {name: before_turn, tag: turn_box, position: [0, 0, 20], BoxCollider: {isTrigger: true}}
      - {name: Finish, tag: end, position: [0, 0, 30], BoxCollider: {isTrigger: true}}
  )");
  StepSeconds(2);
  const PlayerCtrl& runner = *PlayerCtrl::self;
  EXPECT_TRUE(runner.normal->IsActiveSelf() && runner.beforeTurn);
  // The side comes from the box's name, as both turn boxes carry the same tag.
  EXPECT_EQ(runner.turnType, TurnType::left);
  EXPECT_EQ(runner.reviveTrans->name, "Finish");
  EXPECT_NEAR(runner.Object().Position().z, 40, 0.2f);
  StepSeconds(260);
  // The factor stops at exactly 1.5, however long the run lasts.
  EXPECT_EQ(runner.getMultiSpeed(), 1.5f);
}

TEST(SimpleRunner, ItsAwardSparkHangsAheadOfItUnturned) {
  engine::Spawn(R"(
    children:
      - {name: Spark, active: false}
      - {name: Runner, rotation: [0, 90, 0], PlayerCtrl: {Roles: [Model], awardSpark: Spark, canRun: false},
         children: [{name: Model}]}
  )");
  StepFrame();
  PlayerCtrl::self->createAwardSpard();
  // The model and the new spark; the spark is hung under the runner.
  ASSERT_EQ(PlayerCtrl::self->Object().ChildCount(), 2);
  const auto spark = PlayerCtrl::self->Object().Child(1);
  // The runner is turned by 90 degrees, so ahead of him is +x: 1 in front and 1.8 up. He may not
  // run, which keeps him at the origin and the comparison exact.
  EXPECT_EQ(spark->Position(), (engine::Vector3{1, 1.8f, 0}));
  EXPECT_EQ(spark->Rotation(), engine::Quaternion::kIdentity);
}

TEST(SimpleRunner, LoadsFromAnOlderSceneWithTheSettingsThatItNoLongerReads) {
  engine::Spawn(R"(
    children:
      - {name: Runner, children: [{name: Model, active: false}],
         PlayerCtrl: {Roles: [Model], rotatFrams: 3, naviTime: 0.7,
                      naviCanJump: false, m_swimSpeed: 12, m_accelerationSpeed: 2}}
  )");
  StepFrames(2);
  const PlayerCtrl& runner = *PlayerCtrl::self;
  EXPECT_EQ(runner.rotatFrams, 3);
  EXPECT_EQ(std::tuple(runner.naviTime, runner.naviCanJump, runner.m_swimSpeed, runner.m_accelerationSpeed),
            std::tuple(0.7f, false, 12.0f, 2.0f));
  // These are not given in the scene and must keep their defaults beside the loaded values.
  EXPECT_EQ(std::tuple(runner.angleValue, runner.length, runner.naviMaxShift), std::tuple(0.6f, 10.0f, 2.0f));
}

}  // namespace
}  // namespace tamber
