/*
 * Registers handlers for the calls that the game makes into the stores' own classes. A table
 * drives the plain ones: such a call does nothing or, for a login with a network, reports success
 * to the game's `TovarinManager` object. The video adverts are set up apart from the table, since
 * their results go to a listener that the game hands over in an earlier call.
 */
#include "platform/tovarin_manager.h"
#include "standins/device.h"
#include "standins/maker/maker_sdks.h"
#include "standins/simulated_page.h"

namespace tamber::standins {

namespace {

struct ChannelCall {
  const char* className;
  const char* method;
  /// For a login: what tells the game that it has succeeded.
  const char* loginMessage = nullptr;
};

constexpr ChannelCall kCalls[] = {
    {"com.tovr.sdk360.api.SDK360API", "init"},
    {"com.tovr.sdk360.api.SDK360API", "isLandScapeLogin", "LoginQHSuccess"},
    {"com.tovr.baidusdk.api.BaiDuSDKAPI", "init"},
    {"com.tovr.baidusdk.api.BaiDuSDKAPI", "gamePause"},
    {"com.tovr.pellrunner.api.TencentApi", "getAward"},
    {"com.tovr.anzhisdk.AnZhiSDK", "init"},
    {"com.tovr.anzhisdk.AnZhiSDK", "login", "LoginAZSuccess"},
    {"com.tovr.momosdk.api.MomoSdkApi", "momoLogin"},
    {"com.tovr.leshisdk.api.LeShiSDKAPI", "leShiLogin", "LeShiLoginStatus"},
    {"com.tovr.leshisdk.api.LeShiSDKAPI", "leShiSwitchUser", "LeShiLoginStatus"},
    {"com.tovr.sdkmi.api.SDKMiAPI", "initMiSDK"},
};

void InstallLenovoVideo(Device& device) {
  constexpr std::string_view kActivity = engine::NativeClass::kActivity;
  // Both handlers share this slot: `preLoadVideo` fills it and `startVideoShow` reads it, so the
  // preload has to come first.
  const auto listener = std::make_shared<engine::NativeValue>();
  device.Method(kActivity, "preLoadVideo", [listener](const Arguments& call) {
    *listener = call[0];
    if (HasNetwork()) engine::PostToListener(listener->Listener(), "onVideoRequestSuccess");
  });
  device.Method(kActivity, "startVideoShow", [listener](const Arguments&) {
    if (!HasNetwork())
      return engine::PostToListener(listener->Listener(), "onVideoRequestFailed", {"no network"});
    engine::PostToListener(listener->Listener(), "onVideoShowSuccess");
    // The flag is ignored, so the dismissal is posted whether or not the advert was watched.
    ShowSimulatedAdvert([listener](bool) { engine::PostToListener(listener->Listener(), "onVideoDismiss"); });
  });
}

}  // namespace

void InstallChannelSdks(Device& device) {
  for (const ChannelCall& call : kCalls) {
    // The captured reference outlives the loop, because it is to an element of the static
    // `kCalls`.
    device.Method(call.className, call.method, [&call](const Arguments&) {
      // Without a network a login sends no message at all, not even a failure.
      if (call.loginMessage && HasNetwork())
        Answer(call.method, TovarinManager::kObjectName, call.loginMessage, "1");
    });
  }
  InstallLenovoVideo(device);
}

}  // namespace tamber::standins
