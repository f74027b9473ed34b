/*
 * Checks what opening boxes gives (coins, food, props, activity items and puzzle cards) and how
 * the jewel event draws, charges and follows its server. For the boxes, a fixture sets the static
 * counts of ItemDropMgr, seeds the generator and opens; a recording screen then holds the drops.
 * For the jewels, a host supplies the date and adds up the pearls spent. The seeded tests replay
 * the draws of an opening in their exact order, so a draw added, moved or given other bounds in
 * the game has to be matched here.
 */
#include <fmt/format.h>

#include <map>

#include "engine/io/web.h"
#include "events/daily/puzzle_ui.h"
#include "events/drops/item_drop_mgr.h"
#include "events/drops/item_tip_ui.h"
#include "events/drops/jewel_interface.h"
#include "events/drops/jewel_manager.h"
#include "events/events_test.h"
#include "gameflow/popups/records.h"
#include "progression/roles/role_manager.h"
#include "shop/pay_config.h"

namespace tamber {
namespace {

using namespace testing;

// Stands in for the box screen and records what an opening hands over. A drop is its kind, the
// amount gained and the new total. A request for the last card is just counted; the test gives the
// answer itself through ServerCallback. Both counters run on across openings until a test sets
// them to 0.
struct Screen : engine::Entity, IOpenBox {
  void SendCardToServer() override { ++questions; }
  void ShowAnim(const std::vector<Drop>& iconArr, const std::vector<std::string>& tipArr) override {
    ++showings;
    drops = iconArr;
    tips = tipArr;
  }
  int CountOf(int kind) const {
    return int(std::ranges::count(drops, kind, [](const Drop& drop) { return drop[0]; }));
  }

  int questions = 0, showings = 0;
  std::vector<Drop> drops;
  std::vector<std::string> tips;
};

class BoxDrops : public EventsTest {
 protected:
  // Four toys of four pieces each: card 5 is piece 1 of toy 1. Cards from the count upward are
  // written as not owned, which takes back what earlier openings gave.
  static void OwnCards(int count) {
    for (int card = 0; card < 16; ++card) ItemDropMgr::SetCard(card / 4, card % 4, card < count);
  }
  void OpenBoxes(int boxes) {
    // An opening that waits for the server shows nothing, so without this the drops of the opening
    // before would still be here. The box count is set after LevelInit, so the opening sees the
    // given number whatever LevelInit leaves in it.
    screen.drops.clear();
    ItemDropMgr::LevelInit();
    ItemDropMgr::ownBox = boxes;
    ItemDropMgr::OpenBox(screen);
  }
  /// Each roll of 0 to 99 after the coins falls between its two bounds.
  void OpenWithRolls(int boxes, std::pair<int, int> coins, const std::vector<std::pair<int, int>>& rolls) {
    // Repeats the draws of an opening on a trial stream: a pick among the activities if there are
    // some, then the coins, then the rolls. Leaving one out would shift those after it. The upper
    // bound of the coins is exclusive, while the bounds of the rolls include both ends. Draws
    // after the last listed roll stay free.
    SeedSuchThat([&](engine::RandomStream& stream) {
      if (!ItemDropMgr::ActivityIds().empty()) stream.Int(0, int(ItemDropMgr::ActivityIds().size()));
      stream.Int(coins.first, coins.second);
      return std::ranges::all_of(rolls, [&](std::pair<int, int> bounds) {
        const int roll = stream.Int(0, 100);
        return roll >= bounds.first && roll <= bounds.second;
      });
    });
    OpenBoxes(boxes);
  }

  Screen screen;
};

TEST_F(BoxDrops, ThePuzzleCountsThePiecesOfEachToy) {
  const auto labels = [] {
    std::vector<std::string> texts;
    for (const auto& label : PuzzleUI::instance->puzzleNumLabels) texts.push_back(label->text);
    return texts;
  };
  for (const auto& [owned, shown] : {std::pair{0, std::vector<std::string>{"0张", "0张", "0张", "0张"}},
                                     {5, {"4张", "1张", "0张", "0张"}},
                                     {16, {"4张", "4张", "4张", "4张"}}}) {
    OwnCards(owned);
    PuzzleUI::Show();
    EXPECT_EQ(labels(), shown) << owned;
  }
}

TEST_F(BoxDrops, TheFirstOpeningGivesCoinsAndAFreeCard) {
  SetCount(ItemID::Coin, 7);
  NextRollIs(64, 50, 100);
  OpenBoxes(1);
  ASSERT_EQ(screen.drops.size(), 2u);
  // The 7 coins owned and the 64 drawn make 71. The card that follows uses its toy number, 0 to 3,
  // as its kind.
  EXPECT_THAT(screen.drops[0], ElementsAre(AnimType::qian, 64, 71));
  EXPECT_EQ(screen.tips[0], "恭喜您获得金币 x64，当前总量为 x71");
  EXPECT_THAT(screen.drops[1], ElementsAre(Lt(4), 1, 1));
  EXPECT_EQ(ItemDropMgr::GetCardCount(screen.drops[1][0]), 1);
}

TEST_F(BoxDrops, CoinsSpanTheRangeOfTheBoxCount) {
  const struct {
    int boxes, lowest, highest;
  } rows[] = {{0, 50, 99},    {4, 50, 99},    {5, 100, 299},  {8, 100, 299},    {9, 300, 499},
              {12, 300, 499}, {13, 500, 999}, {15, 500, 999}, {16, 1000, 1999}, {20000, 1000, 1999}};
  // Both ends of the coin range are drawn, with box counts on either side of each change: 4 boxes
  // give at most 99, 5 at least 100.
  for (const auto& row : rows) {
    for (const int coins : {row.lowest, row.highest}) {
      NextRollIs(coins, row.lowest, row.highest + 1);
      OpenBoxes(row.boxes);
      EXPECT_EQ(screen.drops.at(0)[1], coins) << row.boxes << " boxes";
    }
  }
}

TEST_F(BoxDrops, FoodAndPropsChangeAtTheirBoundaries) {
  // With 8 boxes: food below 30, a prop below 70, and the props weigh 35, 35, 20 and 10.
  OwnCards(16);
  const auto open = [&](std::vector<int> rolls) {
    SeedSuchThat([&](engine::RandomStream& stream) {
      // The amount of coins doesn't matter here, but it is drawn before the rolls.
      stream.Int(100, 300);
      return std::ranges::all_of(rolls, [&](int roll) { return stream.Int(0, 100) == roll; });
    });
    OpenBoxes(8);
  };
  // The weights add up to borders at 35, 70 and 90, so 34 is the last melon and 35 the first
  // peach. The 30 is the lowest roll without food, the 69 the highest with a prop.
  for (const auto& [roll, kind] : {std::pair{34, AnimType::xi_gua},
                                   {35, AnimType::tao_zi},
                                   {69, AnimType::tao_zi},
                                   {70, AnimType::xi_tie_shi},
                                   {90, AnimType::an_quan_mao}}) {
    open({30, 69, roll});
    EXPECT_EQ(screen.drops.at(1)[0], kind) << roll;
  }
  open({30, 70, 30});
  EXPECT_EQ(screen.drops.size(), 1u);

  // When food drops, the second roll chooses it and the prop chance moves to the third, where 70
  // keeps props out. Up to 5 apples even 99 gives an apple; from 6 on, 90 gives honey. The coins
  // in the last row mean that neither food drops at 101 apples.
  for (const auto& [apples, roll, kind] : {std::tuple{5, 99, AnimType::food_apple},
                                           {6, 89, AnimType::food_apple},
                                           {6, 90, AnimType::food_honey},
                                           {101, 90, AnimType::qian}}) {
    ItemDropMgr::SetFoodAppleTotal(apples);
    open({29, roll, 70});
    EXPECT_EQ(screen.CountOf(AnimType::food_apple), kind == AnimType::food_apple);
    EXPECT_EQ(screen.CountOf(AnimType::food_honey), kind == AnimType::food_honey);
    EXPECT_EQ(ItemDropMgr::GetFoodAppleTotal(), apples + (kind == AnimType::food_apple));
  }
}

TEST_F(BoxDrops, GoodsAndCardsChangeAtTheirBoundaries) {
  // With 9 boxes no food below 30 and no prop below 80; then goods below 60, a card among them below 70, and
  // the card's own chance by the cards owned: 90 for one, 30 for fourteen.
  enum Result { kNothing, kCard, kCoins };
  // The pairs bound the rolls for goods, for a card among them and for the card's own chance. A
  // row ends where the outcome is settled: a 60 gives no goods, so nothing more is fixed.
  const struct {
    int cards;
    std::vector<std::pair<int, int>> goods;
    Result result;
  } cases[] = {
      {1, {{59, 59}, {0, 69}, {0, 89}}, kCard},  {1, {{60, 60}}, kNothing},
      {1, {{0, 59}, {70, 70}}, kCoins},          {1, {{0, 59}, {69, 69}, {0, 89}}, kCard},
      {1, {{0, 59}, {0, 69}, {89, 89}}, kCard},  {1, {{0, 59}, {0, 69}, {90, 90}}, kNothing},
      {14, {{0, 59}, {0, 69}, {29, 29}}, kCard}, {14, {{0, 59}, {0, 69}, {30, 30}}, kNothing},
  };
  for (const auto& [cards, goods, result] : cases) {
    OwnCards(cards);
    std::vector<std::pair<int, int>> rolls{{30, 99}, {80, 99}};
    rolls.insert(rolls.end(), goods.begin(), goods.end());
    OpenWithRolls(9, {300, 500}, rolls);
    const std::string where = fmt::format("{} cards, goods roll {}", cards, goods[0].first);
    ASSERT_EQ(screen.drops.size(), result == kNothing ? 1u : 2u) << where;
    if (result == kCoins) {
      EXPECT_EQ(screen.drops[1][0], AnimType::qian) << where;
    }
    EXPECT_EQ(ItemDropMgr::GetCardCount(), cards + (result == kCard)) << where;
  }

  OwnCards(16);
  for (int round = 0; round < 300; ++round) {
    // Box counts from 0 to 4 give neither props nor goods, just coins and food.
    OpenBoxes(round % 5);
    for (const auto& drop : screen.drops)
      EXPECT_THAT(drop[0], AnyOf(AnimType::qian, AnimType::food_apple, AnimType::food_honey));
  }
  EXPECT_EQ(screen.questions, 0) << "all sixteen cards are owned";
}

TEST_F(BoxDrops, ActivityItemsThinOutAsTheyGrow) {
  OwnCards(16);
  // A set activity adds the pick at the front of the draws. The roll that counts includes its
  // border: with 5 owned 80 still gives an item and 81 doesn't, with 6 the border falls to 60, and
  // at 81 owned even a 0 gives nothing.
  ItemDropMgr::setActivityData("101");
  for (const auto& [owned, roll, drops] : {std::tuple{0, 80, true},
                                           {5, 80, true},
                                           {5, 81, false},
                                           {6, 60, true},
                                           {6, 61, false},
                                           {80, 1, true},
                                           {80, 2, false},
                                           {81, 0, false}}) {
    ItemDropMgr::SetActivity(101, owned);
    OpenWithRolls(1, {50, 100}, {{roll, roll}});
    EXPECT_EQ(ItemDropMgr::GetActivity(101), owned + drops) << owned << " owned, roll " << roll;
    EXPECT_EQ(screen.CountOf(AnimType::activity), drops);
  }
}

TEST_F(BoxDrops, TheFruitTipsTellWhatTheRolesCost) {
  for (const auto& [tip, role, fruit, count] :
       {std::tuple{BoxRewardType::MELON, 101, ItemIDCustom::Melon, 50},
        {BoxRewardType::PEACH, 103, ItemIDCustom::Peach, 80}}) {
    ItemTipUI::Show(tip);
    const RoleAttr& attr = RoleManager::instance->GetRoleAttrsByItemID(role);
    EXPECT_THAT(ItemTipUI::instance->itemTipLabel->text,
                AllOf(HasSubstr(fmt::format("收集齐{}个", count)), EndsWith(attr.name + "。")));
    // The tip and the price list state the cost separately, so a new price needs a new tip as
    // well.
    const PayConfigItem* price = PayConfigManager::getPayConfig(attr.unlockPayconfigId);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->buyInFragmentId, fruit);
    EXPECT_EQ(price->priceInFragment, count);
  }
}

TEST_F(BoxDrops, TwoExtrasEndTheOpening) {
  ItemDropMgr::setActivityData("101");
  int both = 0;
  // Rounds without both extras are skipped, so the check after the loop makes sure that enough
  // rounds counted. Owned amounts are set back each round to keep the odds equal. Three drops are
  // the coins and the two extras.
  for (int round = 0; round < 200; ++round) {
    OwnCards(1);
    ItemDropMgr::SetActivity(101, 0);
    ItemDropMgr::SetFoodAppleTotal(0);
    OpenBoxes(30);
    if (!screen.CountOf(AnimType::activity) || !screen.CountOf(AnimType::food_apple)) continue;
    ++both;
    EXPECT_EQ(screen.drops.size(), 3u);
  }
  EXPECT_GT(both, 50);

  ItemDropMgr::SetActivity(101, 81);
  for (int round = 0; round < 300; ++round) OpenBoxes(30);
  EXPECT_EQ(ItemDropMgr::GetActivity(101), 81);
}

TEST_F(BoxDrops, OnlyTheServerGrantsTheLastCard) {
  OwnCards(15);
  // An answer that nobody asked for grants nothing.
  ItemDropMgr::ServerCallback(true);
  EXPECT_EQ(ItemDropMgr::GetCardCount(), 15);
  // The platform keeps the reader, so a repeated or late answer reaches it again: only the first counts.
  for (const bool allowed : {false, true}) {
    // The refusal has to come first: once the card is granted, all sixteen are owned and no
    // opening asks again.
    screen.questions = 0;
    for (int opening = 0; screen.questions == 0; ++opening) {
      ASSERT_LT(opening, 1000) << "no opening asked for the last card";
      // Openings that ask nothing show their drops at once, so the count has to start afresh for
      // the one that asks.
      screen.showings = 0;
      OpenBoxes(30);
    }
    EXPECT_EQ(screen.showings, 0);
    EXPECT_EQ(ItemDropMgr::GetCardCount(), 15);
    ItemDropMgr::ServerCallback(allowed);
    // The second answer must not turn a refusal into a card, nor show the drops twice.
    ItemDropMgr::ServerCallback(true);
    EXPECT_EQ(screen.showings, 1);
    EXPECT_EQ(ItemDropMgr::GetCardCount(), allowed ? 16 : 15);
    EXPECT_EQ(screen.CountOf(0) + screen.CountOf(1) + screen.CountOf(2) + screen.CountOf(3), allowed);
  }
  for (int round = 0; round < 50; ++round) OpenBoxes(30);
  EXPECT_EQ(screen.questions, 1);
}

TEST_F(BoxDrops, TheVipBonusRoundsDown) {
  ItemDropMgr::ownBox = 5;
  // Five boxes and half as many again are 7.5, which gives 7.
  ItemDropMgr::SetVipOwnBox(0.5f);
  EXPECT_EQ(ItemDropMgr::GetBoxCount(), 7);
}

TEST_F(BoxDrops, TheActivityTipFollowsTheActivity) {
  for (const auto& [id, start] :
       {std::pair{0, "神秘的物品"}, {101, "端午节"}, {102, "可爱的棒棒糖"}, {103, "神秘的物品"}}) {
    ItemDropMgr::InitActivity(id);
    ItemTipUI::Show(BoxRewardType::ACTIVITY);
    EXPECT_THAT(ItemTipUI::instance->itemTipLabel->text, StartsWith(start));
  }
}

struct Host : JewelInterface {
  int GetTodayDate() override { return today; }
  void SendCostLog(int, int count, int, int, int) override { pearlsLogged += count; }

  int today = 100, pearlsLogged = 0;
};

class Jewels : public EventsTest {
 protected:
  static JewelManager& Manager() { return *JewelManager::instance; }
  // The fixture shares the host with the manager, so a test can turn the day by raising its date.
  void SetUp() override {
    EventsTest::SetUp();
    Manager().Initialize(host);
  }

  std::shared_ptr<Host> host = std::make_shared<Host>();
};

using enum JewelType;

TEST_F(Jewels, TheDrawKeepsTheOddsOfWhatIsLeftAndAlwaysEnds) {
  // A row holds a kind, its rate and its limit for the day. Red is used up after one, which leaves
  // yellow and blue at 10 to 30: a quarter of 4000 draws is 1000 yellow ones, with 100 either way
  // for chance.
  Manager().jewelItems = {{REDJEWEL, 50, 1}, {YELLOWJEWEL, 10, 2}, {BLUEJEWEL, 30, 2}, {GREENJEWEL, 0, 0}};
  EXPECT_TRUE(Manager().AddJewelInGame(REDJEWEL, 1));
  EXPECT_FALSE(Manager().AddJewelInGame(REDJEWEL, 1));
  std::map<JewelType, int> drawn;
  for (int draw = 0; draw < 4000; ++draw) ++drawn[Manager().GetRandomItem()];
  EXPECT_THAT(drawn, ElementsAre(Pair(YELLOWJEWEL, AllOf(Gt(900), Lt(1100))), Pair(BLUEJEWEL, _)));

  Manager().AddJewelInGame(YELLOWJEWEL, 2);
  Manager().AddJewelInGame(BLUEJEWEL, 2);
  EXPECT_EQ(Manager().GetRandomItem(), NONE) << "only a kind of rate 0 is available";

  // A reset on the same date keeps the count; it falls to 0 once the host's date has moved from
  // 100 to 101.
  Manager().ResetTodaySelectCount();
  Manager().AddJewelInGame(REDJEWEL, 1);
  Manager().ResetTodaySelectCount();
  EXPECT_EQ(JewelManager::GetTodaySelectCount(REDJEWEL), 1);
  ++host->today;
  Manager().ResetTodaySelectCount();
  EXPECT_EQ(JewelManager::GetTodaySelectCount(REDJEWEL), 0);
}

TEST_F(Jewels, PearlsStandInForMissingJewels) {
  EXPECT_EQ(Manager().GetJewelStringData(), "0000_1_3_3_3_3_3");
  EXPECT_TRUE(Manager().IsAvailebleBoxWithJewel());
  // An opening takes one of each of the six kinds, which start at 1, 3, 3, 3, 3 and 3. This one
  // leaves 0 and five times 2. The kind that is missing now costs 10 pearls, so 9 aren't enough
  // and 10 are. The second opening takes the pearls and leaves 0 and five times 1.
  Manager().DeductJewelAndPearl(0);
  Manager().AddPearl(9);
  EXPECT_EQ(Manager().GetDamandPearlCount(), 10);
  EXPECT_FALSE(Manager().IsAvailableBox());
  Manager().AddPearl(1);
  EXPECT_TRUE(Manager().IsAvailableBox());
  Manager().DeductJewelAndPearl(10);
  EXPECT_EQ(Manager().GetJewelStringData(), "0000_0_1_1_1_1_1");
  EXPECT_EQ(JewelManager::GetJewelValue(PEARL, "any"), 0);
  EXPECT_EQ(host->pearlsLogged, 10);
}

TEST_F(Jewels, TheServerOpensAndClosesTheEvent) {
  engine::LocalAnswer answer{
      200, R"({"status":1,"data":{"images":"a,b","game_icon":"","icon":"","id":42,"isable":1,"text":"",
      "reward_image":"","reward":"x;2_1|;2_2|;2_3|;2_4|;1_2_3|40;3_5|0;8_1|59","fragment_name":"红,黄"}})"};
  // The answer is captured by reference, so the status changed below reaches the next fetch.
  engine::SetLocalServer([&](const engine::LocalRequest&) { return answer; });
  const auto fetch = [] {
    Manager().Run(Manager().GetJewelData());
    engine::StepSeconds(1);
  };
  fetch();
  EXPECT_EQ(Manager().GetJewelStringData(), "42_1_3_3_3_3_3");
  EXPECT_THAT(Manager().taskRewardInfo, ElementsAre("2_1", "2_2", "2_3", "2_4"));
  // Rates add up in the order of the list. The first reward takes rolls up to and including 40,
  // the one with rate 0 gets none, and 59 more reach 99.
  for (const auto& [roll, reward] : {std::pair{40, "1_2_3"}, {41, "8_1"}, {99, "8_1"}}) {
    NextRollIs(roll);
    EXPECT_EQ(Manager().GetRandomJewelRewardItem(), reward);
  }
  EXPECT_EQ(Manager().GetItemName("1_2_3"), "吸铁石");
  EXPECT_EQ(Manager().GetItemName("8_1"), "团团兔");
  EXPECT_EQ(JewelManager::GetItemCount("1_2_3,2_9"), "3");

  // Replies without usable data leave the running event as it is, whereas the failed request below
  // closes it.
  for (const char* junk : {"", "[]", R"({"status":2})", R"({"status":1,"data":{"images":""}})"})
    Manager().ParseDate(junk);
  EXPECT_EQ(Manager().ActivityID, "42");
  answer.status = 500;
  fetch();
  EXPECT_FALSE(Manager().isOpenActivity);
  EXPECT_EQ(Manager().ActivityID, "0000");
}

}  // namespace
}  // namespace tamber
