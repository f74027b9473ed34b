/*
 * Checks what contacts, deaths and revivals do to the runner. Tables of cases cover the tagged
 * solids, the obstacle kinds and the ways to die; single tests cover helmets, bars, pits, forks,
 * rides and the state left for the next run. Lives, helmet and role are set on the fake menus
 * before the start, which hands them to the player, whereas invincibility is given to the running
 * player afterwards. A death leads either to a free revival after about two seconds or to an offer
 * recorded by the menus, and some tests cut that wait short by reviving directly.
 */
#include "engine/render/renderer.h"
#include "obstacles/hazards/monkey_jump.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/pickups/power_ups.h"
#include "runner_test.h"

namespace tamber {
namespace {

using testing::ElementsAre;

// One contact and its outcome. An empty death means that the runner survives; otherwise it is the
// mode he must die in.
struct Crash {
  const char* name;
  const char* tag;
  int lives;
  bool helmet, invincible;
  int livesAfter;
  std::optional<DeadMode> death = {};
};

class SolidContact : public RunnerTest, public testing::WithParamInterface<Crash> {};

// The rows differ in what protects the runner. Invincibility helps against the wall but not
// against the clamp, where two lives become one, and the river takes three lives at once.
INSTANTIATE_TEST_SUITE_P(
    Runner, SolidContact,
    testing::Values(Crash{"WallHurts", "Dead_zhuangtou", 2, false, false, 1},
                    Crash{"WallKills", "Dead_zhuangtou", 1, false, false, 0, DeadMode::Hithead},
                    Crash{"WallBreaksHelmet", "Dead_zhuangtou", 1, true, false, 1},
                    Crash{"WallSparesInvincible", "Dead_zhuangtou", 1, false, true, 1},
                    Crash{"BombHurts", "Dead_bomb", 2, false, false, 1},
                    Crash{"BombKills", "Dead_bomb", 1, false, false, 0, DeadMode::Hithead},
                    Crash{"BombBreaksHelmet", "Dead_bomb", 1, true, false, 1},
                    Crash{"RiverKillsOutright", "Dead_river", 3, false, false, 0, DeadMode::River},
                    Crash{"ClampHurtsInvincible", "Dead_jiazi", 2, false, true, 1},
                    Crash{"ClampKills", "Dead_jiazi", 1, false, false, 0, DeadMode::Jiazi},
                    Crash{"GopherKills", "Dead_dishu", 1, false, false, 0, DeadMode::Dishu},
                    Crash{"GopherBreaksHelmet", "Dead_dishu", 1, true, false, 1}),
    [](const auto& crash) { return crash.param.name; });

TEST_P(SolidContact, HasItsResult) {
  const Crash& crash = GetParam();
  menus->lives = crash.lives;
  menus->helmet = crash.helmet;
  StartOnOldRoad();
  // Has to follow the start, because it acts on the player of the current run.
  if (crash.invincible) player->SetInvincible(2);
  const Ref<SceneObject> solid = Hazard(crash.tag);
  StepSeconds(0.5f);

  EXPECT_EQ(player->life, crash.livesAfter);
  // Comparing optionals checks two things at once: whether he died and, if so, in which mode.
  EXPECT_EQ(IsRunnerDead() ? std::optional(player->deadMode) : std::nullopt, crash.death);
  // Holds for each row: either there was no helmet or the contact has broken it.
  EXPECT_FALSE(menus->helmet);
  // A helmet also clears the obstacle away. It may be destroyed or switched off, by itself or
  // through a parent, so both are accepted.
  if (crash.helmet) {
    EXPECT_FALSE(solid && solid->IsActiveInTree());
  }
}

// Kind 0 costs a life and vanishes, kind 1 costs a life and stays, kind 2 kills whatever lives are
// left.
struct Verdict {
  const char* name;
  int kind, lives;
  bool invincible, helmet, swimLesson;
  int livesAfter;
  bool obstacleStays;
  std::optional<DeadMode> death = {};
};

class ObstacleVerdict : public RunnerTest, public testing::WithParamInterface<Verdict> {};

INSTANTIATE_TEST_SUITE_P(
    Runner, ObstacleVerdict,
    testing::Values(Verdict{"PlainHurtsAndGoes", 0, 3, false, false, false, 2, false},
                    Verdict{"PlainGoesEvenFromTheInvincible", 0, 3, true, false, false, 3, false},
                    Verdict{"PlainStaysInTheSwimLesson", 0, 3, false, false, true, 2, true},
                    Verdict{"SolidHurtsAndStays", 1, 3, false, false, false, 2, true},
                    Verdict{"SolidKillsTheLastLife", 1, 1, false, false, false, 0, true, DeadMode::Hithead},
                    Verdict{"FatalKillsWithLivesToSpare", 2, 3, false, false, false, 0, true,
                            DeadMode::Hithead},
                    Verdict{"HelmetTakesTheFatal", 2, 3, false, true, false, 3, true}),
    [](const auto& verdict) { return verdict.param.name; });

TEST_P(ObstacleVerdict, HasItsResult) {
  const Verdict& verdict = GetParam();
  menus->lives = verdict.lives;
  menus->helmet = verdict.helmet;
  StartOnOldRoad();
  Master::is_Swim_Guide = verdict.swimLesson;
  if (verdict.invincible) player->SetInvincible(2);
  const Ref<ObstacleComponent> obstacle = Hazard("Obstacle")->Add<ObstacleComponent>();
  // The verdict is asked for directly and no frame is stepped, so the times compared below have
  // not begun to run down.
  player->OnGetObstacle(obstacle, verdict.kind);

  EXPECT_EQ(player->life, verdict.livesAfter);
  EXPECT_EQ(obstacle->Object().IsActiveSelf(), verdict.obstacleStays);
  EXPECT_EQ(IsRunnerDead() ? std::optional(player->deadMode) : std::nullopt, verdict.death);
  EXPECT_FALSE(menus->helmet);
  // An invincible runner keeps the 2 seconds given above; the shorter grace of a hurt does not
  // replace them.
  if (!verdict.death) {
    // A hurt gives a second, a broken helmet one and a half.
    EXPECT_FLOAT_EQ(player->invincibleTime, verdict.invincible ? 2 : verdict.helmet ? 1.5f : 1);
  }
  // The flag does not belong to the fixture's player and would carry over into later tests.
  Master::is_Swim_Guide = false;
}

class DeathOfTheRunner : public RunnerTest, public testing::WithParamInterface<DeadMode> {};

INSTANTIATE_TEST_SUITE_P(Runner, DeathOfTheRunner,
                         testing::Values(DeadMode::Hithead, DeadMode::Falloff, DeadMode::River,
                                         DeadMode::WorldCup));

TEST_P(DeathOfTheRunner, SummonsTheChaserToTauntOnlyWhereItCanReachHim) {
  StartOnOldRoad();
  StepSeconds(1);
  player->SetDead(GetParam());
  // Of the four modes, a knock on the head is the one that brings the chaser; after the others he
  // has to stay switched off.
  const bool reaches = GetParam() == DeadMode::Hithead;
  EXPECT_EQ(hunter->hunterState == HunterState::Taunt, reaches);
  EXPECT_EQ(hunter->Object().IsActiveSelf(), reaches);
}

using Hits = RunnerTest;

TEST_F(Hits, OneHelmetPaysForAllContactsOfItsFrameAndThePieceRemembersTheWall) {
  menus->helmet = true;
  StartOnOldRoad();
  const Ref<SceneObject> wall = Hazard("Dead_zhuangtou");
  // The plate lies 3 in front of the wall so that one frame can touch both. Its tag costs even an
  // invincible runner a life, so three lives left show that the helmet paid for the plate too.
  const Ref<SceneObject> plate = Box("plate", {0, 0.1f, wall->Position().z - 3}, {12, 0.2f, 0.5f});
  plate->tag = "Dead_jiazi";
  ASSERT_TRUE(StepUntil([&] { return !menus->helmet; }));
  EXPECT_EQ(player->life, 3);
  // The piece notes the wall's parent, the object that was removed, and not the plate.
  EXPECT_THAT(map->curMap->Find<MapNode>()->obstacleList, ElementsAre(wall->Parent()));
}

TEST_F(Hits, HelmetTakesAwayAllOfAWallWhoseColliderLiesDeepInside) {
  menus->helmet = true;
  StartOnOldRoad();
  const Ref<SceneObject> whole = SceneObject::Create("gate", map->curMap);
  // The collider ends up four levels deep: gate, post, frame, part. The removal has to climb to
  // the gate, the child of the map piece.
  const Ref<SceneObject> frame = SceneObject::Create("frame", SceneObject::Create("post", whole));
  const Ref<SceneObject> part = Box("sdaf1a23s1", {0, 8, Where().z + 50}, {12, 16, 4}, frame);
  part->tag = "Dead_zhuangtou";
  ASSERT_TRUE(StepUntil([&] { return !menus->helmet; }, 1));
  EXPECT_FALSE(whole->IsActiveSelf());
  // The frame keeps its own active flag, which shows that the gate alone was switched off and not
  // each level on the way up.
  EXPECT_TRUE(frame->IsActiveSelf());
  EXPECT_THAT(map->curMap->Find<MapNode>()->obstacleList, ElementsAre(whole));
  EXPECT_EQ(player->life, 3);
}

TEST_F(Hits, BarHurtsEvenASliderWithLivesToSpareButSparesHisLast) {
  menus->lives = 2;
  StartOnOldRoad();
  for (const Gesture gesture : {Gesture::down, Gesture::down, Gesture::none}) {
    Hazard("Dead_xiahua")->Find<engine::Collider>()->SetTrigger(true);
    Swipe(gesture);
    StepSeconds(1.5f);
    // Two lives: the first slide under the bar leaves 1, the second is spared and leaves 1, and
    // running into it without a slide leaves 0.
    EXPECT_EQ(player->life, gesture == Gesture::down ? 1 : 0);
  }
}

TEST_F(Hits, ObstacleCountsUnlessItsOwnMoveClearsIt) {
  // Six passes follow, of which two are cleared and four cost a life: 9 - 4 = 5, so the runner
  // never dies midway.
  menus->lives = 9;
  StartOnOldRoad();
  for (const TriggerType type : {TriggerType::普通, TriggerType::上跳, TriggerType::下滑}) {
    for (const Gesture gesture : {Gesture::up, Gesture::down}) {
      const Ref<SceneObject> obstacle = Hazard("Obstacle", 30);
      obstacle->Find<engine::Collider>()->SetTrigger(true);
      obstacle->Add<ObstacleComponent>()->triggerType = type;
      const int before = player->life;
      Swipe(gesture);
      // Long enough to pass the obstacle and to use up the second of invincibility after a hurt,
      // which would otherwise shield him from the next one.
      StepSeconds(1.5f);
      // The jump clears one type and the slide another; the plain type is cleared by neither.
      const bool cleared = type == (gesture == Gesture::up ? TriggerType::上跳 : TriggerType::下滑);
      EXPECT_EQ(before - player->life, cleared ? 0 : 1)
          << engine::EnumName(type) << engine::EnumName(gesture);
    }
  }
}

TEST_F(Hits, SolidPadStartsAHighJumpAndTheBarFliesOffATitan) {
  StartOnOldRoad();
  // The pad's collider is left solid, unlike the triggers used elsewhere, since a jump must start
  // from a solid contact as well.
  const Ref<SceneObject> pad = Box("pad", {0, 0.2f, 100}, {12, 0.4f, 12});
  pad->tag = "HighJump";
  const Ref<HighJumpItem> spring = pad->Add<HighJumpItem>();
  spring->speed = spring->gravity = 40;
  ASSERT_TRUE(StepUntil([] { return InMode(GameMode::HighJump); }, 1));
  FollowMode(GameMode::HighJump);

  player->StartTitan();
  StepSeconds(1.5f);
  EXPECT_NEAR(MeasureSpeed(), 80, 1);
  EXPECT_EQ(CameraFollow::self->distance, 90);
  const Ref<SceneObject> bar = Hazard("Dead_xiahua", 20);
  bar->Find<engine::Collider>()->SetTrigger(true);
  const float placed = bar->Position().z;
  StepSeconds(1);
  // The titan knocks the bar forward by more than 20 within the second, and the same bar that
  // hurts a runner on foot costs him nothing.
  EXPECT_GT(bar->Position().z, placed + 20);
  EXPECT_EQ(player->life, 3);
}

TEST_F(Hits, HurtRunnerBlinksAndOnceMoreWhenItIsOver) {
  StartOnOldRoad();
  const Ref<engine::Renderer> skin = player->role->FindInChildren<engine::SkinnedRenderer>();
  player->SetInvincible(0.8f);
  std::vector<bool> invincibleAtBlink;
  for (int frame = 0; frame < 120; ++frame) {
    const bool wasShown = skin->IsEnabled();
    StepFrame();
    // Counts the change from shown to hidden, not the hidden frames, and notes whether he was
    // still invincible. For 0.8 seconds that gives two blinks during the time and one after it.
    if (wasShown && !skin->IsEnabled()) invincibleAtBlink.push_back(player->invincible);
  }
  EXPECT_THAT(invincibleAtBlink, ElementsAre(true, true, false));
  EXPECT_TRUE(skin->IsEnabled());
}

TEST_F(Hits, FreeRevivalsComeInOrderGuidePetRoleAndThenTheOffer) {
  menus->guide = menus->petRevives = true;
  menus->roleId = 7;
  StartOnOldRoad();
  // Lets the runner die and tells whether he runs again by himself. He must still be dead after
  // 1.9 seconds and be back by about 2.2, so a revival that comes too early fails as well.
  const auto survivesDeath = [&] {
    // A revival can leave him invincible, so this gives each death the same start.
    player->invincible = false;
    player->SetDead(DeadMode::River);
    StepSeconds(1.9f);
    EXPECT_TRUE(IsRunnerDead());
    return StepUntil(Master::IsRunning, 0.3f);
  };
  player->surrectionPoint = {0, 1, -100};
  ASSERT_TRUE(survivesDeath());
  EXPECT_NEAR(Where().z, -100, 5);
  // The guide's revival returns him to the set point at -100 without the invincibility that the
  // pet's revival grants.
  EXPECT_FALSE(player->invincible);

  menus->guide = false;
  ASSERT_TRUE(survivesDeath());
  EXPECT_NEAR(Where().z, 10000, 5);
  EXPECT_TRUE(player->invincible);
  // The pet has gone first, so the role's turn is still to come.
  menus->petRevives = false;
  ASSERT_TRUE(survivesDeath());
  // The pet is allowed again, yet it has already been used in this run, and so has the role's
  // turn. The fourth death therefore ends in the offer.
  menus->petRevives = true;
  EXPECT_TRUE(menus->offers.empty());
  EXPECT_FALSE(survivesDeath());
  EXPECT_THAT(menus->offers, ElementsAre(false));
}

TEST_F(Hits, ASwimmerOnAnOlderPieceComesBackTwoHundredBehindAndFiveUp) {
  StartOnOldRoad();
  StepSeconds(0.5f);
  player->isSwimming = true;
  player->SetDead(DeadMode::River);
  const Vector3 fell = Where();
  player->SurrectionPlayer();
  // The revival moves him at once, with no frame between, so the place is compared almost exactly:
  // 200 back and 5 up from where he fell.
  EXPECT_THAT(Where(), IsNear(fell + Vector3{0, 5, -200}, 0.01f));
  player->isSwimming = false;
}

TEST_F(Hits, PitKillsEvenTheInvincibleAndKeyRRevivesWithoutMenus) {
  DropMenus();
  map->curMap = OldPiece(-150, 1000);
  map->nextMap = OldPiece(1000, 2000);
  Floor(-150, 100);
  Pit(100, 1000);
  // The next floor begins at 990 and overlaps the pit's last 10.
  Floor(990, 2000);
  Start();
  Swipe(Gesture::left);
  // Nine seconds outlast the three allowed for reaching the pit, so he is still invincible when he
  // falls.
  player->SetInvincible(9);
  ASSERT_TRUE(StepUntil(IsRunnerDead, 3));
  EXPECT_EQ(player->deadMode, DeadMode::Falloff);
  EXPECT_FALSE(hunter->Object().IsActiveSelf());

  Press(engine::Key::R);
  StepSeconds(3);
  EXPECT_TRUE(Master::IsRunning());
  // He comes back in the middle lane at x 0, although he had swiped to the left.
  EXPECT_THAT(Where().WithZ(0), IsNear(Vector3{0, kSkin, 0}, 0.01f));
  EXPECT_NEAR(MeasureSpeed(), 200, 1);
}

TEST_F(Hits, KeyRGivesBackTheMovesThatTheForkLocked) {
  DropMenus();
  StartOnOldRoad();
  // Without menus a run has a single life, so the hurt at the fork is bound to kill.
  ASSERT_EQ(player->life, 1);
  // The fork's callback is what locks the moves. Whenever it runs, key R has to leave them free.
  player->ForkHurt([&] { player->LockAction(); });
  ASSERT_TRUE(IsRunnerDead());

  Press(engine::Key::R);
  EXPECT_TRUE(Master::IsRunning());
  EXPECT_FALSE(player->isLockAction);
  Swipe(Gesture::up);
  EXPECT_TRUE(player->isJump);
}

TEST_F(Hits, RevivalKeepsTheBossFightAndEndsARide) {
  StartOnGround();
  Master::gameMode = GameMode::BossFly;
  player->SetDead(DeadMode::Hithead);
  const Vector3 fell = Where();
  player->SurrectionPlayer();
  EXPECT_TRUE(InMode(GameMode::BossFly));
  // In the boss fight the revival moves him nowhere and keeps the mode, unlike the revivals that
  // put him back on the road.
  EXPECT_EQ(Where(), fell);

  player->StartTigerDrive(true);
  player->invincible = false;
  player->SetDead(DeadMode::River);
  player->SurrectionPlayer();
  StepFrames(2);
  EXPECT_TRUE(InMode(GameMode::NormalRun));
  // Riding changes what the model hangs on and hides the shadow, so both are checked as well as
  // the mode.
  EXPECT_EQ(player->role->Parent(), player->tr);
  EXPECT_TRUE(player->shadow->IsActiveSelf());
}

TEST_F(Hits, RevivalLetsGoOfTheThrowUpToTheMonkey) {
  StartOnOldRoad();
  const Ref<SceneObject> board = Box("springboard", {0, 5, Where().z + 30}, {50, 10, 4});
  board->Find<engine::Collider>()->SetTrigger(true);
  board->Add<StartMonkeyJump>();
  ASSERT_TRUE(StepUntil([&] { return player->isStartMonkeyJump; }, 1));
  // Dies partway through the throw. If the flag outlived the revival, the runner would not get
  // back to his run clip.
  StepSeconds(0.3f);
  player->SetDead(DeadMode::Hithead);
  player->SurrectionPlayer();
  StepSeconds(1);
  EXPECT_FALSE(player->isStartMonkeyJump);
  EXPECT_TRUE(Plays("Run"));
}

TEST_F(Hits, InvincibleRunnerOnTheLastLifeStillLeavesAFork) {
  menus->lives = 1;
  StartOnOldRoad();
  int branches = 0;
  player->SetInvincible(3);
  player->ForkHurt([&] { ++branches; });
  EXPECT_FALSE(IsRunnerDead());
  // Taking no harm must not swallow the callback, which carries him into the branch, nor run it
  // twice.
  EXPECT_EQ(branches, 1);
}

TEST_F(Hits, NextRunInheritsNoCallbackNoCounterAndNoPendingDeath) {
  menus->lives = 1;
  StartOnOldRoad();
  int calls = 0;
  player->AddCoin(5);
  player->ReachItems(2);
  // The five coins count towards item 2, and ReachItems adds one more: 5 + 1 = 6.
  EXPECT_EQ(player->GetReachItem(2), 6);
  player->resurrectClearObstcleEvent = [&](float) { ++calls; };
  player->ForkHurt([&] { ++calls; });
  ASSERT_TRUE(IsRunnerDead());
  player->DestroyAll();

  Start();
  // Eight seconds go well beyond the wait after a death, so an offer still pending from the first
  // run would show up here.
  StepSeconds(8);
  EXPECT_TRUE(menus->offers.empty());
  // A death and a revival in the new run give the old callbacks their chance to fire; the count
  // must stay at 0.
  player->SetDead(DeadMode::River);
  player->SurrectionPlayer();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(player->coin + player->GetReachItem(2), 0);
}

TEST_F(Hits, RunGoesOnWithoutARoleModelOrAnEffect) {
  struct NoRole : FakeMenus {
    // An empty object stands for a role that could not be made; the moves below must work without
    // a model.
    Object CreateRole() override { return {}; }
  };
  TamberGameManager::getInstance().initialize(std::make_unique<NoRole>());
  StartOnOldRoad();
  for (const Gesture gesture : {Gesture::up, Gesture::left, Gesture::down}) Swipe(gesture);
  player->flyerPrefab = nullptr;
  player->StartFly(50, 30, 1, 1);
  // The absent flyer effect is reported exactly once, and the flight itself goes on to its end.
  EXPECT_EQ(engine::TakeFaults(), 1);
  FollowMode(GameMode::Fly);
  // The swipe to the left still took effect, which puts him in the lane at -15.
  EXPECT_THAT(Where().WithZ(0), IsNear(Vector3{-15, kSkin, 0}, 0.01f));
}

}  // namespace
}  // namespace tamber
