/*
 * Follows a finished run into its result: what is paid into the item counts, which codes and icons
 * are shown, and where the player goes next. Most tests set the run's figures and then reach
 * ResultUI either through a death and a declined revive or by showing it directly. The bonus cards
 * are tested apart from a run, once with and once without VIP.
 */
#include "events/drops/item_drop_mgr.h"
#include "events/winterparty/winter_party_manager.h"
#include "foundation/game_data_manager.h"
#include "gameflow/cards/card_ui.h"
#include "gameflow/common_define.h"
#include "gameflow/flow_test.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "gameflow/result/result_ui.h"
#include "gameflow/revive/resurrection_ui.h"
#include "online/ranks/challenge_manager.h"
#include "progression/rewards/achievement_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/roles/exp_manager.h"
#include "support/input_steps.h"

namespace tamber {

using namespace engine;

namespace {

using Result = FlowTest;

TEST_F(Result, ARunIsSettledOnceWithItsBonuses) {
  BootIntoRun();
  Own(ItemID::VIP, 1);
  run->coins = 1000;
  run->score = 20000.9f;
  run->distance = 1300.5f;
  // The VIP's 15 percent, and whatever the tables give the first role.
  const AdditionManager& bonuses = *AdditionManager::instance;
  const float coinBonus =
      0.15f + bonuses.GetCoinAndPropByRoleLevel() + bonuses.GetRoleADD(100, AdditionType::金币);
  const float scoreBonus = 0.15f + bonuses.GetRoleADD(100, AdditionType::积分);
  Die();
  ResurrectionUI::instance->OnClose();
  // A second close must not settle again; the coin total and the count of one game played would
  // both give it away.
  ResurrectionUI::instance->OnClose();

  const ResultUI& result = *ResultUI::instance;
  // The first 1000 is the opening balance, the rest is the run's 1000 with its bonus. Coins from
  // opened boxes are random, so they are taken out first. The tolerance of 1 covers rounding.
  EXPECT_NEAR(Count(ItemID::Coin) - result.boxOpenCoinNum, 1000 + 1000 * (1 + coinBonus), 1);
  EXPECT_NEAR(std::stoi(result.textCoinAdd->text), 1000 * coinBonus, 1);
  EXPECT_NEAR(GameDataManager::getVali(G_DataType::Score_Game), 20000 * (1 + scoreBonus), 1);
  EXPECT_EQ(GameDataManager::getVali(G_DataType::Game_Level), 200);
  // The first two levels take 500 and 760.
  EXPECT_EQ(result.textLevel->text, "2");
  // The 1300 whole metres work out as experience: 1300 - 500 - 760 leaves 40 towards the next
  // level.
  EXPECT_EQ(ExpManager::instance->curExp(), 40);
  EXPECT_EQ(AchievementManager::instance->Data().totalPlayGameCount, 1);

  StepFrames(10);
  // Ten frames in, the figure is still climbing. It ends on the run's own 1000, without the bonus,
  // which has a label of its own.
  EXPECT_EQ(result.m_CoinAnim->textNum->text, "80");
  StepSeconds(4);
  EXPECT_EQ(result.m_CoinAnim->textNum->text, "1000");
  EXPECT_EQ(result.m_ScoreAnim->textNum->text, "20000");
  EXPECT_EQ(result.m_DistanceAnim->textNum->text, "1300");
}

TEST_F(Result, CodesAndIconsChangeAtTheirBounds) {
  // The upper bounds belong to the lower code: 10000 is still 200, and the least bit more is 201.
  // NAN compares false with everything and must still end at 200. The flag only turns the sign.
  const std::pair<float, int> codes[] = {{10000, 200},  {10000.01f, 201}, {50000, 201},
                                         {100000, 202}, {100001, 203},    {NAN, 200}};
  for (const auto& [distance, code] : codes) {
    EXPECT_EQ(ResultUI::LevelCode(distance, false), code);
    EXPECT_EQ(ResultUI::LevelCode(distance, true), -code);
  }
  // The first number in the name is the item id plus one. For item 8 the suffix follows the
  // amount, with 300 and 500 exactly sharing one picture; for item 12 it is the second argument.
  const std::pair<IOpenBox::Drop, const char*> icons[] = {
      {{8, 299}, "reward_9_1"}, {{8, 300}, "reward_9_3"},   {{8, 499}, "reward_9_2"},
      {{8, 500}, "reward_9_3"}, {{12, 1}, "reward_13_101"}, {{4, 1}, "reward_5"}};
  for (const auto& [drop, icon] : icons) EXPECT_EQ(ResultUI::DropIcon(drop, 101), icon);
}

TEST_F(Result, PickedUpBoxesAreOpenedAndAtMostSixDropsShow) {
  BootIntoRun();
  for (int box = 0; box < 7; ++box) GameInf()->PlayBoxAni();
  EXPECT_EQ(ItemDropMgr::ownBox, 7);
  ResultUI::Show();
  ResultUI& result = *ResultUI::instance;
  const int shown = result.transItemBottomFather->ChildCount();
  EXPECT_GT(shown, 0);
  EXPECT_EQ(Count(ItemID::Coin), 1000 + result.boxOpenCoinNum);
  // The limit holds for each call and not for the panel: eight drops add six children to those
  // already there.
  result.ShowAnim(std::vector(8, IOpenBox::Drop{4, 1, 1}), {});
  EXPECT_EQ(result.transItemBottomFather->ChildCount(), shown + 6);
}

TEST_F(Result, PartyGoodsAreBankedOnlyDuringTheParty) {
  BootIntoRun();
  // The run without a party comes first, so the later 3, and not 6, shows that goods picked up
  // outside the party are dropped and not kept for it.
  for (const bool party : {false, true}) {
    Hub().isOpenWinterParty = party;
    for (int pickup = 0; pickup < 3; ++pickup) GameInf()->PlayerGetFertilize();
    ResultUI::Show();
    EXPECT_EQ(Count(ItemIDCustom::Fertilize), party ? 3 : 0);
    EXPECT_EQ(CommonDefine::MaxPlantingTreeItemOneDay(), party ? 3 : 0);
    EXPECT_EQ(AlertPicManager::instance->m_ItemList.size(), party ? 1u : 0u);
  }
}

TEST_F(Result, TheBackKeyLeadsToTheRolePanelAfterAnOrdinaryRunAndToTheMenuAfterAVersusMatch) {
  BootIntoRun();
  ResultUI::Show();
  PressKey(Key::Escape);
  EXPECT_FALSE(IsShown(UIPanelNames::RESULTUI));
  EXPECT_TRUE(IsShown(UIPanelNames::ROLEUI));
  EXPECT_FALSE(IsShown(UIPanelNames::MAINUI));

  ChallengeManager& challenges = *ChallengeManager::instance;
  challenges.m_ChallengeType = ChallengeType::对战赢金币;
  // The entry of a versus match. It sends the back key to the main menu instead of the role panel,
  // and the result clears it.
  challenges.WinCoinSignType.Set(1);
  BeginRun();
  ResultUI::Show();
  PressKey(Key::Escape);
  EXPECT_FALSE(IsShown(UIPanelNames::RESULTUI));
  EXPECT_TRUE(IsShown(UIPanelNames::MAINUI));
  EXPECT_EQ(challenges.WinCoinSignType(), 0) << "the entry is used up";
}

class Cards : public FlowTest, public testing::WithParamInterface<bool> {};

TEST_P(Cards, OnePickIsFreeAndTheRestIsBoughtOnce) {
  const bool vip = GetParam();
  Boot();
  if (vip) Own(ItemID::VIP, 1);
  // Every card holds a peach, so the peaches count the cards won.
  for (int id = 1; id <= 8; ++id) CardManager::items.push_back({id, ItemIDCustom::Peach, 1, 12.5f});
  bool closed = false;
  CardUI::Show([&](bool result) { closed = result; });
  CardUI& table = *CardUI::instance;
  // Closing is refused until a card has been picked, so the callback has not run yet.
  table.OnClose();
  EXPECT_FALSE(closed);

  table.m_CardsList[0]->OnClickCard();
  // The second pick counts for a VIP only.
  table.m_CardsList[1]->OnClickCard();
  StepSeconds(2);
  EXPECT_EQ(Count(ItemIDCustom::Peach), vip ? 2 : 1);
  // After the picks the other cards turn over too, except the VIP cards of a player who is not
  // one.
  for (const auto& card : table.m_CardsList) EXPECT_EQ(card->Is_ShowContent, vip || !card->isVipItem);
  ASSERT_TRUE(table.objCollectAllBtn->IsActiveSelf());

  SetCount(ItemID::Diamond, 120);
  table.CollectionAll();
  EXPECT_EQ(Count(ItemID::Diamond), 120 - table.m_CollectionAllCost);
  // A VIP ends with six peaches, the whole table. Others end with four, because the two VIP cards
  // stay out of the purchase.
  EXPECT_EQ(Count(ItemIDCustom::Peach), vip ? 6 : 4);
  EXPECT_FALSE(table.objCollectAllBtn->IsActiveSelf());
  table.OnClose();
  EXPECT_TRUE(closed);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutVip, Cards, testing::Bool());

// The two fields are pointed at nodes by name in the template text. They have to resolve to labels
// and not stay null, whichever nodes are named.
TEST_F(Result, AnOlderResultPanelNamesItsShareCardTexts) {
  Boot();
  const ResultUI& panel =
      *engine::Spawn(
           "{extends: UI/currentUI/ResultUI, ResultUI: {textShareScore: Rank, textShareDistance: Restart}}")
           ->Find<ResultUI>();
  EXPECT_TRUE(panel.textShareScore && panel.textShareDistance);
}

}  // namespace

}  // namespace tamber
