/*
 * Adapts the SDKs of the separate app channels to the common SDKInstance interface, with a factory
 * that picks the adapter for a type. Init typically finds the channel's Java class and keeps it in
 * `mJavaClass`, which the later calls use, so it has to run first. What an adapter does not
 * override is left to SDKInstance. Java classes and methods are named by strings, so a change on
 * the Java side has to be repeated here by hand.
 */
#include "engine/core/environment.h"
#include "foundation/log.h"
#include "platform/sdk_manager.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"

namespace tamber {

using engine::NativeActivity;
using engine::NativeClass;

namespace {

class QihooSDKInstance : public SDKInstance {
  void Init() override {
    mJavaClass = NativeClass::Find("com.tovr.sdk360.api.SDK360API");
    mJavaClass.Call("init", NativeActivity{});
  }
  // This SDK takes the screen's orientation at login, while the Baidu one below takes it once, in
  // Init.
  void Login() override { mJavaClass.Call("isLandScapeLogin", TovarinManager::isLandscape()); }
};

class BaiduSDKInstance : public SDKInstance {
  void Init() override {
    mJavaClass = NativeClass::Find("com.tovr.baidusdk.api.BaiDuSDKAPI");
    mJavaClass.Call("init", NativeActivity{}, TovarinManager::isLandscape());
  }
  void OnGamePause() override { mJavaClass.Call("gamePause"); }
};

// Login looks up a second Java class on each call and does not use the one that Init stored.
class QQSDKInstance : public SDKInstance {
  void Init() override { mJavaClass = NativeClass::Find("com.tovr.gdtsdk.GdtSdkApi"); }
  void Login() override {
    NativeClass::Find("com.tovr.pellrunner.api.TencentApi").Call("getAward", NativeActivity{});
  }
};

// Has no Init of its own, so the class tested in Login is whatever SDKInstance has set; without
// one, Login does nothing.
class PPSSDKInstance : public SDKInstance {
  void Login() override {
    if (mJavaClass) TovarinSDK::openOldRank("", "role");
  }
};

class AnZhiSDKInstance : public SDKInstance {
  void Init() override {
    mJavaClass = NativeClass::Find("com.tovr.anzhisdk.AnZhiSDK");
    mJavaClass.Call("init", NativeActivity{});
  }
  void Login() override { mJavaClass.Call("login"); }
};

class MomoSDKInstance : public SDKInstance {
  void Init() override { mJavaClass = NativeClass::Find("com.tovr.momosdk.api.MomoSdkApi"); }
  void Login() override { mJavaClass.Call("momoLogin"); }
};

// The one adapter here with its own way to switch accounts.
class LeTVSDKInstance : public SDKInstance {
  void Init() override { mJavaClass = NativeClass::Find("com.tovr.leshisdk.api.LeShiSDKAPI"); }
  void Login() override { mJavaClass.Call("leShiLogin"); }
  void SwitchAccount() override { mJavaClass.Call("leShiSwitchUser"); }
};

// Only the start-up differs from SDKInstance; login is left to that.
class MISDKInstance : public SDKInstance {
  void Init() override {
    mJavaClass = NativeClass::Find("com.tovr.sdkmi.api.SDKMiAPI");
    mJavaClass.Call("initMiSDK", NativeActivity{});
  }
};

/// Hears what becomes of the Lenovo store's video adverts.
struct LenvovVideoListener {
  // The Java interface that the native listener claims to implement, so it must be the full name.
  static constexpr const char* kInterface = "com.lestore.ad.sdk.listener.VideoAdvertListener";

  // Sorts the calls by the Java method's name. A name not listed is ignored.
  void Hear(std::string_view method, const engine::NativeArguments& arguments) const {
    if (method == "onVideoRequestSuccess") {
      Log::d("联想 视频请求成功");
    } else if (method == "onVideoShowSuccess") {
      Log::d("联想 视频展示成功");
      OnSuccess();
    } else if (method == "onVideoRequestFailed") {
      // The reason is the first argument, if the call brought any.
      Log::d("联想 视频请求失败：" + (arguments.empty() ? "" : arguments[0].Text()));
      OnFailed();
    } else if (method == "onVideoDismiss") {
      Log::d("联想 视频关闭成功");
      OnClose();
    }
  }

  CallBack_Void OnSuccess, OnFailed, OnClose;
};

// Init preloads a video and registers the listener; ShowVideo starts it, and the outcome comes
// back later through the listener.
class LenvovSDKInstance : public SDKInstance {
  void Init() override {
    mListener = std::make_shared<LenvovVideoListener>();
    // The caller hears true when the video is dismissed and false when its request fails. The
    // start of the showing reports nothing, as the video is not over by then.
    mListener->OnClose += [this] { mCallback(true); };
    mListener->OnFailed += [this] { mCallback(false); };

    // The native side may keep its end for longer than this adapter lives.
    const auto native = std::make_shared<engine::NativeListener>();
    native->interfaceName = LenvovVideoListener::kInterface;
    // Holds the listener weakly because its callbacks capture this adapter. A shared pointer would
    // keep them callable after the adapter is gone; this way a late call finds nothing and is
    // dropped.
    native->call = [weak = std::weak_ptr(mListener)](std::string_view method,
                                                     const engine::NativeArguments& arguments) {
      if (const auto listener = weak.lock()) listener->Hear(method, arguments);
    };
    mJavaClass = NativeClass::Find(NativeClass::kActivity);
    // The listener is handed over complete, with its interface and its handler already set.
    mJavaClass.Call("preLoadVideo", native);
  }
  void ShowVideo(CallBack_Void_B callback) override {
    // Stored before the start, so that the outcome finds it. A later ShowVideo replaces it.
    mCallback = std::move(callback);
    mJavaClass.Call("startVideoShow");
  }

  std::shared_ptr<LenvovVideoListener> mListener;
  CallBack_Void_B mCallback;
};

}  // namespace

std::unique_ptr<SDKInstance> SDKFactory::CreateSDKInstance(SDKType type) {
  switch (type) {
    case SDKType::Qihoo:
      return std::make_unique<QihooSDKInstance>();
    case SDKType::Baidu:
      return std::make_unique<BaiduSDKInstance>();
    case SDKType::QQ:
      return std::make_unique<QQSDKInstance>();
    case SDKType::PPS:
      return std::make_unique<PPSSDKInstance>();
    case SDKType::AnZhi:
      return std::make_unique<AnZhiSDKInstance>();
    case SDKType::Momo:
      return std::make_unique<MomoSDKInstance>();
    case SDKType::LeTV:
      return std::make_unique<LeTVSDKInstance>();
    case SDKType::Lenvov:
      return std::make_unique<LenvovSDKInstance>();
    case SDKType::MI:
      return std::make_unique<MISDKInstance>();
    default:
      // A type without an adapter gets the plain SDKInstance, so the caller receives an object for
      // any type and never null.
      return std::make_unique<SDKInstance>();
  }
}

}  // namespace tamber
