/*
 * Lights a cell of a role's picture after a watched video and grants the role when enough have
 * been watched. RefreshPage draws the panel from the saved cells and the counter
 * CurrentUnlockRoleCount. Both video buttons end in LightTamberCallBack, which raises the counter,
 * saves a cell and starts one of two routines: CloseDelay, which goes back to RefreshPage, or
 * ShowModel, which presents the new role. ShowTamber has to fill unlockList before CheckSaveGrid
 * can pick a cell from it.
 */
#include "shop/panels/light_tamber_panel.h"

#include <fmt/core.h>

#include "engine/animation/motion.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/fragment_widgets.h"
#include "progression/roles/role_manager.h"
#include "shop/adverts/video_services.h"
#include "ui/game_helper.h"
#include "ui/models/ui_model_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LightTamberPanel)

namespace {

// The two roles that have a picture of cells here. A further role needs its own picture, its own
// key and a branch in ShowTamber and CellKey.
constexpr int kChristmasRole = 102, kKungFuRole = 104;
constexpr int kCells = 9;
constexpr float kPauseAfterCell = 1.2f, kPauseBeforeModel = 1;

// Cell 3 of role 104 is kept under "_KungFuTamber3". Any other role gets the second prefix, so
// callers should pass only the two known roles.
std::string CellKey(int roleId, const SceneObject& cell) {
  return fmt::format("{}{}",
                     roleId == kKungFuRole ? LightTamberPanel::KungFuTamber : LightTamberPanel::ChristTamber,
                     cell.Find<FragnentInNineGrid>()->index);
}

// With 4 videos counted it gives "5".
std::string VideosLeft() { return std::to_string(kCells - CommonDefine::CurrentUnlockRoleCount()); }

const std::string& NameOf(int roleId) { return RoleManager::instance->GetRoleAttrsByItemID(roleId).name; }

}  // namespace

void LightTamberPanel::Describe(Fields<LightTamberPanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("kungFuTamberOne", &LightTamberPanel::kungFuTamberOne);
  fields.Add("chrisTamberOne", &LightTamberPanel::chrisTamberOne);
  fields.Add("kungFuTamberParent", &LightTamberPanel::kungFuTamberParent);
  fields.Add("chrisTamberParent", &LightTamberPanel::chrisTamberParent);
  fields.Add("titleText", &LightTamberPanel::titleText);
  fields.Add("countText", &LightTamberPanel::countText);
  fields.Add("descText", &LightTamberPanel::descText);
  fields.Add("nameText", &LightTamberPanel::nameText);
  fields.Add("countDesc", &LightTamberPanel::countDesc);
  fields.Add("confirmButton", &LightTamberPanel::confirmButton);
  fields.Add("videoADButton", &LightTamberPanel::videoADButton);
  fields.Add("ZentraVideoBtn", &LightTamberPanel::ZentraVideoBtn);
  fields.Add("lightEffect", &LightTamberPanel::lightEffect);
  fields.Add("ligntEffectTime", &LightTamberPanel::ligntEffectTime);
  fields.Add("m_modelHelper", &LightTamberPanel::m_modelHelper);
  fields.Message("OnClikcViDeoBtn", &LightTamberPanel::OnClikcViDeoBtn);
  fields.Message("OnclickZentraVideoBtn", &LightTamberPanel::OnclickZentraVideoBtn);
  fields.Message("OnClose", &LightTamberPanel::OnClose);
}

void LightTamberPanel::Show() {
  GameHelper::ShowPanelCustom<LightTamberPanel>(UIPanelNames::LIGHTTAMBERUI, 1000)->RefreshPage();
}

void LightTamberPanel::RefreshPage() {
  // With no role on offer there is nothing to draw, and the panel closes itself. This also happens
  // when CloseDelay comes back here.
  if (!DataController::instance->IsIOSVideoGetRole()) return OnClose();
  const int roleId = DataController::instance->GetIOSVideoCurrentRoleID();
  descText->text = NameOf(roleId);
  countText->text = VideosLeft();
  titleText->text = "点亮布罗大";
  confirmButton->SetActive(false);
  nameText->Object().SetActive(false);
  ShowTamber(roleId);
  ZentraVideoBtn->Object().SetActive(true);
  videoADButton->Object().SetActive(false);
}

void LightTamberPanel::ShowTamber(int roleId) {
  kungFuTamberOne->SetActive(roleId == kKungFuRole);
  chrisTamberOne->SetActive(roleId == kChristmasRole);
  // Cleared before the early return, so a role without a picture leaves the list empty and
  // CheckSaveGrid then does nothing.
  unlockList.clear();
  if (roleId != kKungFuRole && roleId != kChristmasRole) return;
  for (const Part& cell : (roleId == kKungFuRole ? kungFuTamberParent : chrisTamberParent)->Children()) {
    cell->SetActive(Prefs().Int(CellKey(roleId, *cell)) == 1);
    // Asks for the cell's own flag, just set from the saved value, and not for its state in the
    // tree, which also depends on its parents.
    if (!cell->IsActiveSelf()) unlockList.push_back(cell);
  }
}

void LightTamberPanel::OnClikcViDeoBtn() {
  // Item and count are 0 because the reward is worked out in LightTamberCallBack.
  IosFreeVideoManager::PlayVideo(IosVideoType::选人界面点亮布罗大按钮, 0, 0,
                                 {this, &LightTamberPanel::LightTamberCallBack});
}

void LightTamberPanel::OnclickZentraVideoBtn() {
  ZentraSDKAssist::AndroidPlayVideo(IosVideoType::选人界面点亮布罗大按钮, 0, 0,
                                    {this, &LightTamberPanel::LightTamberCallBack});
}

void LightTamberPanel::LightTamberCallBack(bool watched) {
  const DataController& hub = *DataController::instance;
  const int roleId = hub.GetIOSVideoCurrentRoleID();
  // A video that was not watched, or the lack of a current role, changes neither the counter nor
  // the cells.
  if (!watched || roleId == -1) return;
  CommonDefine::CurrentUnlockRoleCount.Add(1);
  CheckSaveGrid(roleId);
  // Must come before the counter is set to 0 below. After the ninth video it shows 0; read after
  // the reset, it would show 9.
  countText->text = VideosLeft();
  // unlockList still holds the cell that was just lit and is rebuilt only by RefreshPage. A second
  // video during the pause could pick the same cell again and light nothing new.
  AllowVideos(false);
  if (CommonDefine::CurrentUnlockRoleCount() < hub.GetIOSVideoCurrentRoleCount()) {
    Run(CloseDelay());
    return;
  }
  unlockRoleID = roleId;
  // Granted before the presentation starts, so the player has the role even if the panel is closed
  // during ShowModel.
  ItemManager::instance->SetItemCount(roleId, 1);
  CommonDefine::CurrentUnlockRoleCount.Set(0);
  Run(ShowModel(roleId));
}

void LightTamberPanel::CheckSaveGrid(int roleId) {
  if (unlockList.empty()) return;
  const Part cell = unlockList[Random().Int(0, int(unlockList.size()))];
  // Saved before the effects run, so closing the panel early does not lose the cell.
  Prefs().SetInt(CellKey(roleId, *cell), 1);
  MusicManager::PlayOneShotUI("dianliang");
  cell->SetActive(true);
  // It swells as it lights up, so it must lie above its neighbours.
  cell->SetSiblingIndex(SceneObject::kLastSibling);
  cell->Find<Motion>()->Restart();
  Run(SetLightEffect(cell));
}

void LightTamberPanel::AllowVideos(bool allowed) {
  videoADButton->interactable = ZentraVideoBtn->interactable = allowed;
}

Routine LightTamberPanel::SetLightEffect(Part cell) {
  // On the cell, so that it swells with it.
  lightEffect->SetParent(cell, Keep::LocalPose);
  // Puts the effect at the origin of its new parent; it is one shared object that moves from cell
  // to cell.
  lightEffect->SetLocalPosition({});
  lightEffect->SetActive(true);
  co_await Seconds(ligntEffectTime);
  lightEffect->SetActive(false);
}

Routine LightTamberPanel::CloseDelay() {
  // With the default ligntEffectTime of 1 second the light is out before the redraw at 1.2
  // seconds.
  co_await Seconds(kPauseAfterCell);
  AllowVideos(true);
  // Comes last because it may close the panel, and OnClose stops this routine too.
  RefreshPage();
}

// The parameter hides the field of the same name, so the routine keeps the role it was started
// with.
Routine LightTamberPanel::ShowModel(int unlockRoleID) {
  co_await Seconds(kPauseBeforeModel);
  for (const Part& part : countDesc) part->SetActive(false);
  kungFuTamberOne->SetActive(false);
  chrisTamberOne->SetActive(false);
  videoADButton->Object().SetActive(false);
  ZentraVideoBtn->Object().SetActive(false);

  m_modelHelper->Object().SetActive(true);
  m_modelHelper->init(unlockRoleID);
  GameHelper::Tip("恭喜获得:" + NameOf(unlockRoleID));
  nameText->Object().SetActive(true);
  nameText->text = NameOf(unlockRoleID);
  titleText->text = "恭喜获得";
  confirmButton->SetActive(true);
}

void LightTamberPanel::OnClose() {
  // Without this, a waiting CloseDelay or ShowModel would go on to change a panel that has been
  // closed.
  StopAllRoutines();
  GameHelper::HidePanelCustom(UIPanelNames::LIGHTTAMBERUI, true);
}

}  // namespace tamber
