#pragma once

#include <string>

#include "engine/io/native.h"
#include "foundation/callbacks.h"

namespace tamber {

/// What the game asks of the store that distributes it. This base serves the stores that have no SDK of their
/// own. An advert operation gives whether anything was shown.
class SDKInstance {
 public:
  virtual ~SDKInstance() = default;

  /// Android only.
  virtual void Init();
  virtual void pay(int /*cash*/, int /*number*/, const std::string& /*props*/, int /*source*/) {}
  virtual void buy(const std::string& /*name*/, int /*number*/, const std::string& /*coinType*/,
                   int /*coin*/) {}
  /// The result comes through TovarinSDK::OnChannelLoginListener.
  virtual void Login() {}
  virtual void SwitchAccount() {}
  /// False when the game's own panel is shown instead of the store's.
  virtual bool ShowRank(const std::string& defaultPanelName);
  virtual void SubmitScore(int score);
  virtual void ExitGame();
  virtual bool ShowInitBanner(bool /*show*/) { return false; }
  virtual bool ShowAD() { return false; }
  virtual void OnGamePause() {}
  virtual bool ShowBannerAd(bool /*isShow*/) { return false; }
  virtual bool ShowInterstitialAd(bool /*isShow*/) { return false; }
  virtual void ShowVideo(CallBack_Void_B /*callback*/) {}

 protected:
  engine::NativeClass mJavaClass;
};

}  // namespace tamber
