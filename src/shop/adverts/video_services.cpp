/*
 * Plays rewarded videos and interstitials through two SDKs, hands out rewards and counts what was
 * shown. ZentraSDKAssist works with the advert SDK, while AndroidFreeVideoManager works with
 * TovarinSDK and obeys Cur_PushType, which its Initialize must set before it plays anything. Both
 * give their SDK a callback that acts on the result when it comes. IosFreeVideoManager grants
 * items in the editor and otherwise reports the video as unplayed.
 */
#include "shop/adverts/video_services.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "gameflow/data_controller.h"
#include "gameflow/menu/side_panels.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/adverts/advert_sdk.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

namespace {

constexpr CodedValue<int> kVideosWatched{"AD_VIDEO"}, kInterstitialsToday{"AD_INTERSTITIAL"};
constexpr CodedValue<int> kIosAlertsToday{"Play_Video_Times_In_One_Day"};
constexpr int kIosAlertsADay = 2;

const char* Excuse(AdPlayResultCode code) {
  if (code == AdPlayResultCode::CD) return "广告CD正在运输途中，请稍候再试！";
  return code == AdPlayResultCode::上限 ? kNoMoreVideosToday : "视频未加载完毕或播放失败!";
}

bool IsPushed(AndroidPushType kind) {
  const AndroidPushType pushed = AndroidFreeVideoManager::Cur_PushType;
  return pushed == kind || pushed == AndroidPushType::视频和插屏;
}

bool IsPushedOrComplain(AndroidPushType kind) {
  if (!IsPushed(kind)) LogError("Cur_PushType" + EnumName(AndroidFreeVideoManager::Cur_PushType));
  return IsPushed(kind);
}

}  // namespace

bool ZentraSDKAssist::isAdsOpen(int pos) {
  if (Env().IsEditor()) return true;
  const std::vector<int>& allowed = DataController::hasVideoPos;
  if (allowed.empty()) return false;
  // Positions from 0 up ask whether a video is ready; negative ones need to be listed. With {-5,
  // -7} allowed, -5 is offered and -6 is not.
  return pos >= 0 ? AdvertSdk::current->IsReady(PushType::Video) : std::ranges::count(allowed, pos) > 0;
}

void ZentraSDKAssist::AndroidPlayVideo(int pos, int itemId, int itemCount, CallBack_Void_B callback,
                                       CallBack_Void onUnplayed) {
  // Captures by value, as the SDK may answer after this method has returned. An answer runs either
  // onUnplayed or `callback`, not both, and the items are added before `callback` runs. A failure
  // shows a tip only for a rewarded video; the default SDK answers with AD, so there the player
  // reads nothing.
  const auto onEnd = [=](bool played, PushType kind, AdPlayResultCode code, int) {
    if (!played) {
      if (kind == PushType::Video) GameHelper::Tip(Excuse(code));
      return onUnplayed();
    }
    if (itemId != 0 && itemCount != 0) {
      ItemManager::instance->AddItem(itemId, itemCount);
      GameHelper::Tip(fmt::format("恭喜获得{}{}", itemCount, ItemManager::instance->GetItem(itemId)->name));
    }
    callback(true);
  };
  if (Env().IsEditor()) return onEnd(true, PushType::Video, AdPlayResultCode::成功, 0);
  AdvertSdk::current->Show(pos, onEnd);
}

void AndroidFreeVideoManager::Initialize() {
  // The parameter is taken as the enumerator's number: 1 switches on videos, 2 interstitials, 3
  // both.
  Cur_PushType = AndroidPushType(DataController::instance->GetAndroidADPush());
  m_InterstitialOnceCount = {};
}

bool AndroidFreeVideoManager::IsCanPlayVideo(int) {
  // The count is tested here and not in PlayVideo, so callers ask this first: 19 watched still
  // allows one, 20 does not.
  return IsPushed(AndroidPushType::视频) && GetPlayVideoDayCount() < m_PlayVideoDayLimit;
}

void AndroidFreeVideoManager::PlayVideo(int, CallBack_Void_B callback) {
  if (!IsPushedOrComplain(AndroidPushType::视频)) return;
  LogInfo("播放广告");
  // The SDK keeps this callback for whatever answer comes next, yet one video earns one reward.
  TovarinSDK::showMIVideo([callback, answered = std::make_shared<bool>(false)](bool played) {
    // The flag is shared, so copies of the callback see the same state; the first answer sets it
    // and later ones stop here.
    if (std::exchange(*answered, true)) return;
    callback(played);
    if (!played) return GameHelper::Tip("广告播放失败！");
    kVideosWatched.Add(1);
  });
}

void AndroidFreeVideoManager::PlayInterstitial(int pos, CallBack_Void_B callback) {
  if (!IsPushedOrComplain(AndroidPushType::插屏) || !CheckInterstitialIsCanShow(pos)) return;
  LogInfo("播放插屏");
  TovarinSDK::showMIInterstitial([pos, callback](bool shown) {
    callback(shown);
    if (!shown) return;
    kInterstitialsToday.Add(1);
    ++m_InterstitialOnceCount[pos];
  });
}

bool AndroidFreeVideoManager::CheckInterstitialIsCanShow(int pos) {
  // The range is tested first, since the next term indexes the array with `pos`.
  return pos >= 0 && pos < std::ssize(m_InterstitialOnceCount) &&
         m_InterstitialOnceCount[pos] < m_InterstitialOnceLimit &&
         GetInterstitialDayCount() <= m_InterstitialDayLimit;
}

int AndroidFreeVideoManager::GetPlayVideoDayCount() { return kVideosWatched(); }

void AndroidFreeVideoManager::SavePlayVideoDayCount(int count) { kVideosWatched.Set(count); }

int AndroidFreeVideoManager::GetInterstitialDayCount() { return kInterstitialsToday(); }

void AndroidFreeVideoManager::SaveInterstitialDayCount(int count) { kInterstitialsToday.Set(count); }

void IosFreeVideoManager::PlayVideo(int, int itemId, int itemCount, CallBack_Void_B callback,
                                    CallBack_Void onUnplayed) {
  if (!Env().IsEditor()) return onUnplayed();
  if (itemId > 0) ItemManager::instance->AddItem(itemId, itemCount);
  callback(true);
}

void IosFreeVideoManager::ShowAlertUI() {
  // Stored counts of 0 and 1 open the dialog; from 2 on the tip appears instead.
  if (kIosAlertsToday() >= kIosAlertsADay) return GameHelper::Tip(kNoMoreVideosToday);
  AlertDialogUI::Show();
}

}  // namespace tamber
