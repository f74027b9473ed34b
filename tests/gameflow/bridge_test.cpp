/*
 * Boots into a run and calls the game through GameInf(), checking its answers and effects against
 * the managers and scene objects behind it. The tests set the role, the item counts or the number
 * of road pieces directly, so each case is reached without playing up to it.
 */
#include "engine/scene/scene.h"
#include "gameflow/flow_test.h"
#include "progression/inventory/item_id.h"
#include "progression/roles/role_manager.h"

namespace tamber {

using namespace engine;

namespace {

using Bridge = FlowTest;

TEST_F(Bridge, AnswersForTheRoleAndForNoPetOrProp) {
  BootIntoRun();
  TamberGameInf& game = *GameInf();
  bool loaded = false;
  EXPECT_FALSE(game.InitFairy([&](const std::string&, Ref<SceneObject>) { loaded = true; }));
  EXPECT_FALSE(loaded || game.IsSurrection());

  // With nothing at work, double coins have no time left, though their base time is 10 s.
  PropManager::instance->InitData();
  EXPECT_EQ(game.GetPropTime(PropType::DoubleCoin), 0);
  game.StartDoubleCoin();
  EXPECT_GT(game.GetPropTime(PropType::DoubleCoin), 0);

  EXPECT_EQ(game.GetRoleId(), 0);
  EXPECT_FALSE(game.IsMonkeyKing());
  Own(ItemID::Role4, 2);
  RoleManager::instance->SetCurRoleId(ItemID::Role4);
  // Role ids count from 0, so Role4 answers 3, and the 0 above is the first role.
  EXPECT_EQ(game.GetRoleId(), 3);
  EXPECT_TRUE(game.IsMonkeyKing());
  EXPECT_EQ(game.GetCurLife(), 2);
}

TEST_F(Bridge, ANewFruitsLookFliesAlongItsAuthoredPointsInASecond) {
  BootIntoRun();
  for (const char* fruit : {"pickups/pineapple_new", "pickups/strawberry", "pickups/orange"}) {
    const Ref<SceneObject> item = Instantiate(LoadTemplate(fruit), {500, 0, 0}, {});
    const Ref<SceneObject> look = item->FindChild("Look"), away = item->FindChild("Away");
    ASSERT_TRUE(look && away) << fruit;
    // Both points are noted before the tween starts, since it moves the look away from where it
    // stood.
    const Vector3 rise = item->FindChild("Rise")->Position(), from = look->Position();
    GameInf()->playPathTween(item);
    StepSeconds(0.5f);
    EXPECT_GT(look->Position().y, from.y + 20) << fruit;
    EXPECT_LT(Distance(look->Position(), rise), Distance(from, rise)) << fruit;
    // Makes 1.05 s in all, just past the one second of flight, so the look must have come to rest.
    StepSeconds(0.55f);
    EXPECT_THAT(look->Position(), IsNear(away->Position(), 0.01f)) << fruit;
    item->DestroyNow();
  }
}

TEST_F(Bridge, APuzzlePieceIsLaidOnlyAfterTheTenthRoadPiece) {
  BootIntoRun();
  const auto puzzles = [&](int pieces) {
    run->pieces = pieces;
    int laid = 0;
    for (int roll = 0; roll < 500; ++roll) laid += GameInf()->IsCreatePuzzle();
    return laid;
  };
  EXPECT_EQ(puzzles(10), 0);
  // Six rolls in a hundred.
  EXPECT_NEAR(puzzles(11), 30, 15);
}

TEST_F(Bridge, ARoadHelmetPutsOnAnOwnedShieldOrPausesForTheShop) {
  BootIntoRun();
  const PropUseState& props = PropManager::instance->m_PropUseState;
  SetCount(ItemID::Shield, 1);
  GameInf()->GetProp(PropType::Helmet);
  EXPECT_TRUE(props.isShield && Master::IsRunning());
  EXPECT_EQ(Count(ItemID::Shield), 0);

  // Clears the shield that is at work. The first helmet used up the only one owned, so the second
  // finds none and opens the shop.
  PropManager::instance->InitData();
  GameInf()->GetProp(PropType::Helmet);
  EXPECT_FALSE(props.isShield);
  EXPECT_EQ(Master::gameState, GameState::Pause);
  EXPECT_TRUE(IsShown(UIPanelNames::SHOPUI));
}

}  // namespace

}  // namespace tamber
