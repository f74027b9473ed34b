/*
 * Shows the outcome of a championship run and uploads it. Refresh logs the run, grants its coins,
 * fills in the totals and the bonus shares, and then hands the bonus fractions to
 * CompetitionManager with refreshList as the callback. The ranks arrive through that callback, and
 * until then the tip stands in if there are no rows. Closing the panel leaves the run and opens
 * the role panel.
 */
#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "gameflow/flow_steps.h"
#include "online/logs/log_sender.h"
#include "online/panels/competition_ui.h"
#include "online/ranks/competition_manager.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_ui.h"
#include "progression/panels/role_upgrade_ui.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/panels/vip_ui.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

namespace {

/// How the death record groups runs by their distance.
int DistanceBand(float distance) {
  // Each upper bound belongs to the lower band: 10,000 gives 200, 10,001 gives 201, 100,000 gives
  // 202 and a longer run 203.
  return distance <= 10'000 ? 200 : distance <= 50'000 ? 201 : distance <= 100'000 ? 202 : 203;
}

}  // namespace

ENGINE_COMPONENT(CompetitionResultUI)

void CompetitionResultUI::Describe(Fields<CompetitionResultUI>& fields) {
  fields.Extends<CompetitionListPanel>();
  fields.Add("textScore", &CompetitionResultUI::textScore);
  fields.Add("textCoin", &CompetitionResultUI::textCoin);
  fields.Add("textDistance", &CompetitionResultUI::textDistance);
  fields.Add("textVipAdd", &CompetitionResultUI::textVipAdd);
  fields.Add("textPetAdd", &CompetitionResultUI::textPetAdd);
  fields.Add("textRoleAdd", &CompetitionResultUI::textRoleAdd);
  fields.Add("textShoesAdd", &CompetitionResultUI::textShoesAdd);
  fields.Add("textPlayerRank", &CompetitionResultUI::textPlayerRank);
  fields.Add("textPlayerScore", &CompetitionResultUI::textPlayerScore);
  fields.Add("objItemTemplate", &CompetitionResultUI::objItemTemplate);
  fields.Add("objUpgradeBtn", &CompetitionResultUI::objUpgradeBtn);
  fields.Add("objVipBtn", &CompetitionResultUI::objVipBtn);
  fields.Message("OnClose", &CompetitionResultUI::OnClose);
  fields.Message("OnClickReStartBtn", &CompetitionResultUI::OnClickReStartBtn);
  fields.Message("OnClickUpgradeBtn", &CompetitionResultUI::OnClickUpgradeBtn);
  fields.Message("OnClickVipBtn", &CompetitionResultUI::OnClickVipBtn);
}

void CompetitionResultUI::Show() {
  GameHelper::ShowPanelCustom<CompetitionResultUI>(UIPanelNames::COMPETITIONRESULTUI, 0)->Refresh();
}

// Meant to run once per run, as Show does it: a further call would send the log, add the coins and
// upload the result again.
void CompetitionResultUI::Refresh() {
  SendLog();
  ShowTipWithoutRows();
  const AdditionManager& bonuses = *AdditionManager::instance;
  const int total = bonuses.ScoreTotalCalculation(), coins = bonuses.CoinTotalCalculation();
  ItemManager::instance->AddItem(ItemID::Coin, coins);
  textCoin->text = std::to_string(coins);
  textDistance->text = fmt::format("{}米", FloorToInt(RunInf()->GetGameDistance()));
  textScore->text = std::to_string(total);

  const RoleAttr& role = RoleManager::instance->CurrentRole();
  // Writes a bonus as points of the total, rounded down, and hands the fraction back unrounded for
  // the upload. With a total of 2000 and a fraction of 0.25 the label reads 500.
  const auto show = [total](Label& label, float fraction) {
    label.text = std::to_string(FloorToInt(fraction * float(total)));
    return fraction;
  };
  const float vipAdd = show(*textVipAdd, bonuses.GetVIPAddition(AdditionType::积分));
  const float petAdd =
      show(*textPetAdd, bonuses.GetPetADD(PetManager::instance->cur_PetId(), AdditionType::积分));
  const float roleAdd = show(*textRoleAdd, bonuses.GetRoleADD(role.itemId, AdditionType::积分));
  const float shoesAdd =
      show(*textShoesAdd, bonuses.GetShoesADD(ShoesManager::instance->cur_ShoesId(), AdditionType::积分));
  // Role and shoes share one argument, so their fractions are added: 0.25 and 0.5 go out as 0.75.
  // Pet and VIP have their own. The order here is role with shoes, pet, VIP, which differs from
  // the order in which the labels are filled.
  CompetitionManager::Instance()->addCompetitionData({this, &CompetitionResultUI::refreshList},
                                                     roleAdd + shoesAdd, petAdd, vipAdd);

  const bool atTopLevel = ItemManager::LevelOf(role.itemId) >= role.maxLevel;
  objUpgradeBtn->SetActive(atTopLevel);
  objVipBtn->SetActive(!atTopLevel);
}

void CompetitionResultUI::SendLog() {
  const float distance = RunInf()->GetGameDistance();
  // All four values are stored before sendPlayLog is called, because the call itself passes none
  // of them.
  GameDataManager::setVal(G_DataType::Score_Game, AdditionManager::instance->ScoreTotalCalculation());
  GameDataManager::setVal(G_DataType::Coin_Collection, RunInf()->GetPlayCoin());
  GameDataManager::setVal(G_DataType::Distance_Game, distance);
  // The sign tells championship runs apart: 60,000 metres is stored as -202 in a championship and
  // as 202 otherwise. No band is 0, so the sign is never lost.
  GameDataManager::setVal(G_DataType::Game_Level,
                          DistanceBand(distance) * (CompetitionUI::Is_JoinCompetition ? -1 : 1));
  LogSender::sendPlayLog(false);
}

void CompetitionResultUI::refreshList(std::shared_ptr<CompetitionData> data) {
  Log::d("competitionUI:refreshList");
  // A null answer leaves the ranks, the rows and the tip as they were.
  if (!data) return;
  mData = std::move(data);
  // An answer may lack the player's own entry. The two labels then keep their text, while the rows
  // below are still rebuilt.
  if (const auto& own = mData->mRankInfo) {
    textPlayerRank->text = std::to_string(own->rank);
    textPlayerScore->text = own->score;
  }
  FillRows(objItemTemplate);
}

// The restart button ends up here as well, so a new run also goes by way of the role panel.
void CompetitionResultUI::OnClose() {
  GameHelper::HidePanelCustom(UIPanelNames::COMPETITIONRESULTUI, false);
  LeaveRun();
  RoleUI::Show(-1);
}

void CompetitionResultUI::OnClickUpgradeBtn() { RoleUpgradeUI::Show(RoleManager::instance->cur_RoleId()); }

void CompetitionResultUI::OnClickVipBtn() {
  constexpr const char* kPage = "争霸赛结算界面";
  if (VipManager::instance->IsVip()) {
    VipUI::Show(kPage);
  } else {
    VipPurchaseUI::Show(kPage);
  }
}

}  // namespace tamber
