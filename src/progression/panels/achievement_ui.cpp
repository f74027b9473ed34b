/*
 * Shows the state of AchievementManager in three places: the list of achievements, the panel of
 * score rewards and a banner for new completions. The two panels are redrawn from the manager when
 * they are shown, so the manager must exist first. The list opens the reward panel, which on
 * closing has the list count its waiting rewards again. The banner works apart from them, from a
 * queue that ShowTips() fills and Announce() empties.
 */
#include "progression/panels/achievement_ui.h"

#include <fmt/core.h>

#include "engine/animation/tween.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

ENGINE_COMPONENT(AchievementUIItem)
ENGINE_COMPONENT(AchievementUI)
ENGINE_COMPONENT(AchievementRewardUI)
ENGINE_COMPONENT(AchievementTipsUI)

namespace {

// The badge, the halo and the click all ask this one question, so they cannot disagree about a
// tier.
bool IsClaimable(int tier) {
  return AchievementManager::instance->IsScoreCanGetReward(tier) && !AchievementManager::IsGotReward(tier);
}

}  // namespace

void AchievementUIItem::Describe(engine::Fields<AchievementUIItem>& fields) {
  fields.Add("textDescribe", &AchievementUIItem::textDescribe);
  fields.Add("textRewardScore", &AchievementUIItem::textRewardScore);
  fields.Add("textProgress", &AchievementUIItem::textProgress);
  fields.Add("textNotComplete", &AchievementUIItem::textNotComplete);
  fields.Add("objComplete", &AchievementUIItem::objComplete);
}

// A complete row shows only its mark. An incomplete one shows the plain text or the progress,
// depending on its type; a type outside both ranges shows neither. The ranges compare enumerators,
// so they depend on the order in which AchievementType declares them.
void AchievementUIItem::Refresh(const AchievementAttr& row) {
  using enum AchievementType;
  const auto type = static_cast<AchievementType>(row.type);
  textDescribe->text = row.describe;
  textRewardScore->text = std::to_string(row.achievementScore);
  textProgress->text =
      fmt::format("{}/{}", AchievementManager::instance->GetAchievementProgress(row.type), row.requireCount);
  objComplete->SetActive(row.isComplete);
  textNotComplete->Object().SetActive(!row.isComplete && type >= 单局达到积分 && type <= 单局奔跑距离);
  textProgress->Object().SetActive(!row.isComplete && type >= 进行游戏次数 && type <= 累计击败洛马斯);
}

void AchievementUI::Describe(engine::Fields<AchievementUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("objItemTemplate", &AchievementUI::objItemTemplate);
  fields.Add("transItemFather", &AchievementUI::transItemFather);
  fields.Add("objTip", &AchievementUI::objTip);
  fields.Add("textNum", &AchievementUI::textNum);
  fields.Add("m_ItemDistanceAdd", &AchievementUI::m_ItemDistanceAdd);
  fields.Message("OnClickExchangeBtn", &AchievementUI::OnClickExchangeBtn);
  fields.Message("OnClose", &AchievementUI::OnClose);
}

void AchievementUI::Show() {
  // Must be read before the panel is shown: creating it sets the instance, and WhenCreated() has
  // then already filled the rows.
  const bool built = bool(instance);
  AchievementUI& panel = *GameHelper::ShowPanelCustom<AchievementUI>(UIPanelNames::ACHIEVEMENTUI, 0);
  // A hidden list comes back as it was left; its rows catch up with what was done meanwhile.
  if (built) panel.RefreshRows();
  // Needed for a new panel too, since WhenCreated() fills the rows but not the badge.
  panel.CheckTips();
}

// Row i shows achievement i, which RefreshRows() relies on. With a spacing of 100 and 3
// achievements the content is 300 high and the rows sit at -50, -150 and -250, each in the middle
// of its slot.
void AchievementUI::WhenCreated() {
  instance = this;
  const AchievementManager& achievements = *AchievementManager::instance;
  engine::UiRect& content = engine::UiRect::Of(*transItemFather);
  content.SetSize({content.Size().x, m_ItemDistanceAdd * achievements.AchievementCount()});
  for (int i = 0; i < achievements.AchievementCount(); ++i) {
    const auto row = engine::Instantiate(objItemTemplate, transItemFather);
    // Switched on explicitly, so the template itself can stay hidden.
    row->SetActive(true);
    row->SetLocalPosition({0, -m_ItemDistanceAdd * (i + 0.5f), 0});
    m_ItemsAttrList.emplace_back(row->Find<AchievementUIItem>())->Refresh(achievements.GetAchievementAttr(i));
  }
}

void AchievementUI::RefreshRows() {
  const AchievementManager& achievements = *AchievementManager::instance;
  // Stops at the shorter of the two, so a changed number of achievements cannot lead past the rows
  // that were built.
  for (int i = 0; i < int(m_ItemsAttrList.size()) && i < achievements.AchievementCount(); ++i)
    m_ItemsAttrList[i]->Refresh(achievements.GetAchievementAttr(i));
}

// Counts the tiers that can be claimed now; at 0 the whole badge is hidden.
void AchievementUI::CheckTips() {
  int waiting = 0;
  for (int tier = 0; tier < AchievementRewardUI::RewardCount; ++tier) waiting += IsClaimable(tier);
  objTip->SetActive(waiting > 0);
  textNum->text = std::to_string(waiting);
}

void AchievementUI::OnClickExchangeBtn() {
  MusicManager::PlayButtonClick();
  AchievementRewardUI::Show();
}

void AchievementUI::OnClose() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::ACHIEVEMENTUI, false);
}

void AchievementRewardUI::Tier::Describe(engine::Fields<Tier>& fields) {
  fields.Add("objHalo", &Tier::objHalo);
  fields.Add("objGotRewardMark", &Tier::objGotRewardMark);
  fields.Add("objProgress", &Tier::objProgress);
}

void AchievementRewardUI::Describe(engine::Fields<AchievementRewardUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("tiers", &AchievementRewardUI::tiers);
  fields.Add("textScore", &AchievementRewardUI::textScore);
  fields.Message("OnClickGetReward", &AchievementRewardUI::OnClickGetReward);
  fields.Message("OnClose", &AchievementRewardUI::OnClose);
}

void AchievementRewardUI::Show() {
  GameHelper::ShowPanelCustom<AchievementRewardUI>(UIPanelNames::ACHIEVEMENTREWARDUI, 0)->Refresh();
}

// Each bar covers only the stretch from the previous threshold to its own. With thresholds of 10
// and 30, a score of 20 fills the second bar by (20 - 10) / (30 - 10), which is half.
void AchievementRewardUI::Refresh() {
  const int points = AchievementManager::instance->Data().achievementScore;
  textScore->text = std::to_string(points);
  int lastThreshold = 0;
  for (int tier = 0; tier < RewardCount; ++tier) {
    const int threshold = AchievementManager::m_RewardNeedScore[tier];
    // The checked at() stops a list with too few tiers here; the plain indexing below depends on
    // it.
    tiers.at(tier).objHalo->SetActive(IsClaimable(tier));
    tiers[tier].objGotRewardMark->SetActive(points >= threshold && AchievementManager::IsGotReward(tier));
    // The exchange hands over the previous threshold and stores this one for the next tier in a
    // single step. The first tier starts from 0.
    tiers[tier].objProgress->fill =
        engine::InverseLerp(std::exchange(lastThreshold, threshold), threshold, points);
  }
}

void AchievementRewardUI::OnClickGetReward(int tier) {
  MusicManager::PlayButtonClick();
  // Asked again at the click because the button itself is not switched off here: a tier that is
  // out of reach or already taken only makes the click sound.
  if (!IsClaimable(tier)) return;
  AchievementManager::instance->GetReward(tier);
  Refresh();
}

void AchievementRewardUI::OnClose() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::ACHIEVEMENTREWARDUI, false);
  // A claimed reward lowers the number on the list's badge. The list may not have been built,
  // hence the test.
  if (AchievementUI::instance) AchievementUI::instance->CheckTips();
}

void AchievementTipsUI::Describe(engine::Fields<AchievementTipsUI>& fields) {
  fields.Add("m_StartPos", &AchievementTipsUI::m_StartPos);
  fields.Add("m_EndPos", &AchievementTipsUI::m_EndPos);
  fields.Add("m_StartInTime", &AchievementTipsUI::m_StartInTime);
  fields.Add("m_StopTime", &AchievementTipsUI::m_StopTime);
  fields.Add("m_EndOutTime", &AchievementTipsUI::m_EndOutTime);
  fields.Add("objContent", &AchievementTipsUI::objContent);
  fields.Add("textTips", &AchievementTipsUI::textTips);
}

// Restarts the queue instead of running two banners at once. New entries go behind those still
// waiting, and an interrupted one is shown again from its start, as it is still at the front. An
// empty list stops and hides the banner but leaves the queue for the next call.
void AchievementTipsUI::ShowTips(const std::vector<AchievementAttr>& completed) {
  StopAllRoutines();
  objContent->SetActive(false);
  if (completed.empty()) return;
  m_CompleteList.insert(m_CompleteList.end(), completed.begin(), completed.end());
  Run(Announce());
}

// An entry leaves the queue only after its banner is hidden, which lets ShowTips() interrupt
// without losing it.
engine::Routine AchievementTipsUI::Announce() {
  for (; !m_CompleteList.empty(); m_CompleteList.pop_front()) {
    textTips->text = m_CompleteList.front().describe + "\n";
    objContent->SetLocalPosition(m_StartPos);
    objContent->SetActive(true);
    engine::MoveTo(*objContent, m_EndPos, m_StartInTime);
    // MoveTo() does not hold the routine up, so this wait covers both the slide in and the pause:
    // 0.5 and 2 seconds make 2.5.
    co_await engine::Seconds(m_StartInTime + m_StopTime);
    engine::MoveTo(*objContent, m_StartPos, m_EndOutTime);
    // Lets the slide out finish before the banner is hidden and the next text is set.
    co_await engine::Seconds(m_EndOutTime);
    objContent->SetActive(false);
  }
}

}  // namespace tamber
