/*
 * Plays the trip to a made-up neighbour's home and back behind a curtain of clouds. On the way out
 * the loading panel closes its clouds, shows a search of random length, opens the visit panel and
 * parts the clouds; on the way back it waits a fixed time and opens the planting panel instead.
 * The visit panel rolls a kind of home, which settles both the tree's animation and the gift, and
 * a press of the visit button throws that gift out. Leaving starts the loading panel again and
 * hides the visit panel once the clouds have had time to close.
 */
#include "events/planting/home_visits.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "events/planting/planting_tree_panel.h"
#include "events/rules.h"
#include "gameflow/common_define.h"
#include "gameflow/flow_steps.h"
#include "ui/game_helper.h"

namespace tamber {

ENGINE_COMPONENT(PlantingLoadingPanel)
ENGINE_COMPONENT(VisitOtherPlayerHomePanel)

namespace {

constexpr const char* kPage = "拜访界面";
/// For the clouds to close, or to part.
constexpr float kCloudSeconds = 0.5f;

}  // namespace

void PlantingLoadingPanel::Describe(engine::Fields<PlantingLoadingPanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("backWaitTime", &PlantingLoadingPanel::backWaitTime);
  fields.Add("minTime", &PlantingLoadingPanel::minTime);
  fields.Add("maxTime", &PlantingLoadingPanel::maxTime);
  fields.Add("magnifier", &PlantingLoadingPanel::magnifier);
  fields.Add("bgImage", &PlantingLoadingPanel::bgImage).Optional();
  fields.Add("searchAnimator", &PlantingLoadingPanel::searchAnimator);
  fields.Add("decorations", &PlantingLoadingPanel::decorations);
}

void PlantingLoadingPanel::Show(bool isBack) {
  const auto panel =
      GameHelper::ShowPanelCustom<PlantingLoadingPanel>(UIPanelNames::PLANTINHLOADINGPANEL, 1000);
  // A trip still under way is dropped first; otherwise two Travel routines would drive the same
  // clouds and each would close the panel.
  panel->StopAllRoutines();
  panel->Run(panel->Travel(isBack));
}

engine::Routine PlantingLoadingPanel::Travel(bool isBack) {
  magnifier->SetActive(false);
  ShowAnimation(!isBack);
  for (const auto& cloud : decorations) cloud->Restart();
  if (isBack) {
    // This wait also covers the closing of the clouds, so keep it longer than kCloudSeconds, or
    // the planting panel appears before they have met.
    co_await engine::Seconds(backWaitTime);
    PlantingTreePanel::Show();
  } else {
    // With the default times the way out takes 2 to 3 seconds: 0.5 for the clouds to close, 1 to 2
    // of search and 0.5 for them to part.
    const float search = engine::Random().Float(minTime, maxTime);
    co_await engine::Seconds(kCloudSeconds);
    magnifier->SetActive(true);
    co_await engine::Seconds(search);
    magnifier->SetActive(false);
    ShowAnimation(false);
    VisitOtherPlayerHomePanel::Show();
  }
  for (const auto& cloud : decorations) cloud->PlayBackwards();
  // Moved to the last place among its siblings, so that the clouds part over the page just shown
  // and not behind it.
  Object().SetSiblingIndex(engine::SceneObject::kLastSibling);
  co_await engine::Seconds(kCloudSeconds);
  Close();
}

void PlantingLoadingPanel::Close() { GameHelper::HidePanelCustom(UIPanelNames::PLANTINHLOADINGPANEL, false); }

void PlantingLoadingPanel::ShowAnimation(bool on) const { searchAnimator->SetEnabled(on); }

void PlantingLoadingPanel::InitDotweenAnimation() const {
  for (const auto& cloud : decorations) cloud->Finish();
}

void VisitOtherPlayerHomePanel::Describe(engine::Fields<VisitOtherPlayerHomePanel>& fields) {
  fields.Extends<TreePanel>();
  fields.Add("rateArray", &VisitOtherPlayerHomePanel::rateArray);
  fields.Add("rewardItems", &VisitOtherPlayerHomePanel::rewardItems);
  fields.Add("treeAnimName", &VisitOtherPlayerHomePanel::treeAnimName);
  fields.Add("visitButton", &VisitOtherPlayerHomePanel::visitButton);
  fields.Add("textName", &VisitOtherPlayerHomePanel::textName);
  fields.Add("waterImage", &VisitOtherPlayerHomePanel::waterImage);
  fields.Add("fertilizeImage", &VisitOtherPlayerHomePanel::fertilizeImage);
  fields.Add("visitFinger", &VisitOtherPlayerHomePanel::visitFinger);
  fields.Message("OnVisitButtonClick", &VisitOtherPlayerHomePanel::OnVisitButtonClick);
  fields.Message("OnBackButtonClick", &VisitOtherPlayerHomePanel::OnBackButtonClick);
  fields.Message("OnClose", &VisitOtherPlayerHomePanel::OnClose);
}

void VisitOtherPlayerHomePanel::Show() {
  GameHelper::ShowPanelCustom<VisitOtherPlayerHomePanel>(UIPanelNames::VISITOTHERPLAYERHOMEPANEL, 0)
      ->RefreshPage();
}

void VisitOtherPlayerHomePanel::RefreshPage() {
  visitFinger->SetActive(!CommonDefine::IsVisitFriend());
  ClearDrops();
  textName->text = fmt::format("50{}的家", engine::Random().Int(1000000, 9999999));
  const int roll = RollPercent();
  // The rates are running upper bounds and must rise. With 15, 50, 85, 100 a roll of 40 passes 15
  // and stops at 50, which gives kind 1. The last kind takes whatever remains, so its own rate is
  // never compared.
  int kind = 0;
  while (kind < kKinds - 1 && roll >= rateArray[kind]) ++kind;
  currentRewardItem = rewardItems[kind];
  tree->Play(treeAnimName[kind], true);
  visitButton->interactable = true;
}

void VisitOtherPlayerHomePanel::OnVisitButtonClick() {
  // Reads and clears the flag in one step, so a second press gives nothing until RefreshPage
  // enables the button again.
  if (!std::exchange(visitButton->interactable, false)) return;
  LogClick(kPage, "拜访按钮");
  CommonDefine::IsVisitFriend.Set(true);
  visitFinger->SetActive(false);
  // "1042_3_1043_2" gives four numbers; the counts 3 and 2 at places 1 and 3 are thrown, and the
  // item ids beside them are not used here.
  const std::vector<int> gift = ParseNumbers(currentRewardItem, '_');
  if (gift.size() != 4) return engine::LogError("奖励物品解析错误");
  Run(ThrowInPairs(waterImage, gift[1], 1));
  Run(ThrowInPairs(fertilizeImage, gift[3], 1));
}

void VisitOtherPlayerHomePanel::OnBackButtonClick() {
  LogClick(kPage, "回家按钮");
  OnClose();
}

void VisitOtherPlayerHomePanel::OnClose() {
  PlantingLoadingPanel::Show(/*isBack=*/true);
  CallLater(kCloudSeconds,
            [] { GameHelper::HidePanelCustom(UIPanelNames::VISITOTHERPLAYERHOMEPANEL, false); });
}

}  // namespace tamber
