/*
 * Loads the planting tree's drop table when the manager is created and answers lookups in it. The
 * rate and count lookups share one parser, which splits the row's RateInLevel text afresh on each
 * call.
 */
#include "events/planting/planting_rewards.h"

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "foundation/file_util.h"
#include "foundation/table_forms.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<PlantingTreeRewardItem>> kPlantingTreeConfigTable("PlantingTreeConfig");

ENGINE_COMPONENT(PlantingTreeRewardItemManager)

namespace {

// Piece 0 is the percent and piece 1 the count. In "30_2,60_3,100_5" entry 1 is "60_3", so the
// pieces are 60 and 3. A null row, an entry out of range or a piece that is no number gives -1,
// while an entry too short to have the piece gives 0.
int PieceOf(const PlantingTreeRewardItem* row, int entry, size_t piece) {
  if (!row) return -1;
  const std::vector<std::string> entries = engine::Split(row->RateInLevel, ',');
  if (entry < 0 || entry >= std::ssize(entries)) return -1;
  const std::vector<std::string> pieces = engine::Split(entries[entry], '_');
  return piece < pieces.size() ? engine::ParseInt(pieces[piece]).value_or(-1) : 0;
}

}  // namespace

void PlantingTreeRewardItem::Describe(engine::Fields<PlantingTreeRewardItem>& fields) {
  fields.Add("ID", &PlantingTreeRewardItem::ID);
  fields.Add("itemID", &PlantingTreeRewardItem::itemID);
  fields.Add("Name", &PlantingTreeRewardItem::Name).Optional();
  fields.Add("Desc", &PlantingTreeRewardItem::Desc);
  fields.Add("RateInLevel", &PlantingTreeRewardItem::RateInLevel).Form(ShortPairListForm);
}

void PlantingTreeRewardItemManager::WhenCreated() {
  instance = this;
  FileUtil::loadConfig(configName, treeList);
}

int PlantingTreeRewardItemManager::GetRateByLevel(const PlantingTreeRewardItem* row, int entry) {
  return PieceOf(row, entry, 0);
}

int PlantingTreeRewardItemManager::GetCountByLevel(const PlantingTreeRewardItem* row, int entry) {
  return PieceOf(row, entry, 1);
}

const PlantingTreeRewardItem* PlantingTreeRewardItemManager::GetPlantingTreeRewardItemByID(
    int position) const {
  // Looks up by place in the list, not by the ID field. The pointer leads into treeList, so it
  // lasts only until that list is changed.
  return position >= 0 && position < std::ssize(treeList) ? &treeList[position] : nullptr;
}

}  // namespace tamber
