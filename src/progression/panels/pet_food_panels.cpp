/*
 * Runs the food shop, the pet offered for a video, and the counter of honey and apples. The two
 * foods are constants, so the shop's handlers differ mainly in which one they hand to Offer, Buy
 * or a video service. The gift panel runs a countdown routine that ends by showing the close
 * button; `isPause` holds it from the press on a video button until the video ends or the player
 * presses back. The counter redraws from ItemManager on item events while it is enabled, and can
 * open the shop.
 */
#include "progression/panels/pet_food_panels.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/item_events.h"
#include "progression/pets/pet_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_manager.h"
#include "shop/payment/pay_price_helper.h"
#include "ui/game_helper.h"

namespace tamber {

ENGINE_COMPONENT(PetFoodShopUI)
ENGINE_COMPONENT(PetGiftUI)
ENGINE_COMPONENT(PlayerHoneyAndAppleUI)

namespace {

using Part = engine::Ref<engine::SceneObject>;

// Ties a food to the pack that sells it and to its video position, so that the advert check in
// Offer and the later playback use the same position.
struct Food {
  int itemId;
  int packId;
  int videoPosition;
};
constexpr Food kHoney{ItemIDCustom::Honey, ItemIDCustom::HoneyGift, -10};
constexpr Food kApple{ItemIDCustom::Apple, ItemIDCustom::AppleGift, -9};

constexpr int kFoodForAVideo = 5;
constexpr int kPackRequestCode = 100;

// A missing pack throws, so callers use the result without a null check.
const GiftAttr& PackOf(const Food& food) {
  const GiftAttr* pack = GiftManager::instance->GetGiftAttrBuyItemID(food.packId);
  if (!pack) throw std::out_of_range(fmt::format("there is no gift pack {}", food.packId));
  return *pack;
}

// Exactly one of the three buttons is shown: the iOS video on iOS, elsewhere the advert video if
// adverts are open for this food, and otherwise the purchase. The price is set in every case.
void Offer(const Food& food, PayPriceHelper& price, Part buy, Part iosVideo, Part advertVideo) {
  const bool ios = DataController::IsIos();
  const bool advert = !ios && ZentraSDKAssist::isAdsOpen(food.videoPosition);
  price.SetPrice(PackOf(food).unlockPayID, false);
  iosVideo->SetActive(ios);
  advertVideo->SetActive(advert);
  buy->SetActive(!ios && !advert);
}

void Buy(const Food& food) {
  GameHelper::dealPay(PackOf(food), DealReason::Unlock, PayPosCustom::宠物食品界面, {}, kPackRequestCode);
}

constexpr const char* kLogPage = "宠物食品商店界面";

}  // namespace

void PetFoodShopUI::Describe(engine::Fields<PetFoodShopUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_HoneyGiftPrice", &PetFoodShopUI::m_HoneyGiftPrice);
  fields.Add("m_AppleGiftPrice", &PetFoodShopUI::m_AppleGiftPrice);
  fields.Add("objHoneyBtnAdr", &PetFoodShopUI::objHoneyBtnAdr);
  fields.Add("objHoneyBtnIos", &PetFoodShopUI::objHoneyBtnIos);
  fields.Add("HoneyZentraVideoBtn", &PetFoodShopUI::HoneyZentraVideoBtn);
  fields.Add("objAppleBtnAdr", &PetFoodShopUI::objAppleBtnAdr);
  fields.Add("objAppleBtnIos", &PetFoodShopUI::objAppleBtnIos);
  fields.Add("AppleZentraVideoBtn", &PetFoodShopUI::AppleZentraVideoBtn);
  fields.Message("OnClickBuyHoneyGift", &PetFoodShopUI::OnClickBuyHoneyGift);
  fields.Message("OnClickBuyAppleGift", &PetFoodShopUI::OnClickBuyAppleGift);
  fields.Message("OnClickPlayVideoBtnHoney", &PetFoodShopUI::OnClickPlayVideoBtnHoney);
  fields.Message("OnClickPlayVideoBtnApple", &PetFoodShopUI::OnClickPlayVideoBtnApple);
  fields.Message("OnclickHoneyZentraVideoBtn", &PetFoodShopUI::OnclickHoneyZentraVideoBtn);
  fields.Message("OnclickAppleZentraVideoBtn", &PetFoodShopUI::OnclickAppleZentraVideoBtn);
  fields.Message("OnClose", &PetFoodShopUI::OnClose);
}

void PetFoodShopUI::Show() {
  PetFoodShopUI& panel = *GameHelper::ShowPanelCustom<PetFoodShopUI>(UIPanelNames::PETFOODSHOPUI, 1800);
  Offer(kHoney, *panel.m_HoneyGiftPrice, panel.objHoneyBtnAdr, panel.objHoneyBtnIos,
        panel.HoneyZentraVideoBtn);
  Offer(kApple, *panel.m_AppleGiftPrice, panel.objAppleBtnAdr, panel.objAppleBtnIos,
        panel.AppleZentraVideoBtn);
}

void PetFoodShopUI::OnClickBuyHoneyGift() { Buy(kHoney); }

void PetFoodShopUI::OnClickBuyAppleGift() { Buy(kApple); }

void PetFoodShopUI::OnClickPlayVideoBtnHoney() {
  LogClick(kLogPage, "iOS视频按钮蜂蜜礼包");
  // The food and the amount travel with the request and no callback is given, unlike in PetGiftUI,
  // which sends 0 for both and hands out its reward itself.
  IosFreeVideoManager::PlayVideo(kHoney.videoPosition, kHoney.itemId, kFoodForAVideo, {});
}

void PetFoodShopUI::OnClickPlayVideoBtnApple() {
  LogClick(kLogPage, "iOS视频按钮苹果礼包");
  IosFreeVideoManager::PlayVideo(kApple.videoPosition, kApple.itemId, kFoodForAVideo, {});
}

void PetFoodShopUI::OnclickHoneyZentraVideoBtn() {
  LogClick(kLogPage, "Zentra视频按钮蜂蜜礼包");
  ZentraSDKAssist::AndroidPlayVideo(kHoney.videoPosition, kHoney.itemId, kFoodForAVideo, {});
}

void PetFoodShopUI::OnclickAppleZentraVideoBtn() {
  LogClick(kLogPage, "Zentra视频按钮苹果礼包");
  ZentraSDKAssist::AndroidPlayVideo(kApple.videoPosition, kApple.itemId, kFoodForAVideo, {});
}

void PetFoodShopUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::PETFOODSHOPUI, false); }

void PetGiftUI::Describe(engine::Fields<PetGiftUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("durationTime", &PetGiftUI::durationTime);
  fields.Add("countDownText", &PetGiftUI::countDownText);
  fields.Add("countDownSlider", &PetGiftUI::countDownSlider);
  fields.Add("iosVideoBtn", &PetGiftUI::iosVideoBtn);
  fields.Add("ZentraVideoBtn", &PetGiftUI::ZentraVideoBtn);
  fields.Add("btnClose", &PetGiftUI::btnClose);
  fields.Message("OnCLickZentraVideoBtn", &PetGiftUI::OnCLickZentraVideoBtn);
  fields.Message("OnFreeVideoButtonClick", &PetGiftUI::OnFreeVideoButtonClick);
  fields.Message("OnCloseClick", &PetGiftUI::OnCloseClick);
  fields.Message("OnClose", &PetGiftUI::OnClose);
}

void PetGiftUI::Show() {
  PetGiftUI& panel = *GameHelper::ShowPanelCustom<PetGiftUI>(UIPanelNames::PETGIFTUI, 1000);
  // A countdown left from an earlier showing would subtract from the same durationTime and make
  // the time run twice as fast.
  panel.StopAllRoutines();
  panel.Run(panel.CountDown(), "CountDown");
}

void PetGiftUI::WhenEnabled() {
  IptvPanel::WhenEnabled();
  iosVideoBtn->SetActive(DataController::IsIos());
  ZentraVideoBtn->SetActive(!DataController::IsIos());
}

// Goes on from the current durationTime and does not set it back. If it already stands at 1, the
// loop is skipped and the close button appears at once.
engine::Routine PetGiftUI::CountDown() {
  // The time ends at 1, so the slider covers durationTime - 1: starting at 5 it has a range of 4,
  // and with 3 left it stands at 2, half way.
  countDownSlider->maxValue = durationTime - 1;
  countDownSlider->Object().SetActive(true);
  while (durationTime > 1) {
    // Clamped to exactly 1, so that the loop ends and the slider's last value is 0. During a pause
    // the loop keeps running and only the subtraction rests.
    if (!isPause) durationTime = std::max(1.f, durationTime - engine::DeltaTime());
    // The 0 before the number is fixed text, so the label suits a time of one digit.
    countDownText->text = fmt::format("00:0{0}", engine::ToInt(durationTime));
    countDownSlider->SetValue(durationTime - 1);
    co_await engine::NextFrame();
  }
  countDownSlider->Object().SetActive(false);
  btnClose->SetActive(true);
}

void PetGiftUI::OnCLickZentraVideoBtn() {
  // Set before the request, so that an answer that comes at once can still lift the pause.
  isPause = true;
  // Both callbacks end in OnVideoEnded; the second one reports an unwatched video and so never
  // brings the pet.
  ZentraSDKAssist::AndroidPlayVideo(kVideoPosition, 0, 0, {this, &PetGiftUI::OnVideoEnded},
                                    WhileAlive([this] { OnVideoEnded(false); }));
}

void PetGiftUI::OnFreeVideoButtonClick() {
  isPause = true;
  IosFreeVideoManager::PlayVideo(kVideoPosition, 0, 0, {this, &PetGiftUI::OnVideoEnded},
                                 WhileAlive([this] { OnVideoEnded(false); }));
}

void PetGiftUI::OnVideoEnded(bool watched) {
  // Lifted whether or not the video was watched; otherwise the countdown would stay stopped after
  // an aborted one.
  isPause = false;
  if (watched) FreeVideoResult();
}

void PetGiftUI::FreeVideoResult() {
  // First, so that the egg's own panel opens above the pets and not above this one.
  OnCloseClick();
  if (const PetAttr* pet = PetManager::instance->GetPetAttribute(kPetId))
    pet->dealSuccess(DealReason::Unlock, 1);
  GameHelper::Tip("恭喜获得金翼天马");
}

void PetGiftUI::OnCloseClick() { GameHelper::HidePanelCustom(UIPanelNames::PETGIFTUI, false); }

void PetGiftUI::OnClose() {
  // Whoever presses back is watching no video, whether or not its service ever answers: the countdown goes
  // on, so that the close button still comes.
  isPause = false;
  if (btnClose->IsActiveSelf()) OnCloseClick();
}

void PlayerHoneyAndAppleUI::Describe(engine::Fields<PlayerHoneyAndAppleUI>& fields) {
  fields.Add("textHoney", &PlayerHoneyAndAppleUI::textHoney);
  fields.Add("textApple", &PlayerHoneyAndAppleUI::textApple);
  fields.Message("OnClickAdd", &PlayerHoneyAndAppleUI::OnClickAdd);
}

void PlayerHoneyAndAppleUI::WhenEnabled() {
  ListenToItems({this, &PlayerHoneyAndAppleUI::OnItemEvent}, true);
  // Catches up with changes that happened while this was not listening.
  Refresh();
}

void PlayerHoneyAndAppleUI::WhenDisabled() {
  ListenToItems({this, &PlayerHoneyAndAppleUI::OnItemEvent}, false);
}

void PlayerHoneyAndAppleUI::Refresh() {
  textHoney->text = std::to_string(ItemManager::CountOf(kHoney.itemId));
  textApple->text = std::to_string(ItemManager::CountOf(kApple.itemId));
}

}  // namespace tamber
