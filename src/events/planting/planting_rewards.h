#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tamber {

/// A row of "PlantingTreeConfig": one thing that the tree drops.
struct PlantingTreeRewardItem {
  static void Describe(engine::Fields<PlantingTreeRewardItem>& fields);

  /// The position of its drop template on the planting panel.
  int ID = 0;
  int itemID = 0;
  std::string Name, Desc;
  /// "30_2,60_3,100_5": the percent chance and the count at the tree's levels 1, 2 and 3.
  std::string RateInLevel;
};

class PlantingTreeRewardItemManager : public engine::Component {
 public:
  static constexpr std::string_view configName = "PlantingTreeConfig";

  static inline engine::Ref<PlantingTreeRewardItemManager> instance;
  // `entry` is the tree's level less one. Both give -1 without such a row or entry.
  static int GetRateByLevel(const PlantingTreeRewardItem* row, int entry);
  static int GetCountByLevel(const PlantingTreeRewardItem* row, int entry);

  const std::vector<PlantingTreeRewardItem>& GetPlantingTreeRewardItemList() const { return treeList; }
  /// By position; null outside the table.
  const PlantingTreeRewardItem* GetPlantingTreeRewardItemByID(int position) const;

 private:
  void WhenCreated() override;

  std::vector<PlantingTreeRewardItem> treeList;
};

}  // namespace tamber
