/*
 * Plays the hazards, creatures and set pieces of the road against a live runner, and checks the
 * football arithmetic and text decoding without a road. The parameterised suite meets each listed
 * danger with wrong moves and with the right one and counts the lives lost; the other road tests
 * lay a piece, step time and look at places, clips and game state. The run state and the time
 * scale are shared by the whole game, so tests that change the state put it back, and tests of the
 * monkey check that the time scale returns to 1. Where one test goes through several cases, it
 * usually removes its piece before laying the next.
 */
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/io/document.h"
#include "engine/scene/template_hooks.h"
#include "obstacles/creatures/kick_flyaway.h"
#include "obstacles/creatures/roamer.h"
#include "obstacles/creatures/rolling_things.h"
#include "obstacles/creatures/vehicles.h"
#include "obstacles/dormant/dormant.h"
#include "obstacles/football/football.h"
#include "obstacles/hazards/hazards.h"
#include "obstacles/hazards/monkey_jump.h"
#include "obstacles/road_test.h"
#include "ui/music_manager.h"

namespace tamber {
namespace {

struct Danger {
  // Goes into the placed row as it stands, so it has to be a name that can be laid there.
  std::string name;
  /// What gets the runner past it.
  Gesture move;
};

// GoogleTest finds this overload by argument type and prints the name for a failing parameter
// instead of its raw bytes.
void PrintTo(const Danger& danger, std::ostream* stream) { *stream << danger.name; }

class DangerTest : public RoadTest, public testing::WithParamInterface<Danger> {
 protected:
  /// Runs at it, makes `move` a third of a second before they meet, and gives the lives lost.
  int Meet(Gesture move) {
    player->life = kLives;
    Lay(fmt::format("placed: {{1000: {}}}", GetParam().name));
    // Measured to the Body and not to the piece, since many of these dangers come toward the
    // runner and the moment to act depends on where they are now.
    const Ref<SceneObject> body = piece->FindDescendant("Body");
    const auto gap = [&] { return body->Position().z - Where().z; };
    // The gap closed in the last frame, times 20, is the distance closed in 20 frames, a third of
    // a second at 60 frames a second. If 5 units close per frame, the loop ends at a gap of 100.
    // On the first test both values are equal, so one frame is always stepped while the danger
    // lies ahead. The loop counts on the gap closing.
    for (float before = gap(); gap() > (before - gap()) * 20; StepFrame()) before = gap();
    Swipe(move);
    RunTo(1100);
    piece->Destroy();
    // Gives the runner time to finish the move and get over the hit before the next meeting in the
    // same test.
    StepSeconds(2);
    return kLives - player->life;
  }
};

TEST_P(DangerTest, TakesOneLifeUnlessTheRunnerMakesTheRightMove) {
  EXPECT_EQ(Meet(Gesture::none), 1);
  // A jump is tried as the wrong move, to show that the danger cannot simply be cleared; where the
  // jump is the right move, the last check covers it.
  if (GetParam().move != Gesture::up) {
    EXPECT_EQ(Meet(Gesture::up), 1);
  }
  EXPECT_EQ(Meet(GetParam().move), 0);
}

using enum Gesture;
// The move left takes the runner out of the middle lane, so it suits whatever fills that lane too
// high to jump and too low to slide under.
const Danger kDangers[] = {
    {"hurdle", up},
    {"bar", down},
    {"block", left},
    {"car", left},
    {"rolling_log", up},
    {"falling_tree", up},
    {"hazards/solid", left},
    {"hazards/slide_bar", down},
    {"hazards/clamp", up},
    {"hazards/mole", up},
    {"creatures/tiger", left},
    {"creatures/hidden_tiger", left},
    {"creatures/bulldozer", left},
    {"creatures/digger", left},
    {"creatures/snow_plough", left},
    {"creatures/pickup_truck", left},
    {"creatures/car", left},
    {"creatures/bus", left},
    {"creatures/breakfast_cart", left},
    {"creatures/stone", left},
    {"creatures/log", up},
    {"creatures/barrel", up},
    {"creatures/two_monkeys", down},
};
INSTANTIATE_TEST_SUITE_P(All, DangerTest, testing::ValuesIn(kDangers));

using HazardTest = RoadTest;

TEST_F(HazardTest, EveryTemplateComesAliveWithoutAFault) {
  for (const char* folder : {"obstacles", "障碍物", "装饰物", "pickups", "hazards", "creatures", "bosses"}) {
    for (const std::string& path : engine::ListTemplates(folder)) {
      // Placed to the side of the runner and a little ahead, near enough for its behaviour to
      // start.
      const Ref<SceneObject> copy =
          engine::Instantiate(engine::LoadTemplate(path), Where() + Vector3{22, 0, 60}, {});
      StepFrames(2);
      // Some templates remove themselves within the two frames, which leaves the reference empty.
      if (copy) copy->DestroyNow();
      // Faults are asked for after each template, so a failure names the one that caused it.
      EXPECT_EQ(engine::TakeFaults(), 0) << path;
    }
  }
}

TEST_F(HazardTest, AKickedAnimalPaysFliesOffAndComesBackWithItsPiece) {
  struct Animal {
    const char* name;
    const char* model;
    bool sits;
  };
  for (const auto& [name, model, sits] :
       {Animal{"monkey", "monkey_model", false}, Animal{"squirrel", "squirrel_model", false},
        Animal{"sitting_squirrel", "squirrel_model", true}}) {
    Lay(fmt::format("placed: {{300: creatures/{}}}", name));
    const Ref<SceneObject> animal = piece->FindDescendant(name);
    float score = 0;
    Vector3 lastPlace;
    // The score and place are noted before each step, so when the loop ends they hold the last
    // values from before the kick. The limit of 200 frames keeps an animal that is never kicked
    // from hanging the test.
    for (int frame = 0; frame < 200 && animal->IsActiveSelf(); ++frame) {
      score = player->score;
      lastPlace = PlaceOf(animal);
      StepFrame();
    }
    if (sits) {
      EXPECT_THAT(lastPlace, IsNear(Vector3{0, 0, 300}, 0.01f)) << name << " never stirs";
    } else {
      EXPECT_LT(lastPlace.z, 299) << name << " comes at the runner";
    }
    StepFrame();
    EXPECT_NEAR(player->score, score + 100, 5) << name;
    // The two squirrels share a model, and the count expected is 1 for the second as well, not 2.
    EXPECT_EQ(pool->ParkedCount(model), 1) << name;
    const Ref<KickFlyaway> flying = engine::FindInScene<KickFlyaway>();
    StepSeconds(0.5f);
    EXPECT_GT(flying->Object().Position().z, Where().z + 400);
    // Half a second and then 0.6 s: the flight must be over after 1.1 s.
    StepSeconds(0.6f);
    EXPECT_FALSE(flying);

    // Switching the piece off and on has to undo the kick: the animal is active again and back at
    // 300, even if it had run toward the runner.
    piece->SetActive(false);
    piece->SetActive(true);
    EXPECT_TRUE(animal->IsActiveInTree());
    EXPECT_THAT(PlaceOf(animal), IsNear(Vector3{0, 0, 300}, 0.01f));
  }
  // One kick for each of the three animals, so none was counted twice.
  EXPECT_EQ(props->kicks, 3);
}

TEST_F(HazardTest, AFootballRollsAtTheRunnerOnlyWithASpeedAndIsKickedAwayEitherWay) {
  for (const float speed : {40.f, 0.f}) {
    Lay("placed: {300: creatures/football}");
    const Ref<FIFABallKickCtrol> football = piece->FindInChildren<FIFABallKickCtrol>();
    ASSERT_TRUE(football);
    // Set after laying, so it overrides whatever speed the template gives.
    football->speed = speed;
    football->Object().SetLocalPosition({0, 0, 300});
    // Kept as the rest pose; a frame in which the ball's rotation differs from it counts as
    // spinning.
    const engine::Quaternion upright = football->rollObj->LocalRotation();
    Vector3 lastPlace;
    bool spun = false;
    for (int frame = 0; frame < 200 && football->Object().IsActiveSelf(); ++frame) {
      lastPlace = PlaceOf(football->Object());
      spun |= football->rollObj->LocalRotation() != upright;
      StepFrame();
    }
    // The loop also ends after 200 frames, so this tells a kick from a ball that was never
    // reached.
    ASSERT_FALSE(football->Object().IsActiveSelf()) << speed << ": never kicked";
    if (speed > 0) {
      EXPECT_LT(lastPlace.z, 299) << "it rolls at the runner";
      EXPECT_TRUE(spun);
    } else {
      EXPECT_THAT(lastPlace, IsNear(Vector3{0, 0, 300}, 0.01f));
      EXPECT_FALSE(spun);
    }
    EXPECT_TRUE(engine::FindInScene<KickFlyaway>()) << speed;
    // Lets the flight end within this round, so the next round's search can find no flying ball
    // but its own.
    StepSeconds(1.1f);
    EXPECT_FALSE(engine::FindInScene<KickFlyaway>()) << speed;
  }
}

TEST_F(HazardTest, ACreatureSetOffFromAfarStopsOnceItHasPassedTheRunner) {
  for (const int distance : {300, 301}) {
    // Turned half round to face the runner and set in the side lane at 15, so that it passes
    // without a collision. It starts 250 ahead, within both trigger distances.
    const Ref<SceneObject> creature = engine::Spawn(fmt::format(
        "{{position: [15, 0, {}], rotation: [0, 180, 0], ItemControl: {{distance: {}, speed: 100}}}}",
        Where().z + 250, distance));
    ASSERT_TRUE(StepUntil([&] { return creature->Position().z < Where().z - 5; }, 3)) << distance;
    const float passedAt = creature->Position().z;
    StepSeconds(0.3f);
    // At a speed of 100 it covers 30 units in 0.3 s. A distance of 300 still lets it go on; 301 is
    // the first that makes it stop.
    EXPECT_NEAR(passedAt - creature->Position().z, distance > 300 ? 0 : 30, 2) << distance;
    creature->DestroyNow();
  }
}

TEST_F(HazardTest, CreaturesHoldStillWhileTheRunIsPausedOrOverSaveThoseThatActRegardless) {
  struct Creature {
    const char* name;
    /// Whether it goes on moving, or playing its clip, when the run is not running.
    bool moves, plays;
  };
  const Creature creatures[] = {
      {"running_monkey", false, false},
      {"tumbling_squirrel", false, false},
      {"tiger", false, false},
      {"bulldozer", false, false},
      {"log", false, false},
      {"stone", false, false},
      {"barrel", false, false},
      {"breakfast_cart", false, false},
      {"two_monkeys", false, false},
      {"pickup_truck", false, false},
      {"car", false, false},
      {"bird", true, false},
      {"digger", false, true},
      {"bus", false, true},
  };
  for (const GameState state : {GameState::Pause, GameState::Die}) {
    for (const auto& [name, moves, plays] : creatures) {
      Lay(fmt::format("placed: {{350: [creatures/{}, ., .]}}", name));
      // In a piece with a Roamer the object that carries it is the one that moves; elsewhere it is
      // the Body.
      const Ref<SceneObject> body = piece->FindInChildren<Roamer>()
                                        ? piece->FindInChildren<Roamer>()->Object()
                                        : piece->FindDescendant("Body");
      Master::gameState = state;
      // One frame passes in the new state before the place is noted, so movement from the running
      // state is not counted.
      StepFrame();
      const Vector3 before = body->Position();
      StepSeconds(0.5f);
      const bool moved = Distance(body->Position(), before) > 1;
      const auto clips = piece->FindAllInChildren<engine::ClipPlayer>();
      const bool playing =
          std::ranges::any_of(clips, [](const auto& clip) { return clip->IsPlaying("Idle"); });
      EXPECT_EQ(moved, moves) << name << " " << int(state);
      // Movement is checked for all creatures, but the clip only for those expected to play it;
      // for the rest nothing is claimed about clips.
      if (plays) {
        EXPECT_TRUE(playing) << name << " " << int(state);
      }
      // Set back before the next piece is laid, so each creature starts in a running game.
      Master::gameState = GameState::Running;
      piece->DestroyNow();
    }
  }
}

TEST_F(HazardTest, ALogRollsTheModelThatItNamesAndATruckLoadsWithItsOlderFields) {
  // Spare comes before Log and has the same clip, so a log that took the first clip player it
  // found would roll the wrong model.
  engine::DefineTemplate("test/named_log", R"(
    BoxCollider: {size: [12, 6.7, 5]}
    GunMuControll: {speed: 50, distance: 600, gunmu: Log}
    children:
      - {name: Spare, ClipPlayer: {clips: {Idle: {scale: {0: 1, 1: 1}}}}}
      - {name: Log, ClipPlayer: {clips: {Idle: {scale: {0: 1, 1: 1}}}}}
  )");
  engine::DefineTemplate("test/old_truck",
                         "PiKaCtrol: {animName: Drive, piKaCar: Truck}\nchildren: [{name: Truck}]");
  Lay("placed: {350: [test/named_log, ., .], 500: [test/old_truck, ., .]}");
  StepSeconds(0.5f);
  const auto playing = [&](const char* name) {
    return piece->FindDescendant(name)->Find<engine::ClipPlayer>()->IsPlaying("Idle");
  };
  EXPECT_TRUE(playing("Log"));
  EXPECT_FALSE(playing("Spare"));
  const PiKaCtrol& truck = *piece->FindInChildren<PiKaCtrol>();
  // Joined so that one comparison covers both fields: the text Drive and the reference resolved to
  // the child Truck.
  EXPECT_EQ(truck.animName + truck.piKaCar->name, "DriveTruck");
}

TEST_F(HazardTest, ALogRollsOnlyWithItsModelAndCollider) {
  // Has a collider and a child called Log with a clip, but no gunmu field naming it, so neither
  // movement nor clip may start.
  engine::DefineTemplate("test/bare_log", R"(
    BoxCollider: {size: [12, 6.7, 5]}
    GunMuControll: {speed: 50, distance: 600}
    children: [{name: Log, ClipPlayer: {clips: {Idle: {scale: {0: 1, 1: 1}}}}}]
  )");
  for (const char* name : {"creatures/log", "creatures/wide_log", "test/bare_log"}) {
    const bool rolls = name != std::string_view("test/bare_log");
    Lay(fmt::format("placed: {{350: [{}, ., .]}}", name));
    const Ref<GunMuControll> log = piece->FindInChildren<GunMuControll>();
    const Vector3 from = log->Object().Position();
    StepSeconds(0.5f);
    EXPECT_EQ(Distance(log->Object().Position(), from) > 1, rolls) << name;
    const auto clips = piece->FindAllInChildren<engine::ClipPlayer>();
    EXPECT_EQ(std::ranges::any_of(clips, [](const auto& clip) { return clip->IsPlaying("Idle"); }), rolls)
        << name;
    piece->DestroyNow();
  }
}

TEST_F(HazardTest, ACarStartsFromItsPlaceOnEachUse) {
  Lay("placed: {500: [creatures/car, ., .]}");
  RunTo(300);
  const Ref<SceneObject> car = piece->FindDescendant("Body");
  EXPECT_LT(PlaceOf(car).z, 400);
  piece->SetActive(false);
  piece->SetActive(true);
  // The left lane is 15 from the middle, hence -15; the distance is the 500 it was laid at, though
  // the car had driven to below 400.
  EXPECT_THAT(PlaceOf(car), IsNear(Vector3{-15, 0, 500}, 0.01f));
}

TEST_F(HazardTest, ABarOnABendKillsUnlessAHelmetTakesTheBlow) {
  // The helmet goes first because the round without one ends the run in death.
  for (const bool helmet : {true, false}) {
    props->helmet = helmet;
    Lay("placed: {100: hazards/bend_bar}");
    const Ref<SlideItem> bar = Shown<SlideItem>().at(0);
    // The touch is made by hand with the runner's own collider, so the bar does not have to be
    // reached by running.
    bar.As<engine::Component>()->WhenTriggered(*player->controller);
    EXPECT_EQ(bar->IsLive(), !helmet);
    EXPECT_EQ(Master::gameState, helmet ? GameState::Running : GameState::Die);
  }
}

TEST_F(HazardTest, AHoleIsCoveredOnlyForAnInvincibleRunner) {
  floor->DestroyNow();
  // The two stretches leave a hole from 300 to 400 and nothing beyond 700, with a cover laid at
  // the start of each gap. The floor that was there before has to go first, or the runner could
  // not fall.
  Floor(-150, 300);
  Floor(400, 700);
  Lay("placed: {}");
  for (const float z : {300, 700})
    engine::Instantiate(engine::LoadTemplate("hazards/hole_cover"), {0, 0, z}, {});
  player->SetInvincible(2.5f);
  ASSERT_TRUE(StepUntil([&] { return Where().y < -1; }));
  // The first hole is crossed while invincible; by the second the 2.5 s are over, so the runner
  // drops shortly after 700 although a cover lies there too.
  EXPECT_NEAR(Where().z, 730, 30);
}

TEST_F(HazardTest, ARandomLineStandsOnTheRoadAndGoesWithItsPiece) {
  // The line draws on the map's KickItems, so they are filled in before the piece is laid.
  for (const char* name : {"上跳", "下滑", "堵死"})
    map->KickItems.push_back(engine::LoadTemplate(fmt::format("hazards/{}", name)));
  Lay("placed: {3000: hazards/random_line}");
  StepSeconds(3);
  const auto items = Shown();
  ASSERT_EQ(items.size(), 9);
  for (const auto& item : items) EXPECT_NEAR(item->ObstacleTrans()->Position().y, 0, 0.01f);
  EXPECT_NEAR(PlaceOf(items[2]->Object()).z, 3000 - 441, 0.01f);
  piece->SetActive(false);
  StepFrame();
  // Switching off the piece must destroy the obstacles it put on the road, which empties the
  // reference.
  EXPECT_FALSE(items[0]);
}

TEST_F(HazardTest, TheMonkeyCatchesSwingsAndFlingsTheRunner) {
  for (const float speed : {200, 300}) {
    player->curSpeed = speed;
    Lay("placed: {200: hazards/monkey_swing}");
    // Being caught shows as the runner gaining a parent; until then the runner moves freely.
    ASSERT_TRUE(StepUntil([&] { return bool(player->tr->Parent()); }, 5)) << speed;
    EXPECT_FLOAT_EQ(engine::TimeScale(), 0.45f);
    ASSERT_TRUE(StepUntil([] { return Master::gameMode == GameMode::MonkeyJump; }, 10));
    // The release has to undo both effects of the catch, the parent and the slowed time; left in
    // place, either would spoil the rest of the run.
    EXPECT_FALSE(player->tr->Parent());
    EXPECT_EQ(engine::TimeScale(), 1);
    FollowMode(GameMode::MonkeyJump);
    // The landing must be about the same at both running speeds, 1000 beyond the place of the
    // monkey.
    EXPECT_THAT(PlaceOf(player->tr), IsNear(Vector3{0, 0, 1200}, 100)) << "within its own piece";
    EXPECT_FALSE(player->IsLockShift());
    StepSeconds(1);
    EXPECT_TRUE(player->modeCtrl->canPlayRun);
  }
}

// The monkey wakes within 500 at the start of a run and within twice that after 200 s of running, and lets
// a runner pass that never comes within its arm's reach.
TEST_F(HazardTest, TheMonkeyWakesFartherOnALongRunAndLetsARunnerOutOfReachPass) {
  using enum MonkeyJump::MonkeyState;
  for (const float playTime : {0, 200}) {
    player->playTime = playTime;
    // The monkey stands 60 to the side with its springboard switched off, so the runner goes by
    // underneath without being thrown up to it.
    Lay("children: [{extends: hazards/monkey_swing, position: [60, 0, 400], "
        "edit: {Springboard: {active: false}}}]");
    const Ref<MonkeyJump> monkey = piece->FindInChildren<MonkeyJump>();
    // Checked before any running, so the only difference between the two rounds is the play time.
    EXPECT_EQ(monkey->state, playTime > 0 ? Show : Hide) << playTime;
    EXPECT_EQ(monkey->monkey->IsActiveSelf(), playTime > 0) << playTime;
    RunTo(1000);
    EXPECT_EQ(monkey->state, Show) << playTime;
    EXPECT_FALSE(player->tr->Parent()) << playTime;
    piece->Destroy();
    StepFrame();
  }
}

TEST_F(HazardTest, AnAmbientSoundPlaysOnlyWithMusicOnAndStopsForGoodOnceBehind) {
  // A music manager with its audio source has to exist before the setting is changed below.
  engine::Spawn("{MusicManager: {m_AudioSource: Music}, children: [{name: Music, AudioSource: {}}]}");
  for (const bool music : {false, true}) {
    MusicManager::SetMusic(music);
    const Ref<SceneObject> ahead =
        engine::Instantiate(engine::LoadTemplate("hazards/ambience"), Where() + Vector3{0, 0, 300}, {});
    const Ref<SceneObject> behind =
        engine::Instantiate(engine::LoadTemplate("hazards/ambience"), Where() - Vector3{0, 0, 150}, {});
    StepFrame();
    EXPECT_EQ(ahead->Find<engine::AudioSource>()->IsPlaying(), music) << music;
    EXPECT_FALSE(behind->Find<engine::AudioSource>()->IsPlaying()) << music;
    // Started by hand after the sound has already been dealt with as behind: the next frame must
    // leave it alone, since the stop happens once and not on each frame.
    behind->Find<engine::AudioSource>()->Play();
    StepFrame();
    EXPECT_EQ(behind->Find<engine::AudioSource>()->IsPlaying(), true) << "not stopped twice";
    ahead->DestroyNow();
    behind->DestroyNow();
  }
}

TEST_F(HazardTest, ASpringboardIgnoresASecondTouchWithinASecond) {
  const Ref<SceneObject> board = engine::Spawn("{StartMonkeyJump: {}, BoxCollider: {isTrigger: true}}");
  // Clears the flag before the touch, so a true result can come only from this touch.
  const auto throws = [&] {
    player->isStartMonkeyJump = false;
    board->Find<StartMonkeyJump>().As<engine::Component>()->WhenTriggered(*player->controller);
    return player->isStartMonkeyJump;
  };
  EXPECT_TRUE(throws());
  StepSeconds(0.9f);
  EXPECT_FALSE(throws());
  // Now 1.1 s after the touch that worked but 0.2 s after the refused one, so a refused touch does
  // not restart the second.
  StepSeconds(0.2f);
  EXPECT_TRUE(throws());
}

TEST_F(HazardTest, APieceTakenDownInMidSwingLetsGoOfTheRunner) {
  Lay("placed: {200: hazards/monkey_swing}");
  ASSERT_TRUE(StepUntil([&] { return bool(player->tr->Parent()); }, 5));
  // The runner hangs from the monkey at this point, so taking the piece down could take the runner
  // along or leave time slowed.
  piece->SetActive(false);
  StepFrame();
  EXPECT_TRUE(player->IsLive());
  EXPECT_EQ(engine::TimeScale(), 1);
}

TEST_F(HazardTest, RowsFollowABendAndMistakesAreNamed) {
  Lay(R"(placed: {500: [., ., block]}, children: [{name: End, position: [0, 0, 1000]},
         {name: Path, SplineFollower: {points: [[0, 0, 0], [80, 0, 500], [0, 0, 1000]]}}])");
  // The bend is 80 to the side at 500, and the right lane adds 15, which makes 95.
  EXPECT_THAT(PlaceOf(First()->Object()), IsNear(Vector3{95, 0, 500}, 0.5f));
  // In turn: a template that does not exist, a row of two cells, a distance that is no number, a
  // misspelt field and a line with too few numbers. Each must raise an error rather than be
  // skipped.
  for (const char* rows : {"100: no_such", "100: [block, block]", "far: block", "100: {is: block, sped: 1}",
                           "coins: [{line: [0]}]"}) {
    EXPECT_THROW(LayScheme(rows), engine::ContentError) << rows;
  }
}

TEST(Football, EachBounceIsLowerAndEndsOnTheGround) {
  const Ref<SceneObject> ball = SceneObject::Create("ball");
  BallBounceData bounce;
  bounce.attenuation = 0.5f;
  bounce.bounceGravity = 40;
  bounce.bounceCount = 2;
  bounce.Init(ball, 20);
  float peak = 0;
  int frames = 0;
  // StepFrame runs once, before the loop, to set a frame time; the loop then calls only OnUpdate,
  // so frames counts the calls before it reports the end.
  for (StepFrame(); !bounce.OnUpdate(); ++frames) peak = std::max(peak, ball->Position().y);
  // The first bounce reaches 20 * 0.5 = 10.
  EXPECT_NEAR(peak, 10, 0.01f);
  // A bounce to height h takes 2 * sqrt(2h / 40) seconds: sqrt(2) for the peak of 10 and 1 for the
  // next peak of 5, about 145 frames together.
  EXPECT_NEAR(frames, 60 * (std::sqrt(2.f) + 1), 2);
  EXPECT_NEAR(ball->Position().y, 0, 0.001f);
}

TEST(Football, NoBouncesOrAFlatOneEndAtOnce) {
  const Ref<SceneObject> ball = SceneObject::Create("ball");
  const struct {
    int count;
    float height;
    // How many calls it takes until OnUpdate reports the end: the first one with no bounces, the
    // second with a bounce of no height.
    int updates;
  } kCases[] = {{0, 20, 1}, {1, 0, 2}};
  for (const auto& [count, height, updates] : kCases) {
    BallBounceData bounce;
    bounce.attenuation = 0.5f;
    bounce.bounceGravity = 40;
    bounce.bounceCount = count;
    bounce.Init(ball, height);
    StepFrame();
    int calls = 1;
    while (!bounce.OnUpdate() && calls < 100) ++calls;
    EXPECT_EQ(calls, updates) << count << " " << height;
    EXPECT_EQ(ball->Position().y, 0);
  }
}

TEST(Football, ASavedBallDropsByItsHeightOverItsDistanceAndTheKeepersHandsArcToHalfTheirHeight) {
  CatchBallData dive;
  dive.savedOutBallDistance = 30;
  dive.savedOutTime = 0.5f;
  dive.offset = {6, 4};
  dive.Init({1, 10, 2}, Vector3::kRight, 8);
  EXPECT_EQ(dive.GetSavedOutBallPosition(0), Vector3(1, 10, 2));
  // At the full time of 0.5 s the ball has gone 30 to the right, from 1 to 31, and down by 8, from
  // 10 to 2.
  EXPECT_THAT(dive.GetSavedOutBallPosition(0.5f), IsNear(Vector3{31, 2, 2}, 1e-4f));

  const Ref<SceneObject> keeper = SceneObject::Create("keeper");
  keeper->SetPosition({0, 0, 100});
  // Halfway along, the hands are 6 * 0.5 = 3 to the side and at 4 / 2 = 2 in height.
  EXPECT_THAT(dive.GetGoalKeeperCatchPosition(*keeper, 0.5f, 0.5f, 0), IsNear(Vector3{3, 2, 100}, 1e-4f));
  keeper->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  // Turned by 90 degrees, the keeper's right points down the z axis, so the full 6 gives 100 - 6 =
  // 94, and 2 back gives -2 in x.
  EXPECT_THAT(dive.GetGoalKeeperCatchPosition(*keeper, 1, 0.5f, 2), IsNear(Vector3{-2, 2, 94}, 1e-4f))
      << "along the keeper's own right, up and back";
}

TEST(MissionText, EscapesAreDecodedAndTheRestIsKept) {
  // Hex digits may be in either case, and the surrogate pair becomes a single character. An escape
  // with too few digits or with letters that are not hex stays as written.
  EXPECT_EQ(JsonConfigReader::uncode("\\u4F60好\\ud83e\\udd8a \\u12 \\uzzzz"), "你好🦊 \\u12 \\uzzzz");
  // This one reads escapes that begin with two slashes instead of a backslash.
  EXPECT_EQ(JsonConfigReader::UnicodeToString("//u4f60//u597d"), "你好");
}

}  // namespace
}  // namespace tamber
