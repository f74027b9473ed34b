/*
 * Drives the rival block of the HUD during a scored match. Versus play sets the player's score
 * against one opponent, while group play works through a list of other entrants and points at the
 * next one to pass. InitChallegeGroup() prepares the block and StepChallenge() then keeps it up to
 * date, and both pick their branch with InVersus(). Group play remembers its place in
 * nextTargetIndex, which the portrait, the title and the labels read through nextTarget().
 */
#include "gameflow/hud/game_ui.h"

#include <fmt/format.h>

#include "engine/animation/tween.h"
#include "engine/io/text.h"
#include "gameflow/flow_steps.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/challenge_types.h"
#include "progression/rewards/addition_manager.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

namespace {

// Entrants below this at the head of the list are skipped when the block is set up, so they are
// never shown as a target.
constexpr int kLowestTargetScore = 1000;
constexpr const char* kTopTitle = "达到最高分";

// The score is held as text; text that does not parse counts as 0.
int ScoreOf(const ChallengeUserInfo& user) { return ParseInt(user.score).value_or(0); }

}  // namespace

void GameUI::InitChallegeGroup() {
  objDefeat->SetActive(false);
  objChallengeGroup->SetActive(InChallenge());
  if (!InChallenge()) return;
  ChallengeManager& challenges = *ChallengeManager::instance;
  if (InVersus()) {
    textEnemyName->text = challenges.singleEnemyPKInfo.nickName;
    imgEnemyIcon->SetSprite(fmt::format("portrait{}", challenges.singleEnemyPKInfo.imageIndex));
    textTitle->text = "你的对手";
    challenges.virtualEnemyScore = 0;
    m_IconAnim->loops = 4;
    return;
  }
  m_ChallengeUsersInfo.clear();
  for (const ChallengeUserInfo& user : challenges.GetSortedOtherChallengeUsersInfo()) {
    m_ChallengeUsersInfo.push_back(std::make_shared<ChallengeUserInfo>(user));
  }
  // With scores of 400, 900 and 1500 in that order, the index stops at 2. If nobody reaches the
  // lowest target, it ends at the list's size and the top title shows from the start.
  nextTargetIndex = 0;
  while (nextTarget() && ScoreOf(*nextTarget()) < kLowestTargetScore) ++nextTargetIndex;
  textTitle->text = nextTarget() ? "距离下个目标" : kTopTitle;
  ShowTargetPortrait();
  m_IconAnim->loops = kForever;
}

// Null means that nobody is left to pass. The pointer belongs to m_ChallengeUsersInfo and dies
// when that list is cleared.
const ChallengeUserInfo* GameUI::nextTarget() const {
  const bool remains = nextTargetIndex >= 0 && nextTargetIndex < std::ssize(m_ChallengeUsersInfo);
  return remains ? m_ChallengeUsersInfo[nextTargetIndex].get() : nullptr;
}

void GameUI::ShowTargetPortrait() {
  imgEnemyIcon->SetSprite(nextTarget() ? ChallengeManager::instance->PortraitOf(nextTarget()->userId)
                                       : ChallengeManager::m_PlayerIcon());
}

void GameUI::StepChallenge() {
  objChallengeGroup->SetActive(!is_Guide());
  InVersus() ? StepVersus() : StepGroupChallenge();
}

void GameUI::StepVersus() {
  ChallengeManager& challenges = *ChallengeManager::instance;
  const SinglePKInfo& opponent = challenges.singleEnemyPKInfo;
  m_PlayerScore = AdditionManager::instance->ScoreTotalCalculation();
  // A win needs strictly more than the opponent; an equal score leaves the state alone.
  if (opponent.score < m_PlayerScore) challenges.vsUIState = VSState::Win;
  const bool fallen = challenges.virtualEnemyScore >= opponent.score;
  // The climbing score stops at the real one: with an opponent on 5000 and a virtual score of
  // 5200, the label reads 5000.
  textChallengeScore->text = std::to_string(fallen ? opponent.score : challenges.virtualEnemyScore);
  // The active defeat mark doubles as the "already done" flag, so the portrait is swapped once.
  // InitChallegeGroup() hides the mark again.
  if (!fallen || objDefeat->IsActiveSelf()) return;
  imgEnemyIcon->SetSprite(fmt::format("portraitl{}", opponent.imageIndex));
  objDefeat->SetActive(true);
}

void GameUI::StepGroupChallenge() {
  m_PlayerScore = FloorToInt(RunInf()->GetGameScore());
  // One target is passed per call. With targets of 1000 and 1200 and a score of 1300, the first
  // call passes 1000 and the next one 1200.
  if (nextTarget() && m_PlayerScore >= ScoreOf(*nextTarget())) {
    prePassTarget = m_ChallengeUsersInfo[nextTargetIndex++];
    PlayPassAnimation();
    GameHelper::Tip(nextTarget() ? "超过一名玩家！" : "击败本组全民竞技场所有玩家！");
    if (!nextTarget()) textTitle->text = kTopTitle;
  }
  const ChallengeUserInfo* target = nextTarget();
  textEnemyName->text = target ? target->nickName : ChallengeManager::m_PlayerNickName();
  // Shows the points still missing, so a target of 1500 and a score of 1200 give 300; with no
  // target left it shows the player's own score.
  textChallengeScore->text = fmt::format("{}分", target ? ScoreOf(*target) - m_PlayerScore : m_PlayerScore);
}

void GameUI::PlayPassAnimation() {
  // Chained tweens go on while the HUD is hidden, so a pause cannot strand the block off the screen.
  constexpr float kOutSeconds = 1, kAwaySeconds = 1, kBackSeconds = 1.2f;
  SceneObject& block = *objChallengeGroup;
  MoveTo(block, m_ChallengeGroupEndPos, kOutSeconds).Then([this, &block] {
    // The empty tween is a one-second wait at the end position. The portrait changes after it,
    // before the block slides back.
    TweenValue(block, 0, 1, kAwaySeconds, [](float) {}).Then([this, &block] {
      ShowTargetPortrait();
      MoveTo(block, m_ChallengeGroupStartPos, kBackSeconds);
    });
  });
}

}  // namespace tamber
