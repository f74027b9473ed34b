/*
 * Hands out what a run yields on the way: the first pet's egg, random milestone rewards, boxes and
 * the winter party's goods. InitAwards chooses between the egg and a first milestone, and
 * StepAwards then compares the distance run with whichever is pending. Boxes and snowmen are
 * counted at once and their icons fly afterwards, one of each kind at a time, guarded by a flag.
 * ResetFlights must follow whenever the routines are stopped, because they lower those flags and
 * raise them again only at their end.
 */
#include "gameflow/hud/game_ui.h"

#include <fmt/format.h>

#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/math/random.h"
#include "events/drops/item_drop_mgr.h"
#include "events/winterparty/winter_party_manager.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/result/result_ui.h"
#include "gameflow/tamber_ui_inf.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "progression/pay_data.h"
#include "progression/pets/pet_manager.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

namespace {

/// From the info group to its box counter.
constexpr Vector3 kBoxCounterOffset{-327, -80, 0};

void AddBox() { ItemDropMgr::AddBox(); }

/// A flying icon has its counter's size and speeds up into it, never hovering beside it as a second copy.
Tween Launch(SceneObject& icon, Vector3 from, Vector3 to, float seconds) {
  icon.SetActive(true);
  icon.SetLocalPosition(from);
  return MoveTo(icon, to, seconds).With(Ease::In);
}

}  // namespace

int GameUI::ItemOf(RunAwardType award) {
  switch (award) {
    case RunAwardType::开场飞行:
      return ItemIDCustom::StartFly;
    case RunAwardType::吸铁石:
      return ItemID::Magnet;
    case RunAwardType::护盾:
      return ItemID::Shield;
    case RunAwardType::金币:
      return ItemID::Coin;
    case RunAwardType::苹果:
      return ItemIDCustom::Apple;
    case RunAwardType::蜂蜜:
      return ItemIDCustom::Honey;
    default:
      // The pet, the boxes and the standing have no item here; GetNextReward deals with boxes
      // before asking and gives nothing for the others.
      return ItemID::None;
  }
}

void GameUI::InitAwards() {
  is_ShowPetEgg = !ItemManager::Owns(ItemID::Pet1);
  objPetEgg->SetActive(is_ShowPetEgg);
  // While the egg is pending no milestone is drawn, so the two never compete.
  if (!is_ShowPetEgg) return SetNextReward();
  m_CurPlayerDistance = 0;
  textPetEggDistance->text = std::to_string(kPetEggDistance);
}

void GameUI::StepAwards() {
  // The timer runs only with the pet's box skill, as the left side is tested first.
  if (is_PetSkillGetBox && (i_GetBoxTime += DeltaTime()) >= m_GetBoxCDTime) {
    PlayBoxAnim();
    RollBoxInterval();
  }
  m_CurPlayerDistance = FloorToInt(RunInf()->GetGameDistance());
  if (is_ShowPetEgg) {
    textPetEggDistance->text = std::to_string(kPetEggDistance - m_CurPlayerDistance);
    // At 2799.4 metres the floored distance is 2799, the label reads 1 and the egg is given in
    // that same step.
    if (m_CurPlayerDistance >= kPetEggDistance - 1) GetPetEgg();
  } else if (m_CurPlayerDistance >= m_RunAwardDistance - 1) {
    // The pending reward must be given first, since drawing the next one overwrites its type and
    // count.
    GetNextReward();
    SetNextReward();
  }
}

void GameUI::RollBoxInterval() {
  // With the default minimum of 20, a draw of 15 makes the next box due in 35 seconds. The elapsed
  // time has to restart with it, or a box would come each frame.
  m_GetBoxCDTime = m_GetBoxMinCDTime + float(Random().Int(1, 60));
  i_GetBoxTime = 0;
}

void GameUI::SetNextReward() {
  constexpr int kHoneyPercent = 70;
  const int kind = Random().Int(1, 5), food = Random().Int(1, 101);
  // Counted from where the runner is now: at 1234.7 metres a draw of 900 sets 2134, and StepAwards
  // pays out from 2133.
  m_RunAwardDistance = FloorToInt(RunInf()->GetGameDistance()) + Random().Int(800, 1000);
  const auto set = [this](RunAwardType type, int count) {
    m_RunAwardType = type;
    m_RunAwardCount = count;
  };
  switch (kind) {
    case 1:
      return set(RunAwardType::排行, 0);
    case 2:
      return set(RunAwardType::金币, Random().Int(500, 1000));
    case 3:
      return set(RunAwardType::宝箱, 3);
    default:
      // A food roll of 70 still gives honey, 71 an apple.
      return set(food <= kHoneyPercent ? RunAwardType::蜂蜜 : RunAwardType::苹果, 1);
  }
}

void GameUI::GetNextReward() {
  // Boxes are kept by ItemDropMgr and have no item id, so they must be handled before ItemOf,
  // which would answer None.
  if (m_RunAwardType == RunAwardType::宝箱) {
    for (int box = 0; box < m_RunAwardCount; ++box) AddBox();
    return RefreshBoxCount();
  }
  const int itemId = ItemOf(m_RunAwardType);
  if (itemId == ItemID::None) return;
  if (itemId == ItemID::Coin) {
    // Coins join the run's own count, while other rewards go straight into the inventory.
    RunInf()->PlayerControlAddCoin(m_RunAwardCount);
  } else {
    ItemManager::instance->AddItem(itemId, m_RunAwardCount);
  }
  // The enumerator's name is the text the player reads, so renaming one changes this message: one
  // shield gives 恭喜获得护盾 x1.
  GameHelper::Tip(fmt::format("恭喜获得{} x{}", EnumName(m_RunAwardType), m_RunAwardCount));
}

void GameUI::GetPetEgg() {
  // The next step turns to milestones with the distance still at its initial 0 and the type at 宠物.
  // GetNextReward gives nothing for that, and SetNextReward then draws the first real one.
  is_ShowPetEgg = false;
  objPetEggTexts->SetActive(false);
  GameHelper::Tip("恭喜获得风翼白虎宠物蛋！");
  PetManager::instance->GetPetAttribute(ItemID::Pet1)->dealSuccess(DealReason::Unlock, 1);
  MoveTo(*transPetEggModel, m_PetEggEndPos, m_PetEggMoveTime).Then([this] { objPetEgg->SetActive(false); });
  ResultUI::is_ShowRunGetPetEgg = true;
}

void GameUI::ResetFlights() {
  objBox->SetActive(false);
  objSnowMan->SetActive(false);
  is_CanPlayBoxAnim = true;
  // The counter's visibility preserves the decision of CheckWinterParty, so a reset can't switch
  // on snowman flights where the event is not shown.
  is_CanPlaySnowManAnim = objSnowManCount->IsActiveSelf();
  RefreshBoxCount();
  RefreshSnowManCount();
}

void GameUI::PlayBoxAnim() {
  // The box is owned before any animation, so a box that arrives during a flight, or a flight cut
  // short, loses nothing.
  AddBox();
  if (!is_CanPlayBoxAnim) return RefreshBoxCount();
  Run(FlyBox());
}

Routine GameUI::FlyBox() {
  is_CanPlayBoxAnim = false;
  FlyToBoxCounter(*objBox);
  // Waits as long as the icon's tween takes, so the number changes on its arrival.
  co_await Seconds(m_BoxMoveTime);
  m_BoxImageScaleAnim->Restart();
  RefreshBoxCount();
  is_CanPlayBoxAnim = true;
}

void GameUI::FlyToBoxCounter(SceneObject& icon) const {
  Launch(icon, m_BoxStartPos, objInf->LocalPosition() + kBoxCounterOffset, m_BoxMoveTime).Then([&icon] {
    icon.SetActive(false);
  });
}

void GameUI::RefreshBoxCount() {
  // With no boxes the label is left blank instead of showing 0.
  textBoxCount->text = ItemDropMgr::ownBox > 0 ? std::to_string(ItemDropMgr::ownBox) : "";
}

void GameUI::CheckWinterParty() {
  is_CanPlaySnowManAnim =
      DataController::instance->isOpenWinterParty && !InChallenge() && !InChampionship() && isShowSnow;
  objSnowManCount->SetActive(is_CanPlaySnowManAnim);
}

void GameUI::PlayerGetSnowMan() {
  ++WinterPartyManager::instance->m_GetSnowManCountInGame;
  // The flag is down either during a flight or when the counter is hidden; the snowman is counted
  // in both cases.
  if (!is_CanPlaySnowManAnim) return RefreshSnowManCount();
  Run(FlySnowMan());
}

Routine GameUI::FlySnowMan() {
  is_CanPlaySnowManAnim = false;
  Launch(*objSnowMan, m_SnowManStartPos, objSnowManCount->LocalPosition(), m_SnowManMoveTime);
  co_await Seconds(m_SnowManMoveTime);
  m_SnowManImageScaleAnim->Restart();
  objSnowMan->SetActive(false);
  RefreshSnowManCount();
  is_CanPlaySnowManAnim = true;
}

void GameUI::RefreshSnowManCount() {
  // ResetFlights comes here whenever the HUD is switched on, so the manager may be absent.
  if (const auto party = WinterPartyManager::instance)
    textSnowMan->text = std::to_string(party->m_GetSnowManCountInGame);
}

void GameUI::PlayerGetWater() {
  ++WinterPartyManager::instance->m_GetWaterCountInGame;
  // Water has no counter of its own and borrows the box's path and timing.
  FlyToBoxCounter(*objWater);
}

void GameUI::PlayerGetFertilize() {
  ++WinterPartyManager::instance->m_GetFertilizeCountInGame;
  FlyToBoxCounter(*objFertilize);
}

void GameUI::ShowCompetitionCountDown(float seconds) {
  seconds = std::max(seconds, 0.f);
  const float inMinute = std::fmod(seconds, 60.f);
  // For 75.5 seconds, inMinute is 15.5 and this gives 15.50, whose last two characters are the
  // hundredths: the label ends in 01:15:50.
  const std::string decimals = fmt::format("{:.2f}", inMinute);
  textCompetitionCountDown->Object().SetActive(true);
  textCompetitionCountDown->text = fmt::format("结束倒计时{:02}:{:02}:{}", FloorToInt(seconds / 60),
                                               FloorToInt(inMinute), decimals.substr(decimals.size() - 2));
}

}  // namespace tamber
