/*
 * Drives two panels with timed coroutines. Show on the versus panel opens it and calls Refresh,
 * which clears what an earlier state left and lets ChallengeManager's vsUIState pick the page.
 * Match runs IconAnim, which turns the reel step by step, reveals the opponent and hands over to
 * StartGame; Win, Lose and Wait are drawn at once and stay until closed. The opponent is read from
 * ChallengeManager when it is drawn, so its answer has to be stored by then. The rank panel takes
 * the overtaken rival, fills both markers, swaps them and closes itself.
 */
#include "online/panels/vs_ui.h"

#include <fmt/core.h>

#include "engine/animation/motion.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "gameflow/hud/game_ui.h"
#include "online/panels/panel_steps.h"
#include "online/ranks/challenge_manager.h"
#include "progression/panels/role_ui.h"
#include "progression/prop_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/roles/fight_value_manger.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/music_manager.h"
#include "ui/ui_manager.h"

namespace tamber {

using namespace engine;

namespace {

/// The reel's last steps, in seconds.
constexpr std::array kSlowSteps{0.2f, 0.4f, 0.5f, 0.6f};

// Dereferences the instance unchecked, so a ChallengeManager must have been created before this
// panel is used.
ChallengeManager& Challenge() { return *ChallengeManager::instance; }

std::string Portrait(int number) { return fmt::format("portrait{}", number); }

// The sad face of a portrait has one more letter in its name: "portrait3" becomes "portraitl3".
std::string Downcast(std::string_view portrait) { return Replace(portrait, "portrait", "portraitl"); }

std::string OpponentPortrait() { return Portrait(Challenge().singleEnemyPKInfo.imageIndex); }

// Changes only the height, keeping x and z. It starts the motion and returns, so a caller that
// needs the end must wait the same number of seconds.
void Slide(Picture& face, float y, float seconds) {
  MoveTo(face.Object(), face.Object().LocalPosition().WithY(y), seconds);
}

}  // namespace

ENGINE_COMPONENT(VSUI)
ENGINE_COMPONENT(RankChangeUI)

void VSUI::Describe(Fields<VSUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("imgPlayerIcon", &VSUI::imgPlayerIcon);
  fields.Add("imgReward", &VSUI::imgReward);
  fields.Add("imgWinReward", &VSUI::imgWinReward);
  fields.Add("textPlayerName", &VSUI::textPlayerName);
  fields.Add("textFightValue", &VSUI::textFightValue);
  fields.Add("textOtherPlayerName", &VSUI::textOtherPlayerName);
  fields.Add("textOtherPlayerFightValue", &VSUI::textOtherPlayerFightValue);
  fields.Add("textReward", &VSUI::textReward);
  fields.Add("textWinReward", &VSUI::textWinReward);
  fields.Add("m_EnemyIcons", &VSUI::m_EnemyIcons);
  fields.Add("objOtherPlayerFightValue", &VSUI::objOtherPlayerFightValue);
  fields.Add("objImageDesc", &VSUI::objImageDesc);
  fields.Add("objImageVS", &VSUI::objImageVS);
  fields.Add("objImageEffect", &VSUI::objImageEffect);
  fields.Add("objImageEffect2", &VSUI::objImageEffect2);
  fields.Add("objRewardInfo", &VSUI::objRewardInfo);
  fields.Add("objWinInfo", &VSUI::objWinInfo);
  fields.Add("objLoseInfo", &VSUI::objLoseInfo);
  fields.Add("objWaitInfo", &VSUI::objWaitInfo);
  fields.Add("objSureBtn", &VSUI::objSureBtn);
  fields.Add("ImageEffectAnim", &VSUI::ImageEffectAnim);
  fields.Add("ImageEffect2Anim", &VSUI::ImageEffect2Anim);
  fields.Add("m_RotateCount", &VSUI::m_RotateCount);
  fields.Add("m_ToltalTime", &VSUI::m_ToltalTime);
  fields.Add("m_Gap", &VSUI::m_Gap);
  fields.Message("OnHide", &VSUI::OnHide);
  // The close message goes through OnBackKey, which may refuse, whereas the OnHide message closes
  // the panel in any state.
  fields.Message("OnClose", &VSUI::OnBackKey);
}

void VSUI::Show() {
  GameHelper::ShowPanelCustom<VSUI>(UIPanelNames::VSUI, GameHelper::Above(500))->Refresh();
}

void VSUI::Refresh() {
  // A reel still running from an earlier Refresh would move the same three faces as the new one
  // and start the run a second time.
  StopAllRoutines();
  // Nothing here waits for the answer. The reel shows random faces meanwhile, and IconAnim reads
  // the opponent only at its end.
  Challenge().GetSinglePKData();
  ImageUtil::SetSprite(imgPlayerIcon, ChallengeManager::m_PlayerIcon());
  textPlayerName->text = ChallengeManager::m_PlayerNickName();
  textFightValue->text = std::to_string(FightValueManger::instance->GetTotalFightValue());
  // The pages switch on just the parts they need, so what another state showed is put out first.
  for (const auto& part :
       {objRewardInfo, objWinInfo, objLoseInfo, objWaitInfo, objSureBtn, objImageEffect, objImageEffect2}) {
    part->SetActive(false);
  }
  RefreshPage();
}

void VSUI::RefreshPage() {
  switch (Challenge().vsUIState) {
    case VSState::Match:
      return RefreshMatch();
    case VSState::Win:
      return RefreshWin();
    case VSState::Lose:
      return RefreshLose();
    case VSState::Wait:
      return RefreshWait();
    default:
      return;
  }
}

void VSUI::RefreshMatch() {
  RefreshReward();
  objRewardInfo->SetActive(true);
  // The first step renews face 1 only, while face 0 is already sliding out, so the faces get a
  // portrait before the reel starts.
  for (const auto& face : m_EnemyIcons) SetRandomImageIcon(face);
  Run(IconAnim());
}

void VSUI::RefreshReward() {
  ShowPrize(Challenge().GetReward(Challenge().m_ChallengeType), imgReward, *textReward);
}

void VSUI::RefreshWin() {
  ShowPrize(Challenge().GetReward(Challenge().m_ChallengeType), imgWinReward, *textWinReward);
  objWinInfo->SetActive(true);
  objSureBtn->SetActive(true);
  // Drawing the win is also what pays it: a Refresh in the Win state pays each time it runs.
  Challenge().GiveReward(Challenge().m_ChallengeType);
  // The loser wears the sad face. Here that is the opponent; in ShowNoWin it is the player.
  ImageUtil::SetSprite(m_EnemyIcons[0], Downcast(OpponentPortrait()));
  ShowOpponent();
}

// Shared by Lose and Wait, which differ only in the part that is passed in.
void VSUI::ShowNoWin(SceneObject& outcome) {
  outcome.SetActive(true);
  objSureBtn->SetActive(true);
  ImageUtil::SetSprite(imgPlayerIcon, Downcast(ChallengeManager::m_PlayerIcon()));
  ImageUtil::SetSprite(m_EnemyIcons[0], OpponentPortrait());
  ShowOpponent();
}

void VSUI::ShowOpponent() {
  objImageDesc->SetActive(false);
  textOtherPlayerName->text = Challenge().singleEnemyPKInfo.nickName;
  // GetVirtualCompat draws a new number at each call, so the value shown after the run need not
  // equal the one shown before it.
  textOtherPlayerFightValue->text = std::to_string(ChallengeManager::GetVirtualCompat());
  for (const auto& part : {objOtherPlayerFightValue, objImageVS, objImageEffect, objImageEffect2})
    part->SetActive(true);
}

// The effects are restarted after ShowOpponent has switched their objects on.
void VSUI::SetEnemyInfo() {
  ShowOpponent();
  ImageEffectAnim->Restart();
  ImageEffect2Anim->Restart();
}

void VSUI::SetRandomImageIcon(Ref<Picture> image) {
  ImageUtil::SetSprite(image, Portrait(Random().Int(1, ChallengeManager::kPortraits + 1)));
}

Routine VSUI::IconAnim() {
  // The slow steps are part of m_RotateCount: 30 turns are 26 fast ones, of about 0.115 seconds
  // each when m_ToltalTime is 3, and 4 slow ones. With a count of 4 or less the fast loop is
  // skipped, and its division with it.
  const int fastSteps = m_RotateCount - int(kSlowSteps.size());
  for (int i = 0; i < fastSteps; ++i) {
    const int incoming = (i + 1) % 3;
    SetRandomImageIcon(m_EnemyIcons[incoming]);
    co_await TurnReel(incoming, m_ToltalTime / float(fastSteps), 0);
  }
  // The slow turns start with face 0, so the last fast one has to bring in face 2. That holds when
  // m_RotateCount is a multiple of 3: with 30 the last i is 25, and 26 % 3 is 2. Another count
  // breaks the order in which TurnReel has placed the faces.
  for (int incoming = 0; incoming < 3; ++incoming) {
    SetRandomImageIcon(m_EnemyIcons[incoming]);
    co_await TurnReel(incoming, kSlowSteps[incoming], 0);
  }

  // The last turn carries face 0 past the middle, by 48 when the gap is 160, and a short slide
  // brings it back to 0.
  constexpr float kOvershoot = 0.3f, kSettleSeconds = 0.2f;
  ImageUtil::SetSprite(m_EnemyIcons[0], OpponentPortrait());
  co_await TurnReel(0, kSlowSteps.back(), kOvershoot * m_Gap);
  Slide(*m_EnemyIcons[0], 0, kSettleSeconds);
  co_await Seconds(kSettleSeconds);
  SetEnemyInfo();
  co_await StartGame();
}

// One turn: the incoming face slides to the middle, or to `stopAt`, the one before it slides out
// to m_Gap, and the one after it jumps to -m_Gap to wait for the next turn. With incoming 1, face
// 0 leaves and face 2 waits. Calls must therefore go round in the order 0, 1, 2.
Routine VSUI::TurnReel(int incoming, float seconds, float stopAt) {
  constexpr float kInstant = 0.001f;
  Slide(*m_EnemyIcons[incoming], stopAt, seconds);
  Slide(*m_EnemyIcons[(incoming + 1) % 3], -m_Gap, kInstant);
  Slide(*m_EnemyIcons[(incoming + 2) % 3], m_Gap, seconds);
  co_await Seconds(seconds);
}

// After the pause nothing suspends, so closing the panel, preparing the props and starting the run
// happen in one go. It calls OnHide directly because OnBackKey refuses while the state is Match.
Routine VSUI::StartGame() {
  co_await Seconds(0.5f);
  UIManager::instance->HideBelow(Object());
  OnHide();
  PropManager::instance->InitData();
  RunInf()->StartGame1(GAME_TYPE::EndLess);
  RoleUI::LeaveShowcase(GAME_TYPE::EndLess);
}

void VSUI::OnHide() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::VSUI, true);
}

void VSUI::OnBackKey() {
  // A match that is being drawn cannot be called off.
  if (Challenge().vsUIState != VSState::Match) OnHide();
}

void RankChangeUI::Describe(Fields<RankChangeUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textPlayerName", &RankChangeUI::textPlayerName);
  fields.Add("textPlayerScore", &RankChangeUI::textPlayerScore);
  fields.Add("textPlayerRank", &RankChangeUI::textPlayerRank);
  fields.Add("textOtherName", &RankChangeUI::textOtherName);
  fields.Add("textOtherScore", &RankChangeUI::textOtherScore);
  fields.Add("textOtherRank", &RankChangeUI::textOtherRank);
  fields.Add("imgPlayerIcon", &RankChangeUI::imgPlayerIcon);
  fields.Add("imgOtherIcon", &RankChangeUI::imgOtherIcon);
  fields.Add("transPlayerRank", &RankChangeUI::transPlayerRank);
  fields.Add("transOtherRank", &RankChangeUI::transOtherRank);
  fields.Add("m_PlayerLocalPos", &RankChangeUI::m_PlayerLocalPos);
  fields.Add("m_OtherLocalPos", &RankChangeUI::m_OtherLocalPos);
  fields.Message("OnClose", &RankChangeUI::OnClose);
}

void RankChangeUI::Show() {
  // Does nothing when there is no HUD or the HUD has no passed rival.
  if (GameUI::instnce && GameUI::instnce->prePassTarget) Show(*GameUI::instnce->prePassTarget);
}

void RankChangeUI::Show(const ChallengeUserInfo& overtaken) {
  GameHelper::ShowPanelCustom<RankChangeUI>(UIPanelNames::RANKCHAGNEUI, 0)->Refresh(overtaken);
}

void RankChangeUI::Refresh(const ChallengeUserInfo& overtaken) {
  textPlayerName->text = ChallengeManager::m_PlayerNickName();
  // The player takes the rival's place and the rival drops by one: a rival who was 5th gives 5 for
  // the player and 6 for him.
  textPlayerRank->text = std::to_string(overtaken.rank);
  textPlayerScore->text = std::to_string(AdditionManager::instance->ScoreTotalCalculation());
  ImageUtil::SetSprite(imgPlayerIcon, ChallengeManager::m_PlayerIcon());

  textOtherName->text = overtaken.nickName;
  // Widened before the addition, so that the largest int does not overflow.
  textOtherRank->text = std::to_string(int64_t{overtaken.rank} + 1);
  textOtherScore->text = overtaken.score;
  ImageUtil::SetSprite(imgOtherIcon, Portrait(Random().Int(1, 5)));

  // Both places are noted before anything moves, because each marker's goal is where the other one
  // started. StartAnim relies on them, also when Test runs it alone.
  m_PlayerLocalPos = transPlayerRank->LocalPosition();
  m_OtherLocalPos = transOtherRank->LocalPosition();
  Run(StartAnim());
}

// MoveTo and TurnTo only start a motion, so each wait matches the length of the motion before it.
// The panel closes itself after one second: 0.2 of rest, 0.5 of swapping and 0.3 of tilting.
Routine RankChangeUI::StartAnim() {
  constexpr float kSwapSeconds = 0.5f, kTiltSeconds = 0.3f;
  co_await Seconds(0.2f);
  MoveTo(*transPlayerRank, m_OtherLocalPos, kSwapSeconds);
  MoveTo(*transOtherRank, m_PlayerLocalPos, kSwapSeconds);
  co_await Seconds(kSwapSeconds);
  TurnTo(*transPlayerRank, {0, 0, -5}, kTiltSeconds);
  co_await Seconds(kTiltSeconds);
  OnClose();
}

void RankChangeUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::RANKCHAGNEUI, true); }

}  // namespace tamber
