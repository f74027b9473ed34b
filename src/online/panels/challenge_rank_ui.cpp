/*
 * Shows the ranking of the player's challenge group, with the prizes and a countdown, and leads on
 * to the start of a challenge. Show opens the panel and Refresh fills it from ChallengeManager,
 * which holds the entries, the player's own place and the reward text. Step then keeps the
 * countdown text current. ChallengeManager's instance has to exist before any of this runs, as it
 * is used without a check.
 */
#include "online/panels/challenge_rank_ui.h"

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "engine/ui/containers.h"
#include "gameflow/loading/loading_ui.h"
#include "gameflow/revive/resurrection_ui.h"
#include "online/logs/log_sender.h"
#include "online/panels/challenge_ui.h"
#include "online/panels/panel_steps.h"
#include "online/ranks/challenge_manager.h"
#include "progression/panels/role_ui.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ChallengeRankUIItem)
ENGINE_COMPONENT(ChallengeRankUI)

void ChallengeRankUIItem::Describe(Fields<ChallengeRankUIItem>& fields) {
  fields.Add("imgRank", &ChallengeRankUIItem::imgRank);
  fields.Add("imgIcon", &ChallengeRankUIItem::imgIcon);
  fields.Add("imgBackGround", &ChallengeRankUIItem::imgBackGround);
  fields.Add("textRank", &ChallengeRankUIItem::textRank);
  fields.Add("textName", &ChallengeRankUIItem::textName);
  fields.Add("textScore", &ChallengeRankUIItem::textScore);
  fields.Add("m_Rank1", &ChallengeRankUIItem::m_Rank1);
  fields.Add("m_Rank2", &ChallengeRankUIItem::m_Rank2);
  fields.Add("m_Rank3", &ChallengeRankUIItem::m_Rank3);
}

// The portrait is chosen by comparing ranks, while the row's tint goes by the entry's mySelf mark.
void ChallengeRankUIItem::Refresh(const ChallengeUserInfo& entry,
                                  const std::optional<ChallengeUserInfo>& own) {
  constexpr Color kOwnRowTint{1, 1, 0, 1};
  // Before the player has a place in the group, every row is someone else's.
  ImageUtil::SetSprite(imgIcon, own && entry.rank == own->rank
                                    ? ChallengeManager::m_PlayerIcon()
                                    : ChallengeManager::instance->PortraitOf(entry.userId));
  textName->text = entry.nickName;
  textScore->text = entry.score;
  imgBackGround->color = entry.mySelf ? kOwnRowTint : Color::kWhite;
  ShowPlace(entry.rank, {m_Rank1, m_Rank2, m_Rank3}, *imgRank, *textRank);
}

// Not registered as a component above: it is a plain element of the panel's m_ChallengeReward
// list, and is described so that its fields can be filled in.
void ChallengeRewardShow::Describe(Fields<ChallengeRewardShow>& fields) {
  fields.Add("imgReward", &ChallengeRewardShow::imgReward);
  fields.Add("textCount", &ChallengeRewardShow::textCount);
}

void ChallengeRankUI::Describe(Fields<ChallengeRankUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_ChallengeReward", &ChallengeRankUI::m_ChallengeReward);
  fields.Add("textTimeCountDown", &ChallengeRankUI::textTimeCountDown);
  fields.Add("objChallengeRankItemTemplate", &ChallengeRankUI::objChallengeRankItemTemplate);
  fields.Add("transItemFather", &ChallengeRankUI::transItemFather);
  fields.Add("m_StartPos", &ChallengeRankUI::m_StartPos);
  fields.Add("m_HeightAdd", &ChallengeRankUI::m_HeightAdd);
  fields.Add("waitTime", &ChallengeRankUI::waitTime);
  fields.Add("interval", &ChallengeRankUI::interval);
  fields.Add("m_ChallengeRankList", &ChallengeRankUI::m_ChallengeRankList);
  fields.Message("OnClose", &ChallengeRankUI::OnClose);
  fields.Message("OnClickStartChallenge", &ChallengeRankUI::OnClickStartChallenge);
}

void ChallengeRankUI::Show() {
  // With a ChallengeUI present, the ranking opens only while that panel is on top, so a late call
  // cannot cover another panel. Without one it opens at once.
  if (ChallengeUI::instance && UIManager::instance->GetTopPanel().Get() != &ChallengeUI::instance->Object())
    return;
  const auto panel = GameHelper::ShowPanelCustom<ChallengeRankUI>(UIPanelNames::CHALLENGERANKUI, 0);
  // Shown before the refresh, because RefreshRank hides it again once the rows are built.
  LoadWaitUI::Show();
  panel->Refresh();
}

void ChallengeRankUI::Refresh() {
  RefreshRankReward();
  ChallengeManager::SaveTime();
  ChallengeManager::instance->isStartOverTime = true;
  ResurrectionUI::compareRank = 0;
  RefreshRank();
}

void ChallengeRankUI::RefreshRankReward() {
  const ChallengeManager& challenge = *ChallengeManager::instance;
  // An unranked challenge leaves the prize slots as they are.
  if (!challenge.IsRanked()) return;
  const std::vector<std::string> places = Split(challenge.GetReward(challenge.m_ChallengeType), ',');
  for (size_t i = 0; i < m_ChallengeReward.size(); ++i) {
    // Slot 0 expects an entry that begins with "1_", slot 1 one with "2_", and so on. An entry
    // "2_15_3" in second place hands "15_3" to ShowPrize. The underscore keeps place 1 from
    // matching "10_". Places beyond the slots are ignored, and a slot without its entry only logs
    // an error.
    const std::string place = std::to_string(i + 1) + "_";
    if (i < places.size() && places[i].starts_with(place)) {
      ShowPrize(places[i].substr(place.size()), m_ChallengeReward[i].imgReward,
                *m_ChallengeReward[i].textCount);
    } else {
      LogError("wrong");
    }
  }
}

void ChallengeRankUI::RefreshRank() {
  // The exchange empties the list as it hands over the old rows. The loop below uses the list's
  // size as the row index, so it must start from 0 again.
  for (const auto& row : std::exchange(m_ChallengeRankList, {})) row->Object().Destroy();
  const ChallengeManager& challenge = *ChallengeManager::instance;
  const std::vector<ChallengeUserInfo>& entries = challenge.rankChallengeUsersInfo;
  if (entries.empty()) return LogError("wrong");

  // Sized for all entries before the first row is added, so that Reveal below works with the final
  // length. Twenty entries at a height of 80 give 1600.
  SizeList(*transItemFather, m_HeightAdd * float(entries.size()));
  for (const ChallengeUserInfo& entry : entries) {
    // The index is the size before the push, so the first row gets 0.
    const auto row = AddRow(objChallengeRankItemTemplate, *transItemFather, m_StartPos, m_HeightAdd,
                            int(m_ChallengeRankList.size()));
    m_ChallengeRankList.push_back(row->Find<ChallengeRankUIItem>());
    m_ChallengeRankList.back()->Refresh(entry, challenge.mChallengeUserInfo);
    // Scrolls to the player's own row, which may lie outside the visible part of a long list.
    if (entry.mySelf) transItemFather->Object().FindInParents<ScrollList>()->Reveal(UiRect::Of(*row));
  }
  LoadWaitUI::Hide();
}

void ChallengeRankUI::Step() {
  // The interval is not reset here, so waitTime is a delay before the countdown is first written.
  // From then on the text is renewed at every step.
  if (interval < waitTime) {
    interval += DeltaTime();
  } else {
    textTimeCountDown->text = ChallengeManager::instance->GetOverTime();
  }
}

bool ChallengeRankUI::OnPressedUp() { return PageList(*transItemFather, -1); }

bool ChallengeRankUI::OnPressedDown() { return PageList(*transItemFather, 1); }

void ChallengeRankUI::OnClose() {
  GameHelper::HidePanelCustom(UIPanelNames::CHALLENGERANKUI, false);
  // The challenge panel, if there is one, brings its items up to date when the ranking closes.
  if (ChallengeUI::instance) ChallengeUI::instance->RefreshItemState();
}

void ChallengeRankUI::OnClickStartChallenge() {
  MusicManager::PlayButtonClick();
  LogSender::SendPageLog(false, "全民竞技场界面", "开始挑战按钮",
                         EnumName(ChallengeManager::instance->m_ChallengeType));
  ChallengeManager::instance->LoadRecord();
  // The three panels are hidden before the role panel is shown.
  for (const char* panel : {UIPanelNames::CHALLENGERANKUI, UIPanelNames::CHALLENGEUI, UIPanelNames::MAINUI}) {
    GameHelper::HidePanelCustom(panel, false);
  }
  RoleUI::Show(-1);
}

}  // namespace tamber
