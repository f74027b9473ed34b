/*
 * Pages through the pets, announces a new egg and keeps eggs moving. PetUI derives the pets on
 * show from cur_PageIndex and passes them to its two PetUIItem blocks; a turn changes the index
 * and then runs Refresh. Opening the panel may also bring the gift panel, a pushed gift and, on
 * Android, a video. The static Is_CanClick blocks turning and closing while it is false, and is
 * set back when the panel is disabled. PetEggAniControl works apart from the panels and swaps idle
 * clips on a timer.
 */
#include "progression/panels/pet_ui.h"

#include "engine/animation/clip_player.h"
#include "engine/core/environment.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/pet_food_panels.h"
#include "progression/panels/pet_ui_item.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_push_manager.h"
#include "ui/game_helper.h"
#include "ui/models/ui_model_helper.h"
#include "ui/music_manager.h"

namespace tamber {

ENGINE_COMPONENT(PetUI)
ENGINE_COMPONENT(GetPetEggShowUI)
ENGINE_COMPONENT(PetEggAniControl)

namespace {

constexpr int kEntryAdvertPoint = 5;
constexpr int kPetsOnAPage = 2;

// Rounds up, so that an odd last pet gets a page of its own: 7 pets make (7 + 2 - 1) / 2 = 4
// pages.
int PageCount() { return (PetManager::instance->PetCount() + kPetsOnAPage - 1) / kPetsOnAPage; }

}  // namespace

void PetUI::Describe(engine::Fields<PetUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_PetUIItemUp", &PetUI::m_PetUIItemUp);
  fields.Add("m_PetUIItemDown", &PetUI::m_PetUIItemDown);
  fields.Add("m_Pages", &PetUI::m_Pages);
  fields.Add("m_PageNodeImageName_Black", &PetUI::m_PageNodeImageName_Black);
  fields.Add("m_PageNodeIamgeName_Light", &PetUI::m_PageNodeIamgeName_Light);
  fields.Add("cur_PageIndex", &PetUI::cur_PageIndex);
  fields.Add("pre_PageIndex", &PetUI::pre_PageIndex);
  fields.Message("OnClickNextButton", &PetUI::OnClickNextButton);
  fields.Message("OnClickPreButton", &PetUI::OnClickPreButton);
  fields.Message("OnClose", &PetUI::OnClose);
}

void PetUI::Show(int PanelZ) {
  PetUI& panel = *GameHelper::ShowPanelCustom<PetUI>(UIPanelNames::PETUI, PanelZ);
  ShowPetGift();
  panel.Refresh();
  GiftPushManager::instance->IsShowGiftUI(PushUIDesPos::PetUI);
  if (engine::Env().IsAndroid()) ZentraSDKAssist::AndroidPlayVideo(kEntryAdvertPoint, 0, 0, {});
}

void PetUI::WhenDisabled() {
  IptvPanel::WhenDisabled();
  // The animation that would have set this again ends with the panel.
  Is_CanClick = true;
}

void PetUI::ShowPetGift() {
  // Returns before counting, so an opening without an available advert does not use up the one
  // chance below.
  if (!DataController::IsIos() && !ZentraSDKAssist::isAdsOpen(PetGiftUI::kVideoPosition)) return;
  ++CommonDefine::CurrentOpenPetUICount;
  // Only the first counted opening offers the gift, and that chance is used up even if the player
  // already owns the pet.
  if (CommonDefine::CurrentOpenPetUICount == 1 && !ItemManager::Owns(PetGiftUI::kPetId)) PetGiftUI::Show();
}

void PetUI::Refresh() {
  int number = cur_PageIndex * kPetsOnAPage;
  for (const auto& block : {m_PetUIItemUp, m_PetUIItemDown}) {
    // Pet ids must run on without gaps from Pet1. With 5 pets, page 2 asks for numbers 4 and 5;
    // number 5 is past the end, so its block shows the coming-soon view.
    block->RefreshItem(ItemID::Pet1 + number, number >= PetManager::instance->PetCount(), true);
    ++number;
  }
  if (const engine::SpritePtr black = engine::FindSprite(m_PageNodeImageName_Black))
    m_Pages->m_NodeNormal = black;
  if (const engine::SpritePtr light = engine::FindSprite(m_PageNodeIamgeName_Light))
    m_Pages->m_NodeSelect = light;
  m_Pages->Show(PageCount(), cur_PageIndex);
}

void PetUI::Turn(int step) {
  if (!Is_CanClick) return;
  MusicManager::PlayButtonClick();
  // The exchange hands the old index to pre_PageIndex while storing the new one. Going back from
  // page 0 of 4 gives (0 - 1 + 4) % 4 = 3.
  pre_PageIndex = std::exchange(cur_PageIndex, TurnPage(cur_PageIndex, step, PageCount()));
  Refresh();
}

void PetUI::OnClose() {
  MusicManager::PlayButtonClick();
  if (Is_CanClick) GameHelper::HidePanelCustom(UIPanelNames::PETUI, false);
}

void PetUI::ShowGetPetEgg(int petID) { GetPetEggShowUI::Show(petID); }

void GetPetEggShowUI::Describe(engine::Fields<GetPetEggShowUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textTitle", &GetPetEggShowUI::textTitle);
  fields.Add("m_UIModelHelp", &GetPetEggShowUI::m_UIModelHelp);
  fields.Message("OnClose", &GetPetEggShowUI::OnClose);
  fields.Message("OnClickCheckPet", &GetPetEggShowUI::OnClickCheckPet);
}

void GetPetEggShowUI::Show(int petId, CallBack_Void callback) {
  auto& panel =
      *GameHelper::ShowPanelCustom<GetPetEggShowUI>(UIPanelNames::GETPETEGGSHOWUI, GameHelper::Above(1000));
  panel.m_UIModelHelp->InitPet(petId, EggState::Egg);
  panel.textTitle->text =
      "恭喜你获得<color=#FF0000>" + ItemManager::instance->GetItem(petId)->name + "</color>宠物蛋!";
  panel.m_CallBack = std::move(callback);
}

void GetPetEggShowUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::GETPETEGGSHOWUI, false); }

void GetPetEggShowUI::OnClickCheckPet() {
  // Closed first, so that the callback runs with this panel already dismissed.
  OnClose();
  m_CallBack();
}

void PetEggAniControl::WhenStarted() {
  if (!Object().name.starts_with("fen")) return;
  CallLater(Object().FindInChildren<engine::ClipPlayer>()->State("BreakEgg").Length(),
            [this] { ChangeClip(); });
}

void PetEggAniControl::Step() {
  time += engine::DeltaTime();
  // The threshold is drawn anew each frame; nothing changes before 6 seconds, the smallest entry.
  if (time > waitTime[engine::Random().Int(0, 3)]) ChangeClip();
}

void PetEggAniControl::ChangeClip() {
  engine::ClipPlayer& clips = *Object().FindInChildren<engine::ClipPlayer>();
  if (clips.IsPlaying("Idle1")) {
    clips.Play("Idle2");
    // Queued behind Idle2, so the egg returns to Idle1 and the next change starts from there
    // again.
    clips.PlayQueued("Idle1");
  } else {
    clips.Play("Idle1");
  }
  time = 0;
}

}  // namespace tamber
