/*
 * Raises one role, a step at a time or straight to the top, and shows what it has now beside what
 * it gets at its top level. Show sets the role's id and refreshes; the level is read anew from the
 * role's item each time and never stored in the panel. A tap on the step button takes one of three
 * ways: a free step, the general payment helper, or diamonds with a money offer behind them. None
 * of them redraws the panel itself, which is left to the item upgrade event.
 */
#include "progression/panels/role_upgrade_ui.h"

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "gameflow/revive/resurrection_ui.h"
#include "online/logs/log_sender.h"
#include "online/pay_reason.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/item_events.h"
#include "progression/roles/role_manager.h"
#include "shop/pay_config.h"
#include "shop/payment/charge_tables.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_manager.h"
#include "ui/dialog_ui.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"
#include "ui/widgets/picture_rows.h"

namespace tamber {

ENGINE_COMPONENT(RoleUpgradeUI)

namespace {

using LevelTexts = std::array<const char*, 5>;
// One entry for each level from 1 to 5. This is display text only; nothing here works out a bonus
// from it. The coin line uses this table for every role, the second line only for roles that
// aren't footballers.
constexpr LevelTexts m_AddString{"无", "无", "10%", "30%", "100%"};
constexpr LevelTexts m_ShootAddtion{"10%", "15%", "20%", "25%", "30%"};

// Item ids, both ends included.
constexpr int kFirstFootballer = 112;
constexpr int kLastFootballer = 114;
constexpr int kFreePriceRow = 0;

/// What is offered to a player who lacks the diamonds for a step.
struct MoneyOffer {
  // The level the role has now; the offer pays for the step to the next one.
  int fromLevel;
  int chargeId;
  const char* question;
};
// Each question spells out its price and the level reached, so the text has to change together
// with the charge. Levels without an entry, such as 1 and 2, are paid through dealPay.
constexpr MoneyOffer kMoneyOffers[] = {{3, 24, "钻石不足，是否花费5 万购买\n升级人物到4级（新）"},
                                       {4, 25, "钻石不足，是否花费8 万购买\n升级人物到5级（新）"}};

// Gives null when the level has no offer. Otherwise the pointer leads into the constant table, so
// a callback may keep a reference to the offer.
const MoneyOffer* MoneyOfferAt(int level) {
  const auto found = std::ranges::find(kMoneyOffers, level, &MoneyOffer::fromLevel);
  return found == std::end(kMoneyOffers) ? nullptr : found;
}

const char* AtLevel(const LevelTexts& texts, int level) {
  // Levels count from 1 and the array from 0: level 3 reads entry 2, "10%" in the first table and
  // "20%" in the second. The clamp turns level 0 into 1 and level 6 into 5, so the index stays
  // inside the array.
  return texts[engine::Clamp<int>(level, 1, texts.size()) - 1];
}

/// Stores that review the game want every paid button to say so.
std::string WithValidationWording(const std::string& caption) {
  return DataController::instance->UseValidateUI() ? "购买" + caption : caption;
}

}  // namespace

void RoleUpgradeUI::Describe(engine::Fields<RoleUpgradeUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("cur_StarsNode", &RoleUpgradeUI::cur_StarsNode);
  fields.Add("cur_BloodsNode", &RoleUpgradeUI::cur_BloodsNode);
  fields.Add("max_StarsNode", &RoleUpgradeUI::max_StarsNode);
  fields.Add("max_BloodsNode", &RoleUpgradeUI::max_BloodsNode);
  fields.Add("cur_CoinAdd", &RoleUpgradeUI::cur_CoinAdd);
  fields.Add("cur_PropAdd", &RoleUpgradeUI::cur_PropAdd);
  fields.Add("max_CoinAdd", &RoleUpgradeUI::max_CoinAdd);
  fields.Add("max_PropAdd", &RoleUpgradeUI::max_PropAdd);
  fields.Add("textUpgradeBtn", &RoleUpgradeUI::textUpgradeBtn);
  fields.Add("objOneKeyText", &RoleUpgradeUI::objOneKeyText);
  fields.Add("cur_ShootText", &RoleUpgradeUI::cur_ShootText);
  fields.Add("cur_PropText", &RoleUpgradeUI::cur_PropText);
  fields.Add("max_ShhotText", &RoleUpgradeUI::max_ShhotText);
  fields.Add("max_PropText", &RoleUpgradeUI::max_PropText);
  fields.Add("objUpgradeBtn", &RoleUpgradeUI::objUpgradeBtn);
  fields.Add("objOneKeyBtn", &RoleUpgradeUI::objOneKeyBtn);
  fields.Add("objMaxLevel", &RoleUpgradeUI::objMaxLevel);
  fields.Add("imgRole", &RoleUpgradeUI::imgRole);
  fields.Add("m_UpgradePrice", &RoleUpgradeUI::m_UpgradePrice);
  fields.Add("m_OneKeyPrice", &RoleUpgradeUI::m_OneKeyPrice);
  fields.Message("OnClickUpgradeBtn", &RoleUpgradeUI::OnClickUpgradeBtn);
  fields.Message("OnClickOneKeyBtn", &RoleUpgradeUI::OnClickOneKeyBtn);
  fields.Message("OnClose", &RoleUpgradeUI::OnClose);
}

void RoleUpgradeUI::Show(int roleId, CallBack_Void callback) {
  RoleUpgradeUI& panel =
      *GameHelper::ShowPanelCustom<RoleUpgradeUI>(UIPanelNames::ROLEUPGRADEUI, GameHelper::Above(500));
  // The id must be in place before Refresh, which looks everything up through it.
  panel.cur_RoleID = roleId;
  panel.Refresh();
  // Replaces what an earlier Show left behind. Without an argument the callback becomes empty, so
  // an old one doesn't run for the wrong caller.
  CloseCallbackForPush = std::move(callback);
}

void RoleUpgradeUI::WhenCreated() {
  instance = this;
  // Added once at creation and not taken off in WhenDisabled.
  GameEventDispatcher::addListener(ItemUpgradeEvent::ITEM_UPGRADE_EVENT_TAG,
                                   {this, &RoleUpgradeUI::OnItemUpgrade});
}

void RoleUpgradeUI::WhenDisabled() {
  IptvPanel::WhenDisabled();
  // Tied to the disabling and not to OnClose, so it also runs when something else hides the panel.
  CloseCallbackForPush();
}

void RoleUpgradeUI::OnItemUpgrade(const std::any&, const GameEvent& event) {
  // Upgrades of other items are ignored. This is what redraws the panel after a paid, free or
  // one-tap upgrade of the shown role.
  if (UpgradedItem(event) == cur_RoleID) Refresh();
}

const RoleAttr& RoleUpgradeUI::Role() const {
  return RoleManager::instance->GetRoleAttrsByItemID(cur_RoleID);
}

int RoleUpgradeUI::Level() const { return Role().Iitem()->Level(); }

// Only the step from 1 to 2 of Role1 is free. Refresh and OnClickUpgradeBtn both ask here, so the
// price shown and the price taken agree.
bool RoleUpgradeUI::IsFreeUpgrade() const { return cur_RoleID == ItemID::Role1 && Level() == 1; }

void RoleUpgradeUI::Refresh() {
  RefreshData();
  const bool canRise = Level() < Role().maxLevel;
  objMaxLevel->SetActive(!canRise);
  objUpgradeBtn->SetActive(canRise);
  objOneKeyBtn->SetActive(canRise);
  // At the top level there is no next step to price, so the captions and prices are left alone
  // behind their hidden buttons.
  if (!canRise) return;

  textUpgradeBtn->text = UpgradeCaption();
  objOneKeyText->text = WithValidationWording("一键满级");
  // The price row is chosen by the level the role leaves: at level 2 it is the row for going from
  // 2 to 3.
  m_UpgradePrice->SetPrice(IsFreeUpgrade() ? kFreePriceRow : Role().getPayConfigIDUpgradeByLevel(Level()),
                           false);
  m_OneKeyPrice->SetPrice(Role().onekeyUpgradePayId, false);
}

void RoleUpgradeUI::RefreshData() {
  const int top = Role().maxLevel;
  // With a top level of 5, role 113 at level 3 shows "20%" beside "30%" in the second line. A role
  // outside the range shows "10%" beside "100%" there.
  const bool footballer = cur_RoleID >= kFirstFootballer && cur_RoleID <= kLastFootballer;
  const LevelTexts& secondBonus = footballer ? m_ShootAddtion : m_AddString;
  imgRole->SetSprite(Role().Iitem()->spriteName);
  for (const auto& row : {cur_StarsNode, cur_BloodsNode}) row->RefreshNode(Level());
  for (const auto& row : {max_StarsNode, max_BloodsNode}) row->RefreshNode(top);
  for (const auto& label : {cur_ShootText, max_ShhotText}) label->SetActive(footballer);
  for (const auto& label : {cur_PropText, max_PropText}) label->SetActive(!footballer);
  cur_CoinAdd->text = AtLevel(m_AddString, Level());
  max_CoinAdd->text = AtLevel(m_AddString, top);
  cur_PropAdd->text = AtLevel(secondBonus, Level());
  max_PropAdd->text = AtLevel(secondBonus, top);
}

// Looks for a charge that sells just this step and uses its description. The number in an entry is
// the level reached, so a role at level 2 matches an entry with 3. Other levels, a missing row and
// an unknown charge all end in the plain caption.
std::string RoleUpgradeUI::UpgradeCaption() const {
  const ChargeItem* row =
      Level() >= 2 && Level() <= 4 ? PaymentManager::instance->FindChargeItemByTag("upgrade") : nullptr;
  if (!row) return "升级";
  for (const auto& content : row->content) {
    const chargeConfig* charge = PaymentManager::instance->getChargeItem(content.chargeId);
    if (charge && content.itemId == cur_RoleID && content.nums == Level() + 1)
      return WithValidationWording(charge->desc);
  }
  return "升级";
}

void RoleUpgradeUI::OnClickUpgradeBtn() {
  MusicManager::PlayButtonClick();
  LogSender::SendPageLog(0, "人物升级界面", "升级按钮", "");
  // Saved before any payment starts, with the level being bought and not the present one.
  LogSender::SaveIntentPayInfo(PayReason::Upgrade_Role, cur_RoleID, Level() + 1, -1,
                               PayPosCustom::人物升级界面, "");
  if (IsFreeUpgrade()) {
    Role().dealSuccess(DealReason::Upgrade, 2);
  } else if (DataController::IsIos() || !MoneyOfferAt(Level())) {
    GameHelper::dealPay(Role(), DealReason::Upgrade, PayPosCustom::人物升级界面, {});
  } else {
    UpgradeForDiamonds();
  }
}

// Call this only at a level that has a money offer, since the offer is used below without a test
// for null.
void RoleUpgradeUI::UpgradeForDiamonds() {
  const RoleAttr& role = Role();
  const int toLevel = Level() + 1;
  const PayConfigItem* price = PayConfigManager::getPayConfig(role.getPayConfigIDUpgradeByLevel(Level()));
  if (!price) return engine::ReportFault(role.name + " has no price row for its next level");
  // The upgrade is granted only if UseItem reports that the diamonds were taken; otherwise the
  // player is asked for money.
  if (ItemManager::instance->UseItem(ItemID::Diamond, price->priceInDiamond)) {
    return role.dealSuccess(DealReason::Upgrade, toLevel);
  }

  const MoneyOffer& offer = *MoneyOfferAt(Level());
  const auto paid = [&role, toLevel](bool success, int, int) {
    if (success) role.dealSuccess(DealReason::Upgrade, toLevel);
  };
  // Each tap queues a question of its own; once one of them has paid for the step, the others must not.
  const auto answered = [&role, &offer, toLevel, paid](bool confirmed) {
    // For a step to 4 the payment starts only while the role is still at 3. An answer that comes
    // after another has raised it to 4 finds 4 instead of 3 and is dropped.
    if (confirmed && role.Iitem()->Level() == toLevel - 1)
      PaymentManager::instance->StartPayment(offer.chargeId, -1, paid);
  };
  DialogUI::ShowDialog(offer.question, answered, /*isPay=*/false, DialogAttr::kNoPrice, {},
                       /*showShop=*/true);
}

void RoleUpgradeUI::OnClickOneKeyBtn() {
  MusicManager::PlayButtonClick();
  LogSender::SendPageLog(0, "人物升级界面", "一键满级按钮", "");
  GameHelper::dealPay(Role(), DealReason::QuickUpgrade, PayPosCustom::人物升级界面, {});
}

void RoleUpgradeUI::OnClose() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::ROLEUPGRADEUI, false);
  // The revival panel may not exist, hence the test. Its pointing finger is brought back only
  // after this panel has been hidden.
  if (ResurrectionUI::instance) ResurrectionUI::instance->ShowGuideContinueFinger();
}

}  // namespace tamber
