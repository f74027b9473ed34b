#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "gameflow/result/i_open_box.h"

namespace tamber {

/// Counts the treasure boxes of a run and, at its end, turns them into coins, food, props and toy cards.
/// Everything is granted as it drops.
class ItemDropMgr {
 public:
  static constexpr int card_type_max = 4, card_index_max = 4;
  static constexpr int activityCountMax = 99;
  /// Stored keys, or the beginnings of them.
  static constexpr const char *card_key = "card_key", *activity_key = "activity_key",
                              *food_apple_total_key = "foodAppleTotalReg";
  /// The percent chance that a road piece carries a box.
  static constexpr int boxDropTable = 50;

  // A run.
  static void LevelInit();
  static bool IsDropBox();
  static void AddBox() { ++ownBox; }
  static int GetBoxCount() { return ownBox; }
  /// Adds that share of the boxes, rounded down.
  static void SetVipOwnBox(float add);
  /// Ends in ShowAnim. For the last toy card that waits for ServerCallback.
  static void OpenBox(engine::Ref<IOpenBox> screen);
  static void ServerCallback(bool grantLastCard);

  // What the player owns. The setters of items add.
  static int GetMoney();
  static int GetMelon();
  static int GetPeach();
  static int GetHelmet();
  static int GetMagnet();
  static int GetFoodApple();
  static int GetFoodHoney();
  static void SetFoodApple(int value);
  static void SetFoodHoney(int value);
  /// Shopping coupons, by their face value.
  static int GetTicket(int type);
  static void SetTicket(int type, int value);

  // Stored entries.
  /// The apples that boxes have ever given.
  static int GetFoodAppleTotal();
  static void SetFoodAppleTotal(int value);
  static int GetCard(int type, int index);
  static void SetCard(int type, int index, int value);
  static int GetCardCount();
  /// The pieces of one toy.
  static int GetCardCount(int type);
  static const std::vector<int>& ActivityIds() { return actList; }
  static int GetActivity(int type);
  static void SetActivity(int type, int value);

  /// "101,102": the activities that each run picks one of. "" and "0" change nothing.
  static void setActivityData(std::string_view dropIdStr);
  static void InitActivity(int idVal) { activityId = curActId = idVal; }
  static std::string GetStr(std::span<const int> values);

  static inline int ownBox = 0;
  /// 0 is no activity.
  static inline int activityId = 0, curActId = 0;

 private:
  static void DropMoney();
  static void DropCard();
  static bool DropFood();
  static bool DropItem();
  static bool checkActivityDrop();
  static void DropActivity();
  /// False while the server's answer is awaited.
  static bool DropGoods(int cardsOwned);
  static void Grant(int kind, int itemId, int amount);
  static void Note(int kind, int amount, int total);
  static void CallGame();

  static inline engine::Ref<IOpenBox> openBoxCallback;
  /// Between asking the server for the last card and its first answer.
  static inline bool isAskingForCard = false;
  static inline std::vector<IOpenBox::Drop> animIconList;
  static inline std::vector<std::string> animTipList;
  static inline std::vector<int> actList;
};

}  // namespace tamber
