/*
 * Offers gifts in return for watching a video. SuperGiftPanel keeps its close button hidden during
 * a countdown while a trailer appears, and gives props once the video was watched. IosVideoGiftUI
 * passes its diamonds to the video call as the reward and remembers in a stored flag that the gift
 * was taken, which keeps it from opening again. In both, an unwatched video changes nothing and
 * leaves the panel open for another try.
 */
#include "shop/gifts/video_gift_panels.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "engine/ui/movie_picture.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "progression/inventory/item_manager.h"
#include "shop/adverts/video_services.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(SuperGiftPanel)
ENGINE_COMPONENT(IosVideoGiftUI)

namespace {

constexpr int kGiftDiamonds = 30;
// The tip in FreeVideoResult spells this number out as "X3", so the two must be changed together.
constexpr int kPropsOfEachKind = 3;
constexpr float kTrailerDelay = 0.5f;
constexpr CodedValue<int> kVideoGiftTaken{"IOSVIDEOGIFT_ISBUY"};

}  // namespace

void SuperGiftPanel::Describe(Fields<SuperGiftPanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("durationTime", &SuperGiftPanel::durationTime);
  fields.Add("countDown", &SuperGiftPanel::countDown);
  fields.Add("countDownText", &SuperGiftPanel::countDownText);
  fields.Add("countDownSlider", &SuperGiftPanel::countDownSlider);
  fields.Add("closeBtn", &SuperGiftPanel::closeBtn);
  fields.Add("objTV", &SuperGiftPanel::objTV);
  fields.Add("player", &SuperGiftPanel::player);
  fields.Add("videoName", &SuperGiftPanel::videoName);
  fields.Add("iosVideoBtn", &SuperGiftPanel::iosVideoBtn);
  fields.Add("ZentraVideoBtn", &SuperGiftPanel::ZentraVideoBtn);
  fields.Message("OnClickZentraVideoBtn", &SuperGiftPanel::OnClickZentraVideoBtn);
  fields.Message("OnFreeVideoClick", &SuperGiftPanel::OnFreeVideoClick);
  fields.Message("OnCloseClick", &SuperGiftPanel::OnCloseClick);
}

void SuperGiftPanel::Show() {
  GameHelper::ShowPanelCustom<SuperGiftPanel>(UIPanelNames::SUPERGIFTUI, 1000)->RefreshPage();
}

void SuperGiftPanel::WhenCreated() {
  instance = this;
  // The content folder is the game's streaming assets. A missing film is an error of its own, and the panel
  // still counts down.
  if (player) player->Play(videoName + ".mp4");
  // Exactly one of the two video buttons is shown, according to the platform.
  iosVideoBtn->SetActive(DataController::IsIos());
  ZentraVideoBtn->SetActive(!DataController::IsIos());
}

void SuperGiftPanel::RefreshPage() {
  closeBtn->SetActive(false);
  countDownSlider->Object().SetActive(true);
  // The countdown ends at 1, not 0, so a duration of 5 gives the slider a range of 4.
  countDownSlider->maxValue = durationTime - 1;
  // A countdown still running from an earlier showing would otherwise take time off together with
  // the new one, and the close button would appear too soon.
  StopAllRoutines();
  Run(CountDown());
  Run(ShowTrailer());
}

Routine SuperGiftPanel::CountDown() {
  while (durationTime > 1) {
    // The limit makes the last step land exactly on 1, which puts the slider at 0 and ends the
    // loop. From 5 this takes about four seconds.
    durationTime = std::max(durationTime - DeltaTime(), 1.f);
    // The fraction is cut off, so 4.98 shows as "00:04". The zero before it is fixed, so the
    // duration must stay within one digit.
    countDownText->text = fmt::format("00:0{0}", int(durationTime));
    countDownSlider->SetValue(durationTime - 1);
    co_await NextFrame();
  }
  countDown->SetActive(false);
  countDownSlider->Object().SetActive(false);
  closeBtn->SetActive(true);
}

Routine SuperGiftPanel::ShowTrailer() {
  co_await Seconds(kTrailerDelay);
  objTV->SetActive(true);
  // Until then the picture is clear, so that no black frame shows while the film opens.
  if (player) player->color = Color::kWhite;
}

void SuperGiftPanel::OnClickZentraVideoBtn() {
  // Both video buttons report to FreeVideoResult, so the props are the same on either platform.
  ZentraSDKAssist::AndroidPlayVideo(IosVideoType::视频礼包, 0, 0, {this, &SuperGiftPanel::FreeVideoResult});
}

void SuperGiftPanel::OnFreeVideoClick() {
  IosFreeVideoManager::PlayVideo(IosVideoType::视频礼包, ItemID::Diamond, kGiftDiamonds,
                                 {this, &SuperGiftPanel::FreeVideoResult});
}

void SuperGiftPanel::FreeVideoResult(bool ok) {
  if (!ok) return;
  // Only the day's number within the year is stored, and only after a watched video.
  Prefs().SetInt(kTakenDayKey, DateTime::Now().DayOfYear());
  OnCloseClick();
  // The type is spelled out because the ids come from two different sets. Three kinds at three
  // each make nine props.
  for (const int prop : std::initializer_list<int>{ItemIDCustom::StartFly, ItemID::Magnet, ItemID::Shield}) {
    ItemManager::instance->AddItem(prop, kPropsOfEachKind);
  }
  GameHelper::Tip("开场飞行X3\n安全帽X3\n吸铁石X3");
}

void SuperGiftPanel::OnCloseClick() { GameHelper::HidePanelCustom(UIPanelNames::SUPERGIFTUI, false); }

void IosVideoGiftUI::Describe(Fields<IosVideoGiftUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Message("OnClickPlayVideoBtn", &IosVideoGiftUI::OnClickPlayVideoBtn);
  fields.Message("OnClose", &IosVideoGiftUI::OnClose);
}

void IosVideoGiftUI::Show(int from) {
  if (GetIsTodayBuy()) return;
  // The position is set once the panel is open, so code that runs during opening cannot rely on it
  // yet.
  GameHelper::ShowPanelCustom<IosVideoGiftUI>(UIPanelNames::IOSVIDEOGIFTUI, GameHelper::Above(1000))
      ->m_FromPos = from;
}

bool IosVideoGiftUI::GetIsTodayBuy() { return kVideoGiftTaken() == 1; }

// True is stored as 1, the value that GetIsTodayBuy looks for; passing false makes the gift
// available again.
void IosVideoGiftUI::SaveTodayIsBuy(bool taken) { kVideoGiftTaken.Set(taken); }

void IosVideoGiftUI::OnClickPlayVideoBtn() {
  LogClick("iOS视频礼包界面", "iOS视频按钮");
  IosFreeVideoManager::PlayVideo(m_FromPos, ItemID::Diamond, kGiftDiamonds, {this, &IosVideoGiftUI::OnVideo});
}

void IosVideoGiftUI::OnVideo(bool watched) {
  if (!watched) return;
  // No diamonds are added here, as kind and number went along with PlayVideo. This only closes the
  // offer, so that Show returns early from now on.
  SaveTodayIsBuy(true);
  OnClose();
}

void IosVideoGiftUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::IOSVIDEOGIFTUI, true); }

}  // namespace tamber
