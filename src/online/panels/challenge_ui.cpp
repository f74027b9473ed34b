/*
 * Runs the list of four challenges and the portrait chooser. Each time the list is shown it
 * refreshes from the nickname, portrait and joined marks that ChallengeManager keeps. A chosen
 * entry passes an internet check and then splits by type: the two ranked types sign up or ask for
 * the ranks, while the two versus types take a fee from a player who has not joined and go on to
 * the choice of a role. The portrait chooser stores its result through ChallengeManager as a name
 * that ends in a number.
 */
#include "online/panels/challenge_ui.h"

#include "engine/scene/registry.h"
#include "engine/ui/picture.h"
#include "gameflow/menu/side_panels.h"
#include "online/logs/log_sender.h"
#include "online/panels/panel_steps.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/rank_bridge.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/vip_manager.h"
#include "shop/panels/vip_ui.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;
using enum ChallengeType;

namespace {

constexpr int kDiamondFee = 10, kCoinFee = 600;

}  // namespace

ENGINE_COMPONENT(ChallengeUI)
ENGINE_COMPONENT(ChangeIconUI)

void ChallengeUIItem::Describe(Fields<ChallengeUIItem>& fields) {
  fields.Add("objPrice", &ChallengeUIItem::objPrice);
  fields.Add("objJoined", &ChallengeUIItem::objJoined);
}

void ChallengeUIItem::ShowJoined(bool joined) const {
  objPrice->SetActive(!joined);
  objJoined->SetActive(joined);
}

void ChallengeUI::Describe(Fields<ChallengeUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textName", &ChallengeUI::textName);
  fields.Add("imgIcon", &ChallengeUI::imgIcon);
  fields.Add("m_ChallengeUIItem", &ChallengeUI::m_ChallengeUIItem);
  fields.Add("objRankButton", &ChallengeUI::objRankButton);
  fields.Message("OnClose", &ChallengeUI::OnClose);
  fields.Message("OnClickRankBtn", &ChallengeUI::OnClickRankBtn);
  fields.Message("OnClickChallengeItem", &ChallengeUI::OnClickChallengeItem);
}

void ChallengeUI::Show() {
  GameHelper::ShowPanelCustom<ChallengeUI>(UIPanelNames::CHALLENGEUI, 0)->Refresh();
}

void ChallengeUI::Refresh() {
  textName->text = ChallengeManager::m_PlayerNickName();
  imgIcon->SetSprite(ChallengeManager::m_PlayerIcon());
  RefreshItemState();
  CheckIosHandle();
}

void ChallengeUI::RefreshItemState() {
  // Entry i of the panel stands for kChallengeTypes[i], so the panel's array and that table must
  // keep the same order and length.
  for (size_t i = 0; i < kChallengeTypes.size(); ++i) {
    ChallengeManager::HasJoined(kChallengeTypes[i]) ? m_ChallengeUIItem[i].SetJoined()
                                                    : m_ChallengeUIItem[i].SetNotJoined();
  }
}

void ChallengeUI::CheckIosHandle() { objRankButton->SetActive(false); }

void ChallengeUI::OnClose() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::CHALLENGEUI, false);
}

void ChallengeUI::OnClickRankBtn() {
  MusicManager::PlayButtonClick();
  MosslingITovarinExtendsion::OpenScoreRank();
}

void ChallengeUI::OnClickChallengeItem(int type) {
  MusicManager::PlayButtonClick();
  LogSender::SendPageLog(false, "挑战界面", "挑战入口按钮", std::to_string(type));
  // Without a connection every type stops here, before a fee is taken or a sign-up is marked.
  if (!TovarinSDK::IsHaveInternet()) return GameHelper::Tip("无网络连接！");
  switch (const auto chosen = ChallengeType(type)) {
    case 黄金VIP场:
      // A player without VIP gets the tip and the purchase panel, and m_ChallengeType keeps its
      // former value.
      if (VipManager::instance->IsVip()) return EnterRanked(chosen);
      GameHelper::Tip("请您获得特权！");
      return VipPurchaseUI::Show("翻牌界面");
    case 全民抢金币:
      return EnterRanked(chosen);
    case 对战赢钻石:
      return EnterVersus(chosen, ItemID::Diamond, kDiamondFee);
    case 对战赢金币:
      return EnterVersus(chosen, ItemID::Coin, kCoinFee);
    // A number outside the four types has no effect beyond the click sound and the log entry.
    default:
      return;
  }
}

void ChallengeUI::EnterRanked(ChallengeType type) {
  ChallengeManager& challenge = *ChallengeManager::instance;
  challenge.m_ChallengeType = type;
  // A joined player only asks for the ranks; the sign-up below is for the first entry.
  if (ChallengeManager::HasJoined(type)) return challenge.GetRankData(std::to_string(int(type)));
  ChallengeManager::SignTypeOf(type).Set(int(type));
  challenge.PKBaoming(std::to_string(int(type)));
}

// Charges only a player who has not joined, so entering again while the mark is set costs nothing.
// When UseItem refuses the fee, the purchase starts and the method returns with the type unmarked,
// no role choice and this panel still open.
void ChallengeUI::EnterVersus(ChallengeType type, int currency, int fee) {
  if (!ChallengeManager::HasJoined(type)) {
    LogSender::SaveIntentPayInfo(PayReason::Buy, currency, 1, fee, PayPos::选人界面, "");
    if (!ItemManager::instance->UseItem(currency, fee)) {
      return PaymentManager::instance->StartBuyItem(PayCodes::kUsual, currency, fee, {});
    }
    // Marked only after the fee is paid; marking it earlier would let a refused payment count as
    // joined.
    ChallengeManager::SignTypeOf(type).Set(int(type));
  }
  ChallengeManager::instance->m_ChallengeType = type;
  ChooseRoleForRun();
  OnClose();
}

void ChangeIconUI::Describe(Fields<ChangeIconUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_IconItems", &ChangeIconUI::m_IconItems);
  fields.Add("transSelectMark", &ChangeIconUI::transSelectMark);
  fields.Add("cur_SelectIndex", &ChangeIconUI::cur_SelectIndex);
  fields.Message("OnClickIconItem", &ChangeIconUI::OnClickIconItem);
  fields.Message("OnClickConfirmBtn", &ChangeIconUI::OnClickConfirmBtn);
  fields.Message("OnClose", &ChangeIconUI::OnClose);
}

void ChangeIconUI::Show() {
  GameHelper::ShowPanelCustom<ChangeIconUI>(UIPanelNames::CHANGEICONUI, 0)->Refresh();
}

void ChangeIconUI::Refresh() {
  const std::string icon = ChallengeManager::m_PlayerIcon();
  // Reverses the naming in OnClickConfirmBtn: "portrait3" ends in '3', which gives index 2. Only
  // the last character is read, so the scheme holds for portrait1 to portrait9. With no icon
  // stored the first one is selected.
  OnClickIconItem(icon.empty() ? 0 : icon.back() - '1');
}

void ChangeIconUI::OnClickIconItem(int index) {
  // The clamp needs at least one entry in m_IconItems, since the index is used at once to find the
  // mark's new parent.
  cur_SelectIndex = Clamp(index, 0, int(m_IconItems.size()) - 1);
  transSelectMark->SetParent(m_IconItems[cur_SelectIndex], Keep::LocalPose);
  transSelectMark->SetSiblingIndex(0);
  // The mark brings its local pose along from the previous item, so position and scale are reset
  // to fit the new one.
  transSelectMark->SetLocalPosition({});
  transSelectMark->SetLocalScale(Vector3::kOne);
}

void ChangeIconUI::OnClickConfirmBtn() {
  ChallengeManager::SetPlayerIcon("portrait" + std::to_string(cur_SelectIndex + 1));
  // The registration panel may not exist; if it does, it is refreshed after the new icon has been
  // stored.
  if (JoinChallengeUI::instance) JoinChallengeUI::instance->RefreshIcon();
  OnClose();
}

void ChangeIconUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::CHANGEICONUI, true); }

}  // namespace tamber
