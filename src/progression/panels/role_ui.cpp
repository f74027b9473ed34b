/*
 * Runs the panel where the player browses, buys and upgrades roles, with the chosen role standing
 * in the showcase scene. The role manager holds the current role id, and the panel keeps the
 * matching index from which its texts, buttons and model are drawn. Browsing takes a lock, walks
 * the old model out, refreshes everything for the new role and walks that one in before the lock
 * opens. Item events redraw the panel in place, and closing it hands the scene back to the main
 * menu.
 */
#include "progression/panels/role_ui.h"

#include <fmt/core.h>

#include "engine/animation/clip_player.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "events/daily/on_trial_manager.h"
#include "foundation/log.h"
#include "gameflow/data_controller.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/menu/main_ui.h"
#include "online/panels/competition_ui.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/item_events.h"
#include "progression/panels/role_model_animation_control.h"
#include "progression/roles/exp_manager.h"
#include "progression/roles/fight_value_manger.h"
#include "progression/roles/role_manager.h"
#include "shop/gifts/gift_push_manager.h"
#include "shop/payment/pay_price_helper.h"
#include "ui/dialog_ui.h"
#include "ui/game_helper.h"
#include "ui/models/ui_model_helper.h"
#include "ui/music_manager.h"
#include "ui/widgets/swipe_listeners.h"

namespace tamber {

ENGINE_COMPONENT(RoleUI)

namespace {

/// The role whose idle clip cracks the screen.
constexpr int kWreckerIndex = 11;

/// These roles' idle clips are entrances of their own.
bool WalksIn(int index) { return index != 5 && index != 10 && index != kWreckerIndex; }

// Clip names count from 1 and indexes from 0, so index 0 plays "Idle1" and index 11 plays
// "Idle12".
std::string IdleClip(int index) { return fmt::format("Idle{}", index + 1); }

DemoSceneManager& Showcase() { return *DemoSceneManager::instance(); }

// Looks the component up afresh on whatever model stands in the showcase now. It gives null when
// there is no model or the model lacks the component. A result kept across a change of role would
// belong to the old model.
template <class T>
engine::Ref<T> OnShownModel() {
  const engine::Ref<engine::SceneObject> model = Showcase().m_UIModelHelper->m_model;
  return model ? model->FindInChildren<T>() : nullptr;
}

// With 5 slots, a count of 3 lights the first three and darkens the rest. A count above the number
// of slots lights them all, and zero lights none.
void ShowFirst(const std::vector<RoleUI::Part>& slots, int count) {
  for (int i = 0; i < std::ssize(slots); ++i) slots[i]->SetActive(i < count);
}

/// Championships of these kinds charge an entry fee.
bool HasPaidForChampionship() {
  // The kind is the part before the first underscore, so a condition such as "2_50" is of kind
  // "2". The fee counts as paid only while the player has also joined.
  const std::string kind = engine::Split(DataController::instance->GetCompetitionCondition(), '_')[0];
  return CompetitionUI::Is_JoinCompetition && (kind == "2" || kind == "3");
}

}  // namespace

void RoleUI::Describe(engine::Fields<RoleUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textName", &RoleUI::textName);
  fields.Add("textDescribe", &RoleUI::textDescribe);
  fields.Add("textExpLevel", &RoleUI::textExpLevel);
  fields.Add("textFightValue", &RoleUI::textFightValue);
  fields.Add("textCompetitionTitle", &RoleUI::textCompetitionTitle);
  fields.Add("imgExpProgress", &RoleUI::imgExpProgress);
  fields.Add("m_BuyPrice", &RoleUI::m_BuyPrice);
  fields.Add("m_UISliderListener", &RoleUI::m_UISliderListener);
  fields.Add("m_NodeList", &RoleUI::m_NodeList);
  fields.Add("m_NodeDistance", &RoleUI::m_NodeDistance);
  fields.Add("m_Stars", &RoleUI::m_Stars);
  fields.Add("m_StarsFatherXAdd", &RoleUI::m_StarsFatherXAdd);
  fields.Add("m_Bloods", &RoleUI::m_Bloods);
  fields.Add("objCUPayImages", &RoleUI::objCUPayImages);
  fields.Add("objBuyBtn", &RoleUI::objBuyBtn);
  fields.Add("objUpgradeBtn", &RoleUI::objUpgradeBtn);
  fields.Add("objMaxLevel", &RoleUI::objMaxLevel);
  fields.Add("objOnTrialBtn", &RoleUI::objOnTrialBtn);
  fields.Add("breakScreen", &RoleUI::breakScreen);
  fields.Add("objRoleGiftBtn", &RoleUI::objRoleGiftBtn);
  fields.Add("objLightTamber", &RoleUI::objLightTamber);
  fields.Add("objCUPayMonthlyBtn", &RoleUI::objCUPayMonthlyBtn);
  fields.Add("objCMPayMonthlyBtn", &RoleUI::objCMPayMonthlyBtn);
  fields.Add("objPlantingTreeBtn", &RoleUI::objPlantingTreeBtn);
  fields.Add("objWinterPartyBtn", &RoleUI::objWinterPartyBtn);
  fields.Add("objFreeVideoBtn", &RoleUI::objFreeVideoBtn);
  fields.Add("objDailyVideoBtn", &RoleUI::objDailyVideoBtn);
  fields.Add("objVipBtn", &RoleUI::objVipBtn);
  fields.Add("objLotteryBtn", &RoleUI::objLotteryBtn);
  fields.Add("ZentraobjDailyVideoBtn", &RoleUI::ZentraobjDailyVideoBtn);
  fields.Add("objAndroidVideoBtn", &RoleUI::objAndroidVideoBtn);
  fields.Add("ZentraVideoBtn", &RoleUI::ZentraVideoBtn);
  fields.Add("objCompetitionMark", &RoleUI::objCompetitionMark);
  fields.Add("showBreakScreenKeyFrame", &RoleUI::showBreakScreenKeyFrame);
  fields.Add("roleWalkKeyframe", &RoleUI::roleWalkKeyframe);
  fields.Message("OnClose", &RoleUI::OnClose);
  fields.Message("OnClickPreRole", &RoleUI::OnClickPreRole);
  fields.Message("OnClickNextRole", &RoleUI::OnClickNextRole);
  fields.Message("OnClickStartEndlessGame", &RoleUI::OnClickStartEndlessGame);
  fields.Message("OnClickStartGameWorldCup", &RoleUI::OnClickStartGameWorldCup);
  fields.Message("OnClickBuyBtn", &RoleUI::OnClickBuyBtn);
  fields.Message("OnClickUpgradeBtn", &RoleUI::OnClickUpgradeBtn);
  fields.Message("OnClickAwardBtn", &RoleUI::OnClickAwardBtn);
  fields.Message("OnClickPetBtn", &RoleUI::OnClickPetBtn);
  fields.Message("OnClickRoleGiftBtn", &RoleUI::OnClickRoleGiftBtn);
  fields.Message("OnClickRedPacketBtn", &RoleUI::OnClickRedPacketBtn);
  fields.Message("OnClickShoesBtn", &RoleUI::OnClickShoesBtn);
  fields.Message("OnClickVipBtn", &RoleUI::OnClickVipBtn);
  fields.Message("OnClickPlantingTreeBtn", &RoleUI::OnClickPlantingTreeBtn);
  fields.Message("OnClickWinterPartyBtn", &RoleUI::OnClickWinterPartyBtn);
  fields.Message("OnClickCUPayMonthlyBtn", &RoleUI::OnClickCUPayMonthlyBtn);
  fields.Message("OnClickCMPayMonthlyBtn", &RoleUI::OnClickCMPayMonthlyBtn);
  fields.Message("OnClickLotteryBtn", &RoleUI::OnClickLotteryBtn);
  fields.Message("OnClickLightTamber", &RoleUI::OnClickLightTamber);
  fields.Message("OnClickPlayVideoBtn", &RoleUI::OnClickPlayVideoBtn);
  fields.Message("OnClickPlayDailyVideoBtn", &RoleUI::OnClickPlayDailyVideoBtn);
  fields.Message("OnclickZentraVideoBtn", &RoleUI::OnclickZentraVideoBtn);
  fields.Message("OnclickZentraDailyVideoBtn", &RoleUI::OnclickZentraDailyVideoBtn);
  fields.Message("OnClickAndroidVideoBtn", &RoleUI::OnClickAndroidVideoBtn);
  fields.Message("OnClickOnTrialBtn", &RoleUI::OnClickOnTrialBtn);
}

// Refresh comes first because it sets cur_RoleIndex, which the idle clip, the music and the
// cracking screen all use. A role id of -1 keeps the current role.
void RoleUI::Show(int roleId) {
  RoleUI& panel = *GameHelper::ShowPanelCustom<RoleUI>(UIPanelNames::ROLEUI, 0);
  panel.Refresh(roleId);
  Showcase().CameraMoveNear();
  Showcase().PlayIdle(panel.cur_RoleIndex);
  GiftPushManager::instance->IsShowGiftUI(PushUIDesPos::RoleUI);
  Showcase().IsShowLight(true);
  panel.RefreshMonthlyGiftButtons();
  // Opens the lock whatever an earlier visit left behind, or the arrows and the close button would
  // not respond.
  panel.Is_Lock = false;
  MusicManager::PlayRoleMusic(panel.cur_RoleIndex);
  panel.breakScreen->SetActive(false);
  panel.Run(panel.BreakScreen(panel.cur_RoleIndex));
}

void RoleUI::WhenCreated() {
  instance = this;
  m_NodeList->SetGap(m_NodeDistance);
  m_UISliderListener->OnSlideEvent = {this, &RoleUI::OnSlider};
}

void RoleUI::WhenEnabled() {
  IptvPanel::WhenEnabled();
  Showcase().IsShowUICamera(true);
  // Paired with the call in WhenDisabled, so a hidden panel gets no item events.
  ListenToItems({this, &RoleUI::OnItemEvent}, true);
  ShowEntryAdverts();
  DataController::isAlreadyRelive = false;
}

void RoleUI::WhenDisabled() {
  IptvPanel::WhenDisabled();
  ListenToItems({this, &RoleUI::OnItemEvent}, false);
}

void RoleUI::OnItemEvent(const std::any&, const GameEvent& event) {
  const int recounted = RecountedItem(event);
  const std::string tag = recounted == ItemID::None ? "" : ItemManager::instance->GetItem(recounted)->tag;
  // A change to any role item calls for a redraw, because the node list marks ownership for every
  // role, not just the one shown. An upgrade matters only for the shown role. The -1 keeps that
  // role in place.
  if (tag == "role" || UpgradedItem(event) == RoleId()) Refresh(-1);
  // Shoes need no redraw of the panel; the shown model just checks again whether they are owned.
  if (const auto model = OnShownModel<RoleModelAnimationControl>(); model && tag == "shoes")
    model->CheckIsShowShoes();
}

// The reverse of the subtraction in Refresh: index 0 is Role1 and index 3 is the id three above
// it. Role ids must therefore stay consecutive and in display order.
int RoleUI::RoleId() const { return ItemID::Role1 + cur_RoleIndex; }

const RoleAttr& RoleUI::Role() const { return RoleManager::instance->GetRoleAttrsByItemID(RoleId()); }

void RoleUI::Refresh(int roleId) {
  RoleManager& roles = *RoleManager::instance;
  if (roleId != -1) roles.SetCurRoleId(roleId);
  // The index is taken back from the manager, so it is right for -1 too. All that follows depends
  // on it through RoleId().
  cur_RoleIndex = roles.cur_RoleId() - ItemID::Role1;

  Showcase().ShowRoleModel(RoleId());
  Showcase().IsShowTamber2(Role());
  RefreshDetails();
  RefreshActionButton();
  RefreshSideButtons();
  m_NodeList->Show(roles.RoleCount(), cur_RoleIndex,
                   [](int index) { return ItemManager::Owns(ItemID::Role1 + index); });
}

void RoleUI::RefreshDetails() {
  const RoleAttr& role = Role();
  textName->text = role.name;
  textDescribe->text = role.describe;
  textExpLevel->text = std::to_string(ExpManager::instance->curLevel());
  imgExpProgress->fill = ExpManager::instance->GetCurLevelPercent(RoleId());
  textFightValue->text = std::to_string(FightValueManger::instance->GetTotalFightValue());
  ShowFirst(m_Stars, role.starNum);
  if (!m_Stars.empty() && m_Stars[0] && m_Stars[0]->Parent()) {
    engine::SceneObject& stars = *m_Stars[0]->Parent();
    // The unshifted place is remembered once, and each shift is measured from it. Measuring from
    // the current place would push the row further with every refresh.
    if (!starsPlace) starsPlace = stars.LocalPosition();
    // Moves the row to make up for the dark slots. With 5 slots, 3 stars and an offset of 20, two
    // are missing and the row moves by 40. A role with more stars than slots does not move it.
    const int missing = std::max(0, int(m_Stars.size()) - role.starNum);
    stars.SetLocalPosition(*starsPlace + engine::Vector3{m_StarsFatherXAdd * float(missing), 0, 0});
  }
  ShowFirst(m_Bloods, role.Iitem()->Level());
}

// Exactly one of the four shows: trial or buy for a role not owned, upgrade or top level for an
// owned one. The trial takes the place of the buy button and is offered on iOS alone.
void RoleUI::RefreshActionButton() {
  const RoleAttr& role = Role();
  const bool owned = role.isGet();
  const bool atTop = role.Iitem()->Level() >= role.maxLevel;
  const bool onTrial = !owned && DataController::IsIos() && DataController::instance->Is_CanTrial &&
                       OnTrialManager::instance->CheckIsOnTrial(OnTrialType::人物, RoleId());
  objOnTrialBtn->SetActive(onTrial);
  objBuyBtn->SetActive(!owned && !onTrial);
  objUpgradeBtn->SetActive(owned && !atTop);
  objMaxLevel->SetActive(owned && atTop);
  // The price is filled in just when its button is on show, as the other three cases do not use
  // it.
  if (objBuyBtn->IsActiveSelf()) m_BuyPrice->SetPrice(role.unlockPayconfigId, true);
}

void RoleUI::Browse(int step) {
  MusicManager::PlayButtonClick();
  // Takes the lock and learns in one step whether it was already taken. A click during a switch
  // still makes its sound but turns no page; SwitchTo opens the lock once the new role is in.
  if (std::exchange(Is_Lock, true)) return;
  ShowRoles(TurnPage(cur_RoleIndex, step, RoleManager::instance->RoleCount()));
}

void RoleUI::ShowRoles(int index) {
  cur_RoleIndex = index;
  RoleManager::instance->SetCurRoleId(RoleId());
  // A BreakScreen still waiting for the last role would otherwise crack the screen over the new
  // one.
  StopAllRoutines();
  Run(SwitchTo(index));
}

// Walks the old model out, swaps it and brings the new one in. The new id is already stored when
// this starts, but the old model stays up until Refresh.
engine::Routine RoleUI::SwitchTo(int index) {
  // The routine that would have hidden the crack may just have been stopped, so it is hidden here.
  breakScreen->SetActive(false);
  engine::Ref<engine::ClipPlayer> clips = OnShownModel<engine::ClipPlayer>();
  if (!clips) {
    Log::e("人物切换动画组件丢失");
    co_return;
  }
  OnShownModel<RoleModelAnimationControl>()->SetWalkAnim();
  clips->Play("WalkOutMirror");
  co_await engine::Seconds(clips->State("WalkOutMirror").Length());

  Refresh(-1);
  MusicManager::PlayRoleMusic(index);
  // Refresh has put up another model, so the clip player must be fetched again.
  clips = OnShownModel<engine::ClipPlayer>();
  if (!clips) {
    Log::e("人物切换动画组件丢失");
    co_return;
  }
  OnShownModel<RoleModelAnimationControl>()->SetWalkAnim();
  if (WalksIn(index)) {
    clips->Play("WalkIntoMirror");
    co_await engine::Seconds(clips->State("WalkIntoMirror").Length());
  }

  // The lock opens before the idle clip, so the player can browse on without sitting through it.
  Is_Lock = false;
  OnShownModel<RoleModelAnimationControl>()->SetIdleAnim();
  if (clips->Has(IdleClip(index))) {
    Run(BreakScreen(index));
    // A queued clip waits for the one that is playing. Roles that do not walk in stop it, so their
    // entrance starts at once.
    if (!WalksIn(index)) clips->Stop();
    clips->PlayQueued(IdleClip(index));
  }
  // The plain idle follows the role's own clip, or plays alone if the role has none.
  clips->PlayQueued("Idle");
}

engine::Routine RoleUI::BreakScreen(int index) {
  if (index != kWreckerIndex) co_return;
  const float clipSeconds = OnShownModel<engine::ClipPlayer>()->State(IdleClip(index)).Length();
  // The wait is a share of the idle clip: for a clip of 4 s and a share of 0.5, the crack appears
  // after 2 s. The routine must start together with the clip to match it.
  co_await engine::Seconds(clipSeconds * showBreakScreenKeyFrame);
  breakScreen->SetActive(true);
  co_await engine::Seconds(showBreakScreenKeyFrame);
  breakScreen->SetActive(false);
}

void RoleUI::OnClose() {
  // Closing waits for a running switch to finish, so the model is not left halfway through its
  // walk.
  if (Is_Lock) return;
  MusicManager::PlayButtonClick();
  if (!HasPaidForChampionship()) {
    ReturnToMainMenu();
    if (MainUI::instance) MainUI::instance->PlayLogoAnim();
    return;
  }
  // Staying changes nothing. Leaving goes to the menu and gives up the championship, so the next
  // visit does not ask again.
  const auto answered = [this](bool stay) {
    if (stay) return;
    ReturnToMainMenu();
    CompetitionUI::Is_JoinCompetition = false;
  };
  DialogUI::ShowDialog("您正在参加争霸赛,返回后报名费将不会返还,建议您继续比赛。", WhileAlive(answered),
                       /*isPay=*/false, DialogAttr::kNoPrice, {}, /*showShop=*/true);
}

// Undoes the camera move made in Show and seats the role that was shown last, so the menu opens
// with the same one.
void RoleUI::ReturnToMainMenu() {
  GameHelper::HidePanelCustom(UIPanelNames::ROLEUI, false);
  Showcase().CameraMoveFar();
  Showcase().PlaySit(cur_RoleIndex);
  MainUI::Show(false);
}

}  // namespace tamber
