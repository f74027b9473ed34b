/*
 * Decides whether a collectable is laid by asking its cheap limits first and rolling last. The
 * three questions share one roll, which also tests that the current run belongs to the party, so
 * outside such a run nothing is laid. InitStartGame has to come before the snowman question: until
 * it has picked a rate for the run, that rate is 0 and no roll can pass.
 */
#include "events/winterparty/winter_party_manager.h"

#include "engine/scene/registry.h"
#include "events/rules.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "online/panels/competition_ui.h"
#include "online/ranks/challenge_manager.h"
#include "progression/inventory/item_manager.h"

namespace tamber {

ENGINE_COMPONENT(WinterPartyManager)

namespace {

bool IsPartyRun() {
  // A missing ChallengeManager counts as no challenge, while a missing DataController or HUD means
  // no party run.
  const bool inChallenge =
      ChallengeManager::instance && ChallengeManager::instance->m_ChallengeType != ChallengeType::无;
  return DataController::instance && DataController::instance->isOpenWinterParty && !inChallenge &&
         !CompetitionUI::Is_JoinCompetition && GameUI::instnce;
}

}  // namespace

void WinterPartyManager::Describe(engine::Fields<WinterPartyManager>& fields) {
  fields.Add("showSnowMan", &WinterPartyManager::showSnowMan);
  fields.Add("m_ShowSnowManRate", &WinterPartyManager::m_ShowSnowManRate);
  fields.Add("m_ShowSnowManSecondRate", &WinterPartyManager::m_ShowSnowManSecondRate);
  fields.Add("m_SnowManCountToSecondRate", &WinterPartyManager::m_SnowManCountToSecondRate);
  fields.Add("m_ShowWaterRate", &WinterPartyManager::m_ShowWaterRate);
  fields.Add("m_ShowFertilizeRate", &WinterPartyManager::m_ShowFertilizeRate);
  fields.Add("m_MaxSnowManInGame", &WinterPartyManager::m_MaxSnowManInGame);
  fields.Add("m_MaxWaterCountInGame", &WinterPartyManager::m_MaxWaterCountInGame);
  fields.Add("m_MaxFertilizeCountInGame", &WinterPartyManager::m_MaxFertilizeCountInGame);
  fields.Add("maxPlantingItemOneDay", &WinterPartyManager::maxPlantingItemOneDay);
}

void WinterPartyManager::WhenCreated() {
  if (!instance) instance = this;
}

void WinterPartyManager::InitStartGame() {
  m_GetSnowManCountInGame = 0;
  // Strictly more: with the default threshold of 0, the first snowman owned already lowers the
  // rate from 50 to 10.
  const bool ownsMany = ItemManager::CountOf(ItemIDCustom::SnowMan) > m_SnowManCountToSecondRate;
  cur_ShowSnowManRate = ownsMany ? m_ShowSnowManSecondRate : m_ShowSnowManRate;
}

bool WinterPartyManager::IsShowSnowMan() {
  return showSnowMan && m_GetSnowManCountInGame < m_MaxSnowManInGame && Roll(cur_ShowSnowManRate);
}

bool WinterPartyManager::IsShowWater() {
  return m_GetWaterCountInGame < m_MaxWaterCountInGame && HasRoomToday() && Roll(m_ShowWaterRate);
}

bool WinterPartyManager::IsShowFertilize() {
  return m_GetFertilizeCountInGame < m_MaxFertilizeCountInGame && HasRoomToday() && Roll(m_ShowFertilizeRate);
}

void WinterPartyManager::ADDSnowMan() { ItemManager::instance->AddItem(ItemIDCustom::SnowMan, 100); }

// The run is tested first, so outside the party no number is drawn and m_RandomValue keeps the
// last one. A rate of 50 passes for rolls of 0 to 49; 0 never passes and 100 always does.
bool WinterPartyManager::Roll(int rate) { return IsPartyRun() && (m_RandomValue = RollPercent()) < rate; }

bool WinterPartyManager::HasRoomToday() const {
  return CommonDefine::MaxPlantingTreeItemOneDay() <= maxPlantingItemOneDay;
}

}  // namespace tamber
