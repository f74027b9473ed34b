/*
 * Lays coins, fruit and power-ups on a test road, lets the runner pass or touch them, and checks
 * what he is paid, where the things lie and what returns to the pools. Coins come by two routes:
 * groups that belong to an obstacle scheme, and paths that a road piece lays through ObjectUtil.
 * Several tests cover both routes, because they have to behave alike. Flags for the magnet, double
 * coins and boxes are shared by the run, so tests set them before laying or collecting. Items that
 * depend on a draw are spawned many times or given a fixed rate.
 */
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "obstacles/pickups/coins.h"
#include "obstacles/pickups/create_coins.h"
#include "obstacles/pickups/event_items.h"
#include "obstacles/pickups/object_util.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/pickups/pickup_spawn_group.h"
#include "obstacles/pickups/power_ups.h"
#include "obstacles/pickups/score_items.h"
#include "obstacles/pickups/spawn_creater.h"
#include "obstacles/road_test.h"

namespace tamber {
namespace {

// Coins of the two routes have different types: group coins are found as PickupSpawn, path coins
// as Coins.
class PickupTest : public RoadTest {
 protected:
  // Laying the piece does not show its coins, so ShowCoins is called here. The frames after it let
  // the coins appear before a test counts them.
  void LayPaths(std::string_view keys) {
    Lay(keys)->Find<ObjectUtil>()->ShowCoins();
    StepFrames(4);
  }
  // Searches the whole scene, not just the current piece, so coins left over from an earlier piece
  // would be counted too.
  static std::vector<Ref<Coins>> PathCoins() { return engine::FindAllInScene<Coins>(); }

  /// Runs past the same shapes as a scheme's groups and then as coin paths, and gives what each paid.
  std::pair<int, int> Collect(std::string_view shapes) {
    player->coin = 0;
    LayScheme(fmt::format("coins: [{}]", shapes));
    RunTo(600);
    // Takes the first total and sets the count back to zero in one step, so the second run starts
    // afresh.
    const int fromGroups = std::exchange(player->coin, 0);
    LayPaths(fmt::format("coins: [{}]", shapes));
    RunTo(600);
    return {fromGroups, player->coin};
  }
};

// Five coins in the runner's lane, three in the next one, and four at a height of 120 that should
// stay out of reach even with the magnet. That makes 5 without the magnet and 5 + 3 = 8 with it.
constexpr std::string_view kThreeLines =
    "{line: [0, 200, 5]}, {line: [1, 200, 3]}, {line: [0, 200, 4], y: 120}";

TEST_F(PickupTest, TheMagnetReachesOtherLanesAndDoubleCoinDoubles) {
  EXPECT_EQ(Collect(kThreeLines), std::pair(5, 5));
  PropMenus::Props().isMagent = true;
  EXPECT_EQ(Collect(kThreeLines), std::pair(8, 8));
  PropMenus::Props().isDoubleCoin = true;
  EXPECT_EQ(Collect(kThreeLines), std::pair(16, 16));
  // The menus' flag is cleared before the run's own is set, so the 16 here comes from
  // playtimeDoubleCoin alone.
  PropMenus::Props().isDoubleCoin = false;
  props->playtimeDoubleCoin = true;
  EXPECT_EQ(Collect(kThreeLines), std::pair(16, 16));
}

TEST_F(PickupTest, CoinsAskTheRunsOwnPropsAndShowTheirTwinOnlyForTheDoubleCoinProp) {
  LayPaths("coins: [{line: [1, 500, 1]}]");
  const Ref<SceneObject> twin = PathCoins().at(0)->xigua1_2;
  // The twin follows the prop flag only. With playtimeDoubleCoin alone the coin looks as usual,
  // although it pays double.
  for (const auto& [playtime, prop] : {std::pair{true, false}, {false, true}, {false, false}}) {
    props->playtimeDoubleCoin = playtime;
    PropMenus::Props().isDoubleCoin = prop;
    StepFrame();
    EXPECT_EQ(twin->IsActiveSelf(), prop) << playtime;
  }
  RunTo(600);

  // The magnet is switched on before the menus go. Getting 8 and not 5 afterwards shows that coins
  // still know of it without them, and both double flags were left false by the loop above.
  PropMenus::Props().isMagent = true;
  DropMenus();
  EXPECT_EQ(Collect(kThreeLines), std::pair(8, 8));
}

TEST_F(PickupTest, AGroupsCoinsFlyInAlongTheGroupsOwnAxes) {
  const Ref<SceneObject> holder = Marker("coins", {100, 0, 0});
  // Turning the holder makes its axes differ from the world's, so an offset applied along the
  // wrong ones would miss the expected place.
  holder->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  PickupSpawnGroup& group = *holder->Add<PickupSpawnGroup>();
  group.position = {{0, 0, 40}};
  group.spawnGroupEffectType = SpawnGroupEffectType::抛物线;
  group.height = 20;
  group.time = 1;
  group.shift = 6;
  group.forward = 8;
  group.ShowPickup();
  StepSeconds(0.5f);
  const Ref<PickupSpawn> coin = holder->FindInChildren<PickupSpawn>();
  ASSERT_TRUE(coin);
  // Half way through, the sideways shift has 3 of its 6 left and the forward offset 4 of its 8,
  // which is added to the authored 40. The height follows a parabola: 20 * (1 - 0.5 * 0.5) = 15.
  EXPECT_THAT(coin->Object().Position(), IsNear(holder->PointToWorld({3, 15, 44}), 0.5f));
  StepSeconds(0.6f);
  EXPECT_THAT(coin->Object().Position(), IsNear(holder->PointToWorld({0, 0, 40}), 0.01f));
}

TEST_F(PickupTest, AJumpCollectsAWholeArc) {
  LayScheme("300: hurdle, coins: [{arc: [0, 300]}]");
  // The swipe comes 85 before the hurdle, so that the jump carries him over it and through the
  // coins. Unchanged lives show that he cleared it.
  RunTo(215);
  Swipe(Gesture::up);
  RunTo(450);
  EXPECT_EQ(player->coin, 7);
  EXPECT_EQ(player->life, kLives);
}

TEST_F(PickupTest, EntryEffectsEndOnTheAuthoredPlace) {
  using enum SpawnGroupEffectType;
  const struct {
    SpawnGroupEffectType effect;
    float seconds;
    // The offset from the authored place after half a second. The even fall has 10 of its 20 left,
    // while the parabola still has 15. With a time of 0 there is no flight, and the coin is in
    // place from the start.
    Vector3 halfWay;
  } kCases[] = {{抛物线, 1, {3, 15, 4}}, {匀速下落, 1, {0, 10, 0}}, {抛物线, 0, {}}, {匀速下落, 0, {}}};
  for (const auto& [effect, seconds, halfWay] : kCases) {
    const Ref<SceneObject> coin = pool->GetSpawnObject(SpawnType::收集物, 1);
    const Vector3 place{100, 0, 0};
    coin->SetPosition(place);
    coin->SetActive(true);
    coin->Find<PickupSpawn>()->SetParabolaAttribute(effect, 0, 20, seconds, 6, 8);
    StepSeconds(0.5f);
    EXPECT_THAT(coin->Position(), IsNear(place + halfWay, 0.5f));
    // Together with the half second before, this is 1.1 s and so past the end of the longest
    // effect.
    StepSeconds(0.6f);
    EXPECT_THAT(coin->Position(), IsNear(place, 0.01f));
  }
}

TEST_F(PickupTest, ASequencedGroupShowsACoinEveryInterval) {
  const Ref<SceneObject> holder = Marker("coins", {100, 0, 0});
  PickupSpawnGroup& group = *holder->Add<PickupSpawnGroup>();
  group.position = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}};
  group.spawnGroupShowType = SpawnGroupShowType::顺序出现;
  group.interval = 0.2f;
  group.ShowPickup();
  const auto shown = [&] { return holder->FindAllInChildren<PickupSpawn>().size(); };
  // The first coin appears at once, without waiting for an interval. The others follow at 0.2,
  // 0.4, 0.6 and 0.8 s, so there are four after 0.75 s and five after 0.85 s.
  ASSERT_EQ(shown(), 1);
  StepSeconds(0.75f);
  EXPECT_EQ(shown(), 4);
  StepSeconds(0.1f);
  EXPECT_EQ(shown(), 5);
}

TEST_F(PickupTest, AGroupWithItsOwnDistanceShowsOnceTheRunnerIsJustWithinIt) {
  // The runner must stand still, because the test places him by hand to a tenth of a unit.
  player->curSpeed = 0;
  const Ref<SceneObject> scheme = Marker("scheme", {0, 0, Where().z});
  ObstacleGroup& obstacles = *scheme->Add<ObstacleGroup>();
  const Ref<PickupSpawnGroup> group = Marker("coins", {0, 0, 800}, scheme)->Add<PickupSpawnGroup>();
  group->position = {{0, 5, 0}, {0, 5, 10}};
  group->spawnGroupTriggerType = SpawnGroupTriggerType::自定义距离激活;
  group->distance = 60;
  // The group is made in code, so it has to be added to the scheme's list by hand before
  // ShowObstacles.
  obstacles.pickupGroups.push_back(group);
  obstacles.ShowObstacles();
  const Vector3 first = group->StartPickupPosition();
  // The farther place comes first: once the group has spawned, a later check could no longer show
  // that it had been waiting.
  for (const float away : {60.1f, 59.9f}) {
    const Vector3 runner = Where();
    const float rise = first.y - runner.y;
    // The distance is a straight line that includes the difference in height. With x equal, the
    // way along z is what remains of it after taking out the rise, by Pythagoras.
    player->tr->SetPosition({first.x, runner.y, first.z - std::sqrt(away * away - rise * rise)});
    StepFrames(1);
    EXPECT_EQ(group->isSpawned, away < 60) << away;
  }
}

TEST_F(PickupTest, TheMagnetPullsOnlyCoinsWithinAHundredUnits) {
  PropMenus::Props().isMagent = true;
  // The limit itself is outside: at exactly 100 the coin stays where it is.
  for (const auto& [away, pulled] : {std::pair{99.9f, true}, {100.f, false}}) {
    const Ref<SceneObject> coin = pool->GetSpawnObject(SpawnType::收集物, 1);
    const Vector3 place = player->tr->Position() + Vector3{away, 0, 0};
    coin->SetPosition(place);
    coin->SetActive(true);
    coin->Find<PickupSpawn>()->Init(true);
    StepFrame();
    // One frame is enough to tell, since a pulled coin leaves its place at once.
    EXPECT_EQ(coin->Position() != place, pulled) << away;
    SpawnManager::PutbackSpawnObject(*coin);
  }
}

TEST_F(PickupTest, AGroupHiddenWhileItLaysStopsAndReturnsItsCoins) {
  LayScheme("coins: [{line: [1, 500, 30]}]");
  // A group lays its coins over several frames. If all 30 were there already, hiding it would not
  // interrupt anything and the test would prove nothing.
  ASSERT_LT(Shown<PickupSpawn>().size(), 5);
  Shown<PickupSpawnGroup>().at(0)->HideAll();
  // Sets the trigger again after hiding, to see that the interrupted laying does not go on. Every
  // coin of the pool must be parked in the end.
  Shown<PickupSpawnGroup>().at(0)->isTriggerCreate = true;
  StepFrames(5);
  EXPECT_EQ(pool->ParkedCount("group_coin"), pool->CoinNum);
}

TEST_F(PickupTest, PathCoinsGoBackWithTheirPieceAndASingleOneLiesAtTheStart) {
  LayPaths("coins: [{line: [1, 500, 1]}, {line: [0, 100, 3]}]");
  EXPECT_THAT(PlaceOf(PathCoins().at(0)->Object()), IsNear(Vector3{15, 5, 500}, 0.01f));
  // He runs along the middle line first, so coins that were collected and the one he has not
  // reached are counted together: 1 + 3 = 4.
  RunTo(200);
  piece->SetActive(false);
  EXPECT_EQ(AssetManager::self->ParkedCoinCount(), 4);
}

TEST_F(PickupTest, ACoinHidesOnlyWhileTheCameraRunsIntoItAndCanStillBeCollected) {
  // Lays one coin of each route, in different lanes and 40 up, so the same camera cases can be
  // tried on both.
  LayPaths("schemes: [{coins: [{line: [1, 400, 1], y: 40}]}], coins: [{line: [-1, 400, 1], y: 40}]");
  RunTo(100);
  // The runner's camera follows him; this test moves a camera of its own.
  if (const Ref<engine::Camera> chasing = engine::Camera::Main()) chasing->Object().tag.clear();
  // The test's camera takes the MainCamera tag that was cleared from the runner's, so that the
  // coins look to this one.
  const Ref<SceneObject> lens = engine::Spawn("{tag: MainCamera, Camera: {}}");
  const Ref<PickupSpawn> grouped = engine::FindInScene<PickupSpawn>();
  ASSERT_TRUE(grouped);
  const Ref<SceneObject> models[] = {PathCoins().at(0)->goldTr, grouped->Object().FindChild("Model")};
  const struct {
    Vector3 camera;
    bool shown;
  } kCases[] = {{{0, 0, -30}, false}, {{10, 8, -25}, false}, {{0, 0, -60}, true}, {{0, 20, -5}, true}};
  // The camera is placed relative to the model. It hides the model from 30 behind or a little to
  // the side, but not from 60 behind or from 20 above.
  for (const Ref<SceneObject>& model : models) {
    for (const auto& [camera, shown] : kCases) {
      lens->SetPosition(model->Position() + camera);
      StepFrame();
      EXPECT_EQ(model->Find<engine::MeshRenderer>()->IsEnabled(), shown)
          << model->Parent()->name << " " << camera.x << " " << camera.y << " " << camera.z;
    }
  }

  const Ref<engine::MeshRenderer> hidden = models[1]->Find<engine::MeshRenderer>();
  // A coin may only show again what it has hidden itself. The camera comes close and leaves again,
  // and a renderer that was off beforehand has to stay off.
  hidden->SetEnabled(false);
  lens->SetPosition(models[1]->Position() + kCases[0].camera);
  StepFrame();
  lens->SetPosition(models[1]->Position() + kCases[2].camera);
  StepFrame();
  EXPECT_FALSE(hidden->IsEnabled()) << "hidden by someone else, and left so";

  LayPaths("coins: [{line: [0, 300, 1]}]");
  const std::vector<Ref<Coins>> coins = PathCoins();
  // The search covers the whole scene and the earlier coin may still be in it, so the new one is
  // picked by its place in the middle lane.
  const auto inMiddle = std::ranges::find_if(
      coins, [](const Ref<Coins>& one) { return std::abs(one->Object().Position().x) < 1; });
  ASSERT_NE(inMiddle, coins.end());
  const Ref<SceneObject> model = (*inMiddle)->goldTr;
  lens->SetPosition(model->Position() + Vector3{0, 0, -20});
  StepFrame();
  // The coin must really be hidden at this point, or collecting it below would not test a hidden
  // one.
  ASSERT_FALSE(model->Find<engine::MeshRenderer>()->IsEnabled());
  const int before = player->coin;
  RunTo(400);
  EXPECT_EQ(player->coin, before + 1);
}

TEST_F(PickupTest, ACoinBoxLaysNoMoreThanItsGrid) {
  LayPaths(R"(coins: [{line: [0, 900, 5]}], children: [{extends: pickups/coin_box, position: [0, 0, 100],
              CoinBox: {coinRow: 3, coinColumn: 2}}])");
  RunTo(1100);
  // The run goes beyond 900, where the piece's own five coins were laid, yet pays only for the
  // box's.
  EXPECT_EQ(player->coin, 3) << "the middle of three rows, and none of the piece's own";
  // Three taken and three left make up the grid of 3 by 2. When the piece goes, its own five are
  // parked as well as these six.
  EXPECT_EQ(PathCoins().size(), 3);
  piece->SetActive(false);
  EXPECT_EQ(AssetManager::self->ParkedCoinCount(), 5 + 6);
}

TEST_F(PickupTest, ACoinBoxRowOfOneCoinHasItAtTheRowsStart) {
  LayPaths(R"(coins: [{line: [0, 900, 1]}], children: [{name: Box, position: [0, 0, 100],
              BoxCollider: {isTrigger: true, size: [12, 10, 8]}, CoinBox: {coin: Rows, coinRow: 1},
              children: [{name: Rows, children: [{name: Row, position: [0, 5, 40],
                SplineFollower: {Duration: 1.5, points: [[-15, 0, 0], [15, 0, 0]], orientation: Node}}]}]}])");
  RunTo(110);
  StepFrame();
  // A count of one also shows that the piece's own coin at 900 is gone.
  ASSERT_EQ(PathCoins().size(), 1);
  // The row lies at 100 + 40 = 140 and its curve runs from x -15 to 15. The single coin goes to
  // the start, not to the middle.
  EXPECT_THAT(PlaceOf(PathCoins()[0]->Object()), IsNear(Vector3{-15, 5, 140}, 0.01f));
}

TEST_F(PickupTest, ACoinBoxShowsItsLastOfThirtyRowsAfterTwentyNineShortWaits) {
  std::string rows;
  for (int row = 0; row < 30; ++row) {
    // The finished rows are passed to the next format call as an argument, so the braces in them
    // are not read as format fields again.
    rows += fmt::format(
        "{{name: Row{}, position: [0, 5, {}], SplineFollower: {{Duration: 3, points: [[-15, 0, 0], "
        "[15, 0, 0]], orientation: Node}}}},",
        row, 1500 + 2 * row);
  }
  LayPaths(fmt::format(R"(coins: [{{line: [0, 900, 1]}}], children: [{{name: Box, position: [0, 0, 400],
              BoxCollider: {{isTrigger: true, size: [40, 10, 8]}}, CoinBox: {{coin: Rows, coinRow: 30}},
              children: [{{name: Rows, children: [{}]}}]}}])",
                       rows));
  StepFrames(35);
  const auto shown = [this] {
    // The rows lie from 400 + 1500 = 1900 on, so the limit of 1890 leaves out the piece's own coin
    // at 900.
    return std::ranges::count_if(PathCoins(),
                                 [this](const Ref<Coins>& one) { return PlaceOf(one->Object()).z > 1890; });
  };
  // The box has not been reached yet, so none of its rows may show.
  ASSERT_EQ(shown(), 0);
  ASSERT_TRUE(StepUntil([&] { return shown() == 3; }));
  // With the first row there, the runner is stopped so that he does not collect coins while they
  // are counted.
  player->curSpeed = 0;
  StepSeconds(2.0f);
  // Each row has three coins. The last row comes between 2.0 and 2.06 s after the first, so one
  // wait is about 0.07 s: 28 of them end at 1.96 s and 29 at 2.03 s.
  EXPECT_EQ(shown(), 29 * 3);
  StepSeconds(0.06f);
  EXPECT_EQ(shown(), 30 * 3);
}

TEST_F(PickupTest, TheDropBoxTakesAMiddleSlotAndASnowmanHoldsBackEarlierPaths) {
  props->dropBox = true;
  LayPaths("coins: [{line: [0, 100, 9]}]");
  // Slots are 20 apart, so the fifth of nine is at 100 + 4 * 20 = 180. The box takes the place of
  // a coin, which leaves 8 coins to collect.
  EXPECT_THAT(PlaceOf(engine::FindObject("drop_box(Clone)")), IsNear(Vector3{0, 5, 180}, 0.01f));
  RunTo(300);
  EXPECT_EQ(std::pair(player->coin, props->boxes), std::pair(8, 1));

  props->dropBox = false;
  props->snowMan = true;
  LayPaths("coins: [{line: [1, 500, 3]}, {line: [1, 600, 3]}, {line: [1, 700, 3]}]");
  // The paths start 100 apart and the snowman is less than 50 from the start of its own, so
  // rounding gives the index of its path, 0 to 2.
  const int path = engine::RoundToInt((PlaceOf(engine::FindObject("snowman(Clone)")).z - 500) / 100);
  // The snowman's path keeps 2 of its 3 coins, earlier paths have none and later ones have all 3.
  // On the first path this makes 2 + 3 * 2 = 8, on the last just 2.
  EXPECT_EQ(PathCoins().size(), 2 + 3 * (2 - path));
}

TEST_F(PickupTest, AnOlderPieceCountsTheSlotsOfAllItsPathsAndReadsItsOlderFields) {
  const Ref<ObjectUtil> layer =
      Lay("coins: [{line: [0, 100, 9]}, {line: [1, 200, 3]}], "
          "ObjectUtil: {shiftCoin: true, shiftWidth: 20, coinRow: 4, coinColumn: 2, activeTrapTags: [Trap]}")
          ->Find<ObjectUtil>();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->coinCount, 12);
  EXPECT_EQ(std::tuple(layer->shiftCoin, layer->shiftWidth, layer->coinRow, layer->coinColumn),
            std::tuple(true, 20, 4, 2));
  EXPECT_THAT(layer->activeTrapTags, testing::ElementsAre("Trap"));
}

TEST_F(PickupTest, FruitLiesAsFarApartAsTheEventSays) {
  struct Event : engine::Entity, CoinSpacing {
    bool OffersJewel() override { return false; }
  } event;
  // Equal limits take chance out of the spacing. The other fruits get 99, more than the ten slots
  // of the path, so they do not turn up.
  event.minPineapple = event.maxPineapple = 4;
  event.minBanana = event.maxBanana = event.minLollipop = event.maxLollipop = 99;
  CoinSpacing::current = &event;
  LayPaths("coins: [{line: [1, 500, 10]}]");
  std::vector<float> places;
  for (const auto& fruit : Shown<ScoreProp>()) places.push_back(std::round(PlaceOf(fruit->Object()).z));
  // Slots run from 500 in steps of 20, so every fourth one after the first is at 580 and 660.
  // Fruit replaces coins, which leaves 8 of the 10.
  EXPECT_THAT(places, testing::ElementsAre(580, 660));
  EXPECT_EQ(PathCoins().size(), 8);
}

TEST_F(PickupTest, EachPowerUpStartsWhatItPromises) {
  LayScheme("100: magnet, 150: double_coin, 200: helmet");
  RunTo(220);
  EXPECT_TRUE(PropMenus::Props().isMagent && PropMenus::Props().isDoubleCoin && props->helmet);

  const std::pair<std::string_view, GameMode> kModes[] = {{"sprint", GameMode::Acc},
                                                          {"mushroom", GameMode::HighJump},
                                                          {"wings", GameMode::Fly},
                                                          {"ride_tiger", GameMode::DriveTiger}};
  for (const auto& [name, mode] : kModes) {
    // The mode from the round before has to end first. Otherwise the next pickup would be tried
    // outside a normal run.
    ASSERT_TRUE(StepUntil([] { return Master::gameMode == GameMode::NormalRun; })) << name;
    LayScheme(fmt::format("200: {}", name));
    RunTo(210);
    EXPECT_EQ(Master::gameMode, mode) << name;
  }
}

TEST_F(PickupTest, ARideThatLostItsDrawNeverActs) {
  // A rate of 0 makes the draw certain to be lost. The trigger is then called directly, so the
  // mode is tested even though nothing is there to run into.
  const Ref<SceneObject> tiger = engine::Spawn(
      "{TigerDriveItem: {rate: 0}, BoxCollider: {isTrigger: true}, MeshRenderer: {mesh: cube}}");
  EXPECT_FALSE(tiger->Find<engine::MeshRenderer>()->IsEnabled());
  tiger->Find<TigerDriveItem>().As<engine::Component>()->WhenTriggered(*player->controller);
  EXPECT_EQ(Master::gameMode, GameMode::NormalRun);
}

TEST_F(PickupTest, ADoubleCoinLeftToChanceStaysAwayWhileDoubleCoinTimeIsLeftOrWithoutMenus) {
  // Spawns one item, notes whether it switched itself off, and removes it before the next draw.
  const auto shown = [](bool isRandom) {
    const Ref<SceneObject> item = engine::Spawn(
        fmt::format("{{DoubleCoinItem: {{isRandom: {}}}, BoxCollider: {{isTrigger: true}}}}", isRandom));
    const bool active = item->IsActiveSelf();
    item->DestroyNow();
    return active;
  };
  // One draw might keep the item away by luck, so twenty are made. An item that is not left to
  // chance shows in both situations.
  for (int draw = 0; draw < 20; ++draw) EXPECT_FALSE(shown(true)) << "the menus report time left";
  EXPECT_TRUE(shown(false));
  DropMenus();
  for (int draw = 0; draw < 20; ++draw) EXPECT_FALSE(shown(true)) << "no menus";
  EXPECT_TRUE(shown(false));
}

TEST_F(PickupTest, AMagnetThatLostItsDrawStaysButCannotBeTaken) {
  int lost = 0;
  for (int draw = 0; draw < 40; ++draw) {
    const Ref<SceneObject> item =
        engine::Spawn("{MagnetItem: {}, SphereCollider: {isTrigger: true}, children: [{name: Model}]}");
    const bool shown = item->FindChild("Model")->IsActiveSelf();
    EXPECT_TRUE(item->IsActiveSelf());
    // The item itself stays active after a lost draw; its model and its collider are switched off
    // together.
    EXPECT_EQ(item->Find<engine::Collider>()->IsEnabled(), shown);
    lost += !shown;
    item->DestroyNow();
  }
  // Of 40 draws about 32 should lose, so a bound of 20 leaves ample room for chance.
  EXPECT_GT(lost, 20) << "four in five lose";
}

TEST_F(PickupTest, AnActivityTreasureOpensOnlyForTheRunnerByName) {
  // The flag is set before spawning because the treasure decides then whether to show.
  player->isShowBox = false;
  const Ref<SceneObject> hidden = engine::Spawn("{ActivityTrigger: {}, BoxCollider: {isTrigger: true}}");
  EXPECT_FALSE(hidden->IsActiveSelf()) << "nothing shows the box";

  player->isShowBox = true;
  const Ref<SceneObject> treasure = engine::Spawn("{ActivityTrigger: {}, BoxCollider: {isTrigger: true}}");
  ASSERT_TRUE(treasure->IsActiveSelf());
  const Ref<SceneObject> namesake = engine::Spawn("{name: Runner, tag: Player, BoxCollider: {}}");
  // The trigger is called by hand with a collider whose object has the right tag but another name,
  // and neither the treasure nor the runner's flag may change.
  treasure->Find<ActivityTrigger>().As<engine::Component>()->WhenTriggered(
      *namesake->Find<engine::Collider>());
  EXPECT_TRUE(treasure->IsActiveSelf() && player->canGetActTreature) << "tagged, but not named Player";
  treasure->Find<ActivityTrigger>().As<engine::Component>()->WhenTriggered(*player->controller);
  EXPECT_FALSE(treasure->IsActiveSelf() || player->canGetActTreature);
}

TEST_F(PickupTest, TreatsPayTheirScoreButARedEnvelopeStays) {
  // Standing still keeps the score from growing with the run, so the difference is the treat's own
  // pay to within 1.
  player->curSpeed = 0;
  for (const auto& [name, score] : {std::pair{"pineapple", 500},
                                    {"banana", 1000},
                                    {"lollipop", 2000},
                                    {"strawberry", 500},
                                    {"red_envelope", 0}}) {
    props->lives = 0;
    StepFrame();
    const float before = player->score;
    const Ref<SceneObject> treat =
        engine::Instantiate(engine::LoadTemplate(fmt::format("pickups/{}", name)), Where(), {});
    StepFrames(2);
    EXPECT_NEAR(player->score - before, score, 1) << name;
    // A reference turns empty once its object is destroyed. So a treat that pays has to be gone,
    // and the envelope, which pays nothing, still there.
    EXPECT_EQ(bool(treat), score == 0) << name;
  }
}

TEST_F(PickupTest, ATakenNewFruitIsSeenToFlyAlongItsPointsAndThenGoes) {
  player->curSpeed = 0;
  props->lives = 0;
  StepFrame();
  const float before = player->score;
  const Ref<SceneObject> fruit = engine::Instantiate(engine::LoadTemplate("pickups/strawberry"), Where(), {});
  const Ref<SceneObject> look = fruit->FindChild("Look");
  // The points are children of the fruit and go with it, so their places are copied before the
  // first step.
  const Vector3 from = look->Position(), rise = fruit->FindChild("Rise")->Position(),
                away = fruit->FindChild("Away")->Position();
  StepFrames(2);
  EXPECT_FALSE(fruit) << "the fruit itself goes at once";
  EXPECT_NEAR(player->score - before, 500, 1);
  StepSeconds(0.5f);
  // The look outlives the fruit it belonged to. Half way it has risen by more than 20 and come
  // nearer to the first point.
  ASSERT_TRUE(look && look->IsActiveInTree()) << "its look stays in sight while it flies";
  EXPECT_GT(look->Position().y, from.y + 20);
  EXPECT_LT(Distance(look->Position(), rise), Distance(from, rise));
  // The flight lasts about a second: after 0.95 s the look is almost at the last point, and after
  // 1.05 s it is gone.
  StepSeconds(0.45f);
  ASSERT_TRUE(look);
  EXPECT_THAT(look->Position(), IsNear(away, 2));
  StepSeconds(0.1f);
  EXPECT_FALSE(look) << "and goes when its flight ends";
  EXPECT_NEAR(player->score - before, 500, 1) << "paid once";
}

TEST_F(PickupTest, AGeneratedJumpPeaksInItsMiddle) {
  Lay("CreateCoins: {}, children: [{name: Start, position: [0, 0, 500]}, {name: End, position: [0, 0, "
      "600]}]");
  piece->Find<CreateCoins>()->CreateJumpCoin(10);
  for (const auto& [name, place] :
       {std::pair{"2", Vector3{0, 2, 510}}, {"6", {0, 7, 550}}, {"9", {0, 2, 580}}}) {
    EXPECT_THAT(PlaceOf(piece->FindChild(name)), IsNear(place, 0.01f));
  }
}

TEST_F(PickupTest, AuthoringLaysCoinsEvenlyAlongACurve) {
  const Ref<SceneObject> coins = Marker("scheme", {100, 0, 0})->Add<ObstacleGroup>()->CreateCoinSpline();
  SpawnCreater& creater = *coins->Find<SpawnCreater>();
  creater.splinePointsPos = {{0, 0, 0}, {10, 0, 50}, {0, 0, 100}};
  creater.FixGoldNum();
  PickupSpawnGroup& group = *coins->Find<PickupSpawnGroup>();
  // FixGoldNum settles how many coins there are and SerializeEditor then writes their places into
  // the group, so the calls go in this order.
  group.SerializeEditor();
  ASSERT_EQ(group.position.size(), 5);
  // The third of five coins falls on the middle point of the curve. Places are relative to the
  // group, so the scheme's 100 in x does not appear.
  EXPECT_THAT(group.position[2], IsNear(Vector3{10, 0, 50}, 0.01f));
  EXPECT_EQ(group.splinePointsPos.size(), 3);
  creater.FixGoldNum();
  group.SerializeEditor();
  EXPECT_EQ(group.position.size(), 2) << "half of five, again";
}

}  // namespace
}  // namespace tamber
