/*
 * Fixture that runs the game's managers against recorders, so a test can send a platform message
 * and read back the native calls, menu output and purchases it caused. The constructor installs
 * the native host and payment service, Start loads the managers and registers the menus, and
 * Receive then delivers messages to the platform object. Start has to run before Receive, which
 * looks that object up by name.
 */
#pragma once

#include "engine/core/environment.h"
#include "engine/io/native.h"
#include "engine/io/text.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/payment/payment_sdk.h"
#include "support/scene_test.h"

namespace tamber {

using Lines = std::vector<std::string>;

/// A native side that has every class and writes each call down: "method(activity,1,text)", after the class
/// unless that is the platform SDK's.
struct RecordingHost : engine::NativeHost {
  bool HasClass(std::string_view) const override { return true; }
  engine::NativeValue CallStatic(std::string_view className, std::string_view method,
                                 const engine::NativeArguments& arguments) override {
    const std::string prefix = className == TovarinSDK::kClassName ? "" : std::string(className) + ".";
    return CallEntry(prefix + std::string(method), arguments);
  }
  engine::NativeValue CallEntry(std::string_view entry, const engine::NativeArguments& arguments) override {
    Lines texts;
    for (const engine::NativeValue& value : arguments) {
      // The latest listener is kept so that a test can call back through it; in the log it appears
      // under its interface name.
      if (value.Listener()) listener = value.Listener();
      texts.push_back(value.IsActivity() ? "activity"
                      : value.Listener() ? listener->interfaceName
                                         : value.Text());
    }
    // getChannelId is left out of the log, yet it still gets its prepared result below.
    if (entry != "getChannelId") calls.push_back(std::string(entry) + "(" + engine::Join(texts, ",") + ")");
    // Results are looked up by entry name without arguments, with the class in front for other
    // classes. An entry nobody prepared yields a default value.
    return results[std::string(entry)];
  }
  Lines Take() { return std::exchange(calls, {}); }

  Lines calls;
  std::map<std::string, engine::NativeValue> results;
  std::shared_ptr<engine::NativeListener> listener;
};

// Tips, panels and notes share one list, which preserves their order across kinds. A panel is
// written as name@depth, and getPanel returns the same object whatever name is asked for.
struct RecordingUi : UIInf {
  void ShowAlertTip(const std::string& message) override { shown.push_back(message); }
  void ShowPanel(const std::string& name, int depth) override {
    shown.push_back(name + "@" + std::to_string(depth));
  }
  engine::Ref<engine::SceneObject> getPanel(const std::string&) override { return panel; }
  void showNotePanel(NOTE_FROM, NOTE_REASON, const std::string&) override { shown.push_back("note"); }
  Lines Take() { return std::exchange(shown, {}); }

  Lines shown;
  engine::Ref<engine::SceneObject> panel;
};

/// A payment service that leaves every purchase pending.
struct PatientService : PaymentService {
  // Only the id is noted and no answer is given, so a test settles the purchase itself through
  // PaymentService::Answer.
  void Pay(int chargeId, const std::string&) override { charges.push_back(chargeId); }
  bool HasNetwork() const override { return network; }

  bool network = true;
  std::vector<int> charges;
};

/// The shipped managers around the SDK root, with the native side and the menus replaced by recorders.
class PlatformTest : public testing::Test {
 protected:
  // Both recorders already exist here because members are initialised before the constructor body,
  // and they are in place before Start loads any manager.
  PlatformTest() {
    engine::SetNativeHost(host);
    PaymentService::current = service;
  }

  static void Load(const char* path) { engine::Instantiate(engine::LoadTemplate(path)); }
  void Start(engine::Platform platform = engine::Platform::Android) {
    engine::Env().platform = platform;
    for (const char* path : {"managers/progression", "managers/shop", "managers/online", "managers/platform"})
      Load(path);
    // The managers get two frames before the menus are registered. Native calls made until then
    // move to startUpCalls, so host->calls begins empty for the test.
    engine::StepFrames(2);
    TovarinManager::Instance()->RegisterUIInf(&ui);
    startUpCalls = host->Take();
  }
  static void Receive(const std::string& message, const std::string& text) {
    // ASSERT_TRUE needs a function returning void and leaves only Receive, so the test itself runs
    // on after an undelivered message.
    ASSERT_TRUE(engine::FindObject(TovarinManager::kObjectName)->Send(message, text)) << message;
  }

  const std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
  const std::shared_ptr<PatientService> service = std::make_shared<PatientService>();
  RecordingUi ui;
  Lines startUpCalls;
};

}  // namespace tamber
