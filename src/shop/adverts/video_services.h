#pragma once

#include "engine/core/enum_names.h"
#include "foundation/callbacks.h"

namespace tamber {

/// Where a rewarded video is offered, on Android too. Adverts on entering a screen have the positions 1 to 6.
namespace IosVideoType {
enum Position : int {
  视频礼包 = -1,                         ///< role trial and the super gift
  选人界面10钻按钮 = -2,                 ///< role panel, 10 diamonds
  选人界面30钻按钮 = -3,                 ///< role panel, the daily 30
  商店界面 = -4,                         ///< shop
  复活界面 = -5,                         ///< revive
  翻牌界面 = -6,                         ///< cards
  大转盘界面 = -7,                       ///< wheel
  宠物界面 = -8,                         ///< hatching
  宠物食品商店界面苹果礼包 = -9,         ///< apples
  宠物食品商店界面蜂蜜礼包 = -10,        ///< honey
  无计费点版本商店界面按钮 = -11,        ///< no-charge shop
  无计费点版本购买钻石金币确认框 = -12,  ///< no-charge dialog
  无计费点版本宠物界面加速孵化 = -13,    ///< no-charge hatching
  人物升级界面 = -14,                    ///< upgrade panel
  选人界面点亮布罗大按钮 = -15,          ///< light-up role
  宠物礼包 = -16,                        ///< pet gift
  复活界面礼包 = -17,                    ///< revive gift
};
}  // namespace IosVideoType

inline constexpr const char* kNoMoreVideosToday = "今天视频已看完，明天再来!";

// In all three services `callback` may never be called. `onUnplayed` is for a caller that has to know: it is
// called when the video fails or does not start.

/// Adverts of the advert SDK.
class ZentraSDKAssist {
 public:
  /// Whether to offer a video at the position.
  static bool isAdsOpen(int pos);
  /// Grants the items, if any, and then calls back with true.
  static void AndroidPlayVideo(int pos, int itemId = 0, int itemCount = 0, CallBack_Void_B callback = {},
                               CallBack_Void onUnplayed = {});
};

/// Nothing, videos, interstitials, both.
enum class AndroidPushType { 不推送, 视频, 插屏, 视频和插屏 };
ENGINE_ENUM(AndroidPushType, 不推送, 视频, 插屏, 视频和插屏)

/// Adverts of the maker's SDK, which a server parameter switches on.
class AndroidFreeVideoManager {
 public:
  /// Despite its name it counts every video ever watched.
  static constexpr int m_PlayVideoDayLimit = 20;
  static constexpr int m_InterstitialDayLimit = 10, m_InterstitialOnceLimit = 1;

  static void Initialize();
  static bool IsCanPlayVideo(int pos);
  /// The callback also hears of a failure, but nothing while videos are switched off.
  static void PlayVideo(int pos, CallBack_Void_B callback = {});
  /// The position is 0 to 3.
  static void PlayInterstitial(int pos, CallBack_Void_B callback = {});
  static bool CheckInterstitialIsCanShow(int pos);

  static int GetPlayVideoDayCount();
  static void SavePlayVideoDayCount(int count);
  static int GetInterstitialDayCount();
  static void SaveInterstitialDayCount(int count);

  static inline AndroidPushType Cur_PushType = AndroidPushType::不推送;

 private:
  static inline std::array<int, 4> m_InterstitialOnceCount{};
};

/// No advert service stands behind it: only in the editor does it grant and call back.
class IosFreeVideoManager {
 public:
  static void PlayVideo(int pos, int itemId = 0, int itemCount = 0, CallBack_Void_B callback = {},
                        CallBack_Void onUnplayed = {});
  static void ShowAlertUI();
};

}  // namespace tamber
