#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/game_data_types.h"

namespace tamber {

class Item;

enum class G_ValueType { Int, Float, String, UnKnown };

/// One slot of the blackboard. Its three values are independent: writing one leaves the others alone.
struct G_Data {
  void setVal(int value);
  void setVal(float value);
  void setVal(std::string_view value);
  void addVal(int value);
  void addVal(float value);
  /// Keeps the kind and the list's length.
  void Reset();

  /// With `tryParse` the value last written is converted; without, the store of the asked kind is read.
  int getVali(bool tryParse = false) const;
  float getValf(bool tryParse = false) const;
  std::string getValstr(bool tryParse = false) const;
  int Ival() const { return iVal; }
  float Fval() const { return fVal; }
  G_ValueType getValueType() const { return mType; }

  /// The kind of the last write.
  G_ValueType mType = G_ValueType::Int;
  int iVal = 0;
  float fVal = 0;
  std::string sVal;
  std::vector<G_Data> list;
};

struct G_DataInfo {
  std::array<G_Data, static_cast<size_t>(G_DataType::Count) + 1> data;
};

/// The blackboard, on which subsystems leave values for each other. Seven slots announce every write
/// (game_data_events.h), and the best distance and score follow the run's.
class GameDataManager {
 public:
  /// How the inventory, which lies above this folder, makes and counts the items of getCostItems.
  struct Inventory {
    std::shared_ptr<Item> (*cloneEmpty)(int itemId);
    void (*addCount)(Item& item, int nums);
  };

  /// Only the first call counts, and the first use of a slot makes it.
  static void Initialize();

  static void setVal(G_DataType type, int value);
  static void setVal(G_DataType type, float value);
  static void setVal(G_DataType type, std::string_view value);
  static void addVal(G_DataType type, int value);
  static void addVal(G_DataType type, float value);
  static int getVali(G_DataType type, bool tryParse = false);
  static float getValf(G_DataType type, bool tryParse = false);
  static std::string getValstr(G_DataType type, bool tryParse = false);
  /// Writes through this fire no event.
  static G_Data& getData(G_DataType type);
  static void resetVal(G_DataType type);
  static bool hasEvent(G_DataType type);

  // A slot's numbered sub-values. A write also reaches the slot itself; a negative index means only that.
  static void setVal(G_DataType type, int index, int num);
  static void setVal(G_DataType type, int index, float num);
  static void addVal(G_DataType type, int index, int num);
  static void addVal(G_DataType type, int index, float num);
  static int getVali(G_DataType type, int index);
  static float getValf(G_DataType type, int index);

  // The same for the slot of a pickup.
  static void addVal(PickUpType type, auto... rest) { addVal(static_cast<G_DataType>(type), rest...); }
  static int getVali(PickUpType type, auto... rest) {
    return getVali(static_cast<G_DataType>(type), rest...);
  }
  static float getValf(PickUpType type, auto... rest) {
    return getValf(static_cast<G_DataType>(type), rest...);
  }

  /// Clears the run's values and set-up, the spent items and DynamicData.
  static void Reset();
  /// The same without the set-up, and announces a new run.
  static void ResetInGame();
  static void StartGame(int roleId, int weaponId, int levelId, int maxHealth);

  static void SetInventory(Inventory inventory);
  static void addCostItem(int id, int nums);
  /// The items spent during this run, by id, each counting how many.
  static const std::map<int, std::shared_ptr<Item>>& getCostItems();

  // A slot may hold the item id or the index within its kind. For a pet, rider or board -1 is none.
  static int getCurrentRoleId();
  static int getCurrentRoleIndex();
  static int getCurrentPetId();
  static int getCurrentPetIndex();
  static int getCurrentRiderId();
  static int getCurrentRiderIndex();
  static int getCurrentSnowboardId();
  static int getCurrentSnowboardIndex();

  static GameChannel getCurrentChannel();
  static void setCurrentChannel(GameChannel channel);
  static int GetCurrentGameMode();
  static void SetGameMode(int mode);
  /// The ActivityIdD of today's date.
  static int getActivityId();
  static bool CurrentGaming();
  static void SetCurrentGaming(bool gaming);
  static bool HasEnterLevelMode();
  /// It can never be taken back, so the value does not matter.
  static void SetHasEnterLevelMode(bool value = true);
};

}  // namespace tamber
