/*
 * Runs the small panels around the menu: two texts from the payment SDK, a reward code entry, an
 * activity's introduction, an exit dialog and the form for the online challenges. A static Show
 * opens a panel by its path, and the handlers published by name in Describe act on it and hide it
 * through the same path. The text panels fill themselves when enabled, while the activity and
 * challenge panels are filled by their Show after opening. The activity panel also waits for a
 * platform reply, which decides whether its prize button shows.
 */
#include "gameflow/menu/side_panels.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "gameflow/stored_value.h"
#include "online/panels/challenge_ui.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/rank_bridge.h"
#include "platform/ios/ios_sdk_manager.h"
#include "platform/tovarin_sdk.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/iptv_panel.h"
#include "ui/music_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

// SdkTextPanel has no entry here: its pure virtual TextLabel makes it abstract, so it serves only
// as a base.
ENGINE_COMPONENT(AboutUI)
ENGINE_COMPONENT(HelpUI)
ENGINE_COMPONENT(InputUI)
ENGINE_COMPONENT(ActivityIntroduceUI)
ENGINE_COMPONENT(AlertDialogUI)
ENGINE_COMPONENT(JoinChallengeUI)

void SdkTextPanel::Describe(Fields<SdkTextPanel>& fields) {
  // OnClose is published once at this level; AboutUI and HelpUI take it over through Extends.
  fields.Extends<IptvPanel>();
  fields.Message("OnClose", &SdkTextPanel::OnClose);
}

// TextLabel picks the derived panel's label, and text is the function given to the constructor.
// The base version is called explicitly because this override replaces it.
void SdkTextPanel::WhenEnabled() {
  IptvPanel::WhenEnabled();
  TextLabel()->text = text();
}

void SdkTextPanel::OnClose() { GameHelper::HidePanelCustom(panel, false); }

// Hands over the address of getAbout, not its result, so constructing the panel reads no text.
AboutUI::AboutUI() : SdkTextPanel(UIPanelNames::ABOUTUI, &PaymentSDK::getAbout) {}

void AboutUI::Describe(Fields<AboutUI>& fields) {
  fields.Extends<SdkTextPanel>();
  fields.Add("textAbout", &AboutUI::textAbout);
}

void AboutUI::Show() { GameHelper::ShowPanelCustom(UIPanelNames::ABOUTUI, 0); }

HelpUI::HelpUI() : SdkTextPanel(UIPanelNames::HELPUI, &PaymentSDK::getHelp) {}

void HelpUI::Describe(Fields<HelpUI>& fields) {
  fields.Extends<SdkTextPanel>();
  fields.Add("textHelp", &HelpUI::textHelp);
}

void HelpUI::Show() { GameHelper::ShowPanelCustom(UIPanelNames::HELPUI, 0); }

void InputUI::Describe(Fields<InputUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textInput", &InputUI::textInput);
  fields.Message("OnSure", &InputUI::OnSure);
  fields.Message("OnClose", &InputUI::OnClose);
}

void InputUI::Show() { GameHelper::ShowPanelCustom(UIPanelNames::INPUTUI, 0); }

// An empty box gives a tip and leaves the panel open. Any other text, even a lone space, goes to
// the SDK, and the panel is hidden without looking at a result here.
void InputUI::OnSure() {
  MusicManager::PlayButtonClick();
  if (textInput->text.empty()) return GameHelper::Tip("请输入兑换码！");
  TovarinSDK::getCDKeyData(textInput->text);
  GameHelper::HidePanelCustom(UIPanelNames::INPUTUI, true);
}

void InputUI::OnClose() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::INPUTUI, true);
}

void ActivityIntroduceUI::Describe(Fields<ActivityIntroduceUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textPlayerNumber", &ActivityIntroduceUI::textPlayerNumber);
  fields.Add("objGetBtn", &ActivityIntroduceUI::objGetBtn);
  fields.Message("OnClickGetBtn", &ActivityIntroduceUI::OnClickGetBtn);
  fields.Message("OnClose", &ActivityIntroduceUI::OnClose);
}

void ActivityIntroduceUI::Show() {
  const auto panel = GameHelper::ShowPanelCustom<ActivityIntroduceUI>(UIPanelNames::ACTIVITYINTRODUCEUI, 0);
  panel->textPlayerNumber->text = "玩家编号:" + TovarinSDK::getUid();
  // On iOS the button is hidden and no request is sent, so OnActivityInfo is not called from here.
  if (DataController::IsIos()) return panel->objGetBtn->SetActive(false);
  MosslingITovarinExtendsion::getRechangeInfo("", 0, 0, {panel.Get(), &ActivityIntroduceUI::OnActivityInfo});
}

// Both flags are compared as text. Status "1" with isshow "1" shows the button and with isshow "0"
// hides it; any other status returns early and leaves the button as it was.
void ActivityIntroduceUI::OnActivityInfo(const std::string& answer) {
  const Json reply = Json::Parse(answer);
  if (reply["status"].Text() != "1") return;
  const Json& data = reply["data"];
  LogInfo("ActivityInfo:" + data.Text());
  LogInfo("desStr:" + data["des"].Text());
  objGetBtn->SetActive(data["isshow"].Text() == "1");
}

void ActivityIntroduceUI::OnClickGetBtn() {
  if (!PaymentSDK::isHaveInternet()) return GameHelper::Tip("无网络连接！");
  TovarinSDK::openOldRank("", "reward");
}

void ActivityIntroduceUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::ACTIVITYINTRODUCEUI, false); }

// This dialog is a plain component rather than an IptvPanel, so there is no base to extend, and it
// is shown and hidden through UIManager directly.
void AlertDialogUI::Describe(Fields<AlertDialogUI>& fields) {
  fields.Message("OnClose", &AlertDialogUI::OnClose);
  fields.Message("OnClickExit", &AlertDialogUI::OnClickExit);
}

void AlertDialogUI::Show() {
  UIManager::instance->ShowPanel(UIPanelNames::ALERTDIALOGUI, GameHelper::Above(1000));
}

void AlertDialogUI::OnClose() { UIManager::instance->HidePanel(UIPanelNames::ALERTDIALOGUI, false); }

void AlertDialogUI::OnClickExit() {
  // The count is raised before the exit call, since code after that call may not get to run.
  CodedValue<int>{"Play_Video_Times_In_One_Day"}.Add(1);
  IOSSDKManager::ExitApp();
}

void JoinChallengeUI::Describe(Fields<JoinChallengeUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textNickName", &JoinChallengeUI::textNickName);
  fields.Add("imgIcon", &JoinChallengeUI::imgIcon);
  fields.Message("OnClickConfirmBtn", &JoinChallengeUI::OnClickConfirmBtn);
  fields.Message("OnClickChangeIconBtn", &JoinChallengeUI::OnClickChangeIconBtn);
  fields.Message("OnClose", &JoinChallengeUI::OnClose);
}

void JoinChallengeUI::Show() {
  GameHelper::ShowPanelCustom<JoinChallengeUI>(UIPanelNames::JOINCHALLENGEUI, 0)->Refresh();
}

// Runs at each Show, so a name typed earlier but not confirmed gives way to the stored one.
// RefreshIcon stands apart so that the portrait can be renewed without overwriting the text box.
void JoinChallengeUI::Refresh() {
  textNickName->text = ChallengeManager::m_PlayerNickName();
  RefreshIcon();
}

void JoinChallengeUI::RefreshIcon() { imgIcon->SetSprite(ChallengeManager::m_PlayerIcon()); }

void JoinChallengeUI::OnClickConfirmBtn() {
  constexpr int kLongestName = 10;
  if (textNickName->text.empty()) return GameHelper::Tip("请输入用户名");
  // Length is counted in characters, not bytes: ten Chinese characters take 30 bytes in UTF-8 and
  // still pass, while an eleventh is refused.
  if (Utf8Length(textNickName->text) > kLongestName) return GameHelper::Tip("昵称不能超过十个字");
  ChallengeManager::instance->SetPlayerNickName(textNickName->text);
  // The name is handed over before this choice. With the flag set the panel closes and ChallengeUI
  // opens; otherwise it stays open and reloads the stored name and icon.
  ChallengeManager::instance->_isJoinChallenge ? JoinIn() : Refresh();
}

void JoinChallengeUI::OnClickChangeIconBtn() { ChangeIconUI::Show(); }

void JoinChallengeUI::JoinIn() {
  OnClose();
  ChallengeUI::Show();
}

void JoinChallengeUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::JOINCHALLENGEUI, false); }

}  // namespace tamber
