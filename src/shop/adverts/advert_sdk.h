#pragma once

#include <cstdint>
#include <optional>

#include "foundation/callbacks.h"

namespace tamber {

enum class PushType { AD = 0, Video = 1, ZentraWall = 3 };

enum class AdPlayResultCode {
  成功,            ///< played
  VIP跳过,         ///< skipped for a VIP
  CD,              ///< cooling down
  上限,            ///< the day's limit is reached
  其他广告播放中,  ///< another is playing
  无数据,          ///< nothing to show
  跳过,            ///< the player skipped it
  未知,            ///< any other failure
};

/// Another app that the advert SDK promotes. The last three texts are addresses of pictures.
struct PromotionEntry {
  int id = 0;
  std::string title, description, download_link;
  std::string icon, img, banner;
  /// Takes the position of the tap, and opens the app's page.
  CallBack_Void_I clickEvent;
};

/// The advert SDK. The defaults are a build without one.
class AdvertSdk {
 public:
  /// Whether it played, its kind, why not, and its seconds.
  using Result = Callback<bool, PushType, AdPlayResultCode, int>;
  /// Nothing when the request failed.
  using Promotions = Callback<const std::optional<std::vector<PromotionEntry>>&>;

  virtual ~AdvertSdk() = default;

  /// Where a rewarded video may be offered.
  virtual std::vector<int> VideoPositions() { return {}; }
  virtual bool IsReady(PushType) { return false; }
  virtual void Show(int /*position*/, Result done) { done(false, PushType::AD, AdPlayResultCode::无数据, 0); }

  /// A strip across the screen, in pixels from its bottom. The callback hears whether one is shown.
  virtual void ShowNative(int /*position*/, int /*bottom*/, int /*height*/, uint32_t /*argb*/,
                          CallBack_Void_B shown) {
    shown(false);
  }
  virtual void HideNative() {}

  virtual void RequestPromotions(bool /*onlyOne*/, int /*position*/, Promotions answer) {
    answer(std::nullopt);
  }
  virtual void LogPromotionShown(int /*position*/, int /*advertId*/) {}

  /// Never null.
  static inline std::shared_ptr<AdvertSdk> current = std::make_shared<AdvertSdk>();
};

}  // namespace tamber
