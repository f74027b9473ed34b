#include "online/panels/challenge_rank_ui.h"
#include "online/panels/challenge_ui.h"
#include "online/panels/competition_ui.h"
#include "online/panels/vs_ui.h"
#include "online/ranks/challenge_manager.h"
#include "playtest/panels/panel_cases.h"

namespace tamber {
namespace {

void ShowGroup(Playtest& test) {
  ChallengeUI::Show();
  ChallengeUI::instance->OnClickChallengeItem(int(ChallengeType::全民抢金币));
  test.WaitFor("the group's ranks",
               [] { return ChallengeRankUI::instance && ChallengeRankUI::instance->IsLive(); });
  test.Wait(0.5f);
  ChallengeManager::instance->m_ChallengeType = ChallengeType::无;
}

void ShowVersus(VSState state) {
  ChallengeManager& challenge = *ChallengeManager::instance;
  challenge.m_ChallengeType = ChallengeType::对战赢钻石;
  challenge.singleEnemyPKInfo = {.nickName = "追风的小鹿", .score = 35200, .imageIndex = 4};
  challenge.vsUIState = state;
  VSUI::Show();
  challenge.m_ChallengeType = ChallengeType::无;
}

const PanelCases kCases{
    {"ChallengeUI", [](Playtest&) { ChallengeUI::Show(); }},
    // The challenges' ranks come from the Android platform SDK, or in the editor from a sample.
    {"ChallengeRankUI", ShowGroup, false, true, kAndroidOrEditor},
    {"ChangeIconUI", [](Playtest&) { ChangeIconUI::Show(); }},
    // Its reel ends by starting a run.
    {"VSUI", [](Playtest&) { ShowVersus(VSState::Match); }, true},
    {"VSUI.win",
     [](Playtest& test) {
       ShowVersus(VSState::Win);
       test.Wait(1);
     }},
    {"VSUI.lose", [](Playtest&) { ShowVersus(VSState::Lose); }},
    {"VSUI.wait", [](Playtest&) { ShowVersus(VSState::Wait); }},
    {"RankChangeUI",
     [](Playtest&) {
       RankChangeUI::Show({.nickName = "追风的小鹿", .userId = "7", .score = "35200", .rank = 4});
       RankChangeUI::instance->textPlayerScore->text = "36840";
       RankChangeUI::instance->StopAllRoutines();
     }},
    {"CompetitionUI",
     [](Playtest&) {
       CompetitionUI::Show();
       CompetitionUI::instance->textConditionDesc->text = "消耗钻石： 10";
     }},
    // Leaving it tears down a run.
    {"CompetitionResultPanel",
     [](Playtest&) {
       CompetitionResultUI::Show();
       CompetitionResultUI& result = *CompetitionResultUI::instance;
       result.textScore->text = "1284650";
       result.textCoin->text = "2317";
       result.textDistance->text = "8642米";
       result.textRoleAdd->text = result.textVipAdd->text = "192697";
     },
     true},
};

}  // namespace
}  // namespace tamber
