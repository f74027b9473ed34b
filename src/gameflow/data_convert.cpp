/*
 * Carries old preferences over into the inventory, the managers and the coded store. DoConvertData
 * runs the steps whose flags are still open: a full conversion covers roles, pets, shoes and
 * goods, and the narrower experience step runs only where the full one was done earlier. The VIP
 * and month gift steps follow, each on its own flag. Achievements and the nickname are separate
 * calls that do not test a flag themselves.
 */
#include "gameflow/data_convert.h"

#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "foundation/md5_code.h"
#include "foundation/player_utils.h"
#include "online/ranks/challenge_manager.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/exp_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/gifts/month_gift_panels.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(DataConvert)

namespace {

struct OldGoods {
  const char* key;
  /// What a new player starts with.
  int fallback;
  int itemId;
};

constexpr OldGoods kOldGoods[] = {
    {"coinReg", 1000, ItemID::Coin},
    {"diamondReg", 20, ItemID::Diamond},
    {"foodAppleReg", 0, ItemIDCustom::Apple},
    {"foodHoneyReg", 5, ItemIDCustom::Honey},
    {"magnetNumReg", 1, ItemID::Magnet},
    {"helmetNumReg", 0, ItemID::Shield},
    {"startFlyerNumReg", 1, ItemIDCustom::StartFly},
    {"playtimeDoubleCoinNumReg", 0, ItemID::DoubleCoin},
    {"peachReg", 0, ItemIDCustom::Peach},
    {"melonReg", 0, ItemIDCustom::Melon},
};

constexpr const char* kAchievementTotals[] = {
    "achievement_totalCollecetCoin",  "achievement_totalDistance",      "achievement_petEggTotalDistance",
    "achievement_totalKickCount",     "achievement_totalKillBossCount", "achievement_totalPlayGameCount",
    "achievement_totalScore",         "achievement_totalUseItemCount",  "achievement_achievementPoint",
    "achievement_totalSinglePkCount",
};
constexpr int kOldAchievements = 30, kOldRewardTiers = 6;

std::string Numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

void Own(int itemId, int level) {
  ItemManager::instance->SetItemCount(itemId, 1);
  ItemManager::instance->UpgradeItemTo(itemId, level);
}

/// The level, then the points within it, which is also the order in which two of them compare.
std::pair<int, int> OldExperience(int role) {
  return {Prefs().Int(Numbered("roleLevel", role)), Prefs().Int(Numbered("roleExp", role))};
}

// Overwrites without comparing, which suits a first conversion; ExpConvert compares before it
// calls this.
void RestoreExperience(int role) {
  const auto [level, points] = OldExperience(role);
  ExpManager::instance->SaveRoleExp(ItemID::Role1 + role, points);
  ExpManager::instance->SaveRoleExpLevel(ItemID::Role1 + role, level);
}

void ConvertRoles() {
  for (int role = 0; role < RoleManager::instance->RoleCount(); ++role) {
    // A bought role with no saved curLife gets level 1. Experience is carried over below for roles
    // that were not bought as well.
    if (Prefs().Int(Numbered("boughtRole", role)) > 0)
      Own(ItemID::Role1 + role, Prefs().Int(Numbered("curLife", role), 1));
    RestoreExperience(role);
  }
}

void ConvertPets() {
  PetManager& pets = *PetManager::instance;
  for (int number = 1; number <= pets.PetCount(); ++number) {
    // Old pet numbers start at 1, so number 3 becomes Pet1 + 2. Roles and shoes count from 0 and
    // need no such shift.
    const int id = ItemID::Pet1 + number - 1;
    const auto old = [number](const char* key) { return ReadOldCodedNumber(Numbered(key, number)); };
    if (old("IsCollected") > 0) {
      // The stored level is one lower than the inventory's, so an old 0 becomes level 1.
      Own(id, old("Level") + 1);
      const HatchState state = pets.GetPetHatchStateForOldVersion(id);
      pets.SavePetHatchState(id, state);
      if (state == HatchState::正在孵化第一阶段) {
        PlayerUtils::Save(Numbered("PET_HATCH_START", number),
                          MD5Code::Decode(Prefs().Text(Numbered("TimeCount1", number))));
      }
    }
    // This stands outside the test above, so the honey and apple counts of a pet that is not
    // collected are kept too.
    pets.SavePetHatchHoneyNum(id, old("HatchHoneyUsed"));
    pets.SavePetUpgradeAppleNum(id, old("UpGradeAppleUsed"));
  }
}

void ConvertShoes() {
  for (int pair = 0; pair < ShoesManager::instance->m_ShoesConut(); ++pair) {
    if (Prefs().Int(Numbered("shoes_unlock_id_", pair)) <= 0) continue;
    Own(ItemIDCustom::ShoesStart + pair, Prefs().Int(Numbered("shoes_level_id_", pair)) + 1);
  }
}

}  // namespace

void DataConvert::DoConvertData() {
  if (Is_NeedConvert()) {
    ConvertData();
    Is_NeedConvert.Set(false);
  } else if (Is_NeedConvertExp()) {
    ExpConvert();
  }
  // Cleared whichever branch ran, because a full conversion has already restored the experience
  // through ConvertRoles.
  Is_NeedConvertExp.Set(false);
  if (Is_NeedConvertVip()) ConvertVipData();
  if (Is_MonthGiftConvert()) {
    GiftCMPayMonthlyUI::MonthGiftDataConvert();
    Is_MonthGiftConvert.Set(false);
  }
}

void DataConvert::ConvertData() {
  ConvertRoles();
  ConvertPets();
  ConvertShoes();
  // The goods are added and not set as fixed counts, so a second pass would grant them again;
  // Is_NeedConvert is what prevents that.
  for (const OldGoods& goods : kOldGoods) {
    ItemManager::instance->AddItem(goods.itemId, ReadOldCodedNumber(goods.key, goods.fallback));
  }
  PlayerUtils::Save("isGuide", Prefs().Int("isGuide"));
}

void DataConvert::ExpConvert() {
  const ExpManager& experience = *ExpManager::instance;
  for (int role = 0; role < RoleManager::instance->RoleCount(); ++role) {
    const int id = ItemID::Role1 + role;
    // Pairs compare by level first: an old level 4 with 10 points replaces a current level 3 with
    // 90, but not a current level 4 with 90. Progress made since the conversion is therefore not
    // rolled back.
    const std::pair current(experience.GetRoleExpLevel(id), experience.GetRoleExp(id));
    if (current < OldExperience(role)) RestoreExperience(role);
  }
}

void DataConvert::ConvertVipData() {
  const bool wasVip = PlayerUtils::GetInt(VipManager::VIP_LEVEL) != 0;
  // A nonzero old level adds one to the VIP count and sets level 1; zero resets both count and
  // level. As the count grows from its current value, the flag has to be cleared below or the next
  // start would add another.
  ItemManager::instance->SetItemCount(ItemID::VIP, wasVip ? ItemManager::CountOf(ItemID::VIP) + 1 : 0);
  ItemManager::instance->UpgradeItemTo(ItemID::VIP, wasVip ? 1 : 0);
  Is_NeedConvertVip.Set(false);
}

void DataConvert::AchievementDataConvert() {
  const auto convert = [](const std::string& key) { PlayerUtils::Save(key, ReadOldCodedNumber(key)); };
  for (const char* key : kAchievementTotals) convert(key);
  // Numbering starts at 0, so these keys run from achievement_complete0 to achievement_complete29,
  // and the reward tiers from 0 to 5.
  for (int index = 0; index < kOldAchievements; ++index) convert(Numbered("achievement_complete", index));
  for (int tier = 0; tier < kOldRewardTiers; ++tier) convert(Numbered("achievement_gotReward", tier));
}

void DataConvert::PlayerNickNameConvert() {
  const std::string nickName = UnescapeUrl(Prefs().Text("NickName"));
  // An empty old name leaves the current one alone, and the flag is cleared either way.
  if (!nickName.empty()) ChallengeManager::instance->SetPlayerNickName(nickName);
  Is_NeedConvertNickName.Set(false);
}

}  // namespace tamber
