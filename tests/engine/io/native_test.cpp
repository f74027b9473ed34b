/*
 * Runs calls from the game to a fake native host, and the host's answers back. A call returns its
 * result directly, while messages and listener calls posted during it wait for StepFrame. The
 * platform in Env() decides whether classes or entries can be reached.
 */
#include "engine/io/native.h"

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "support/scene_test.h"

namespace engine {
namespace {

struct Inbox : Component {
  static void Describe(Fields<Inbox>& fields) { fields.Message("OnAnswer", &Inbox::OnAnswer); }
  void OnAnswer(const std::string& text) { heard += text; }

  // Appended to by messages and by the test's listener alike, so one string shows their common
  // order.
  std::string heard;
};
ENGINE_COMPONENT(Inbox)

struct Phone : NativeHost {
  bool HasClass(std::string_view name) const override { return name == "shop.Api"; }
  NativeValue CallStatic(std::string_view, std::string_view method,
                         const NativeArguments& arguments) override {
    if (method != "ask") throw std::runtime_error("no such method");
    // No object has this name; the message must vanish without holding up those after it.
    PostNativeMessage("Nobody", "OnAnswer", "lost");
    PostNativeMessage("Sdk", arguments[1].Text(), "a");
    PostToListener(arguments[2].Listener(), "onClose", {7});
    PostNativeMessage("Sdk", arguments[1].Text(), "b");
    return arguments[0].IsActivity();
  }
  NativeValue CallEntry(std::string_view, const NativeArguments& arguments) override { return arguments[0]; }
};

TEST(Native, CallsReturnAtOnceAndAnswersComeInOrderBetweenFrames) {
  EXPECT_FALSE(NativeClass::Find("shop.Api"));
  SetNativeHost(std::make_shared<Phone>());
  const auto inbox = SceneObject::Create("Sdk")->Add<Inbox>();
  const auto listener = std::make_shared<NativeListener>();
  listener->call = [&](std::string_view, const NativeArguments& arguments) {
    inbox->heard += arguments[0].Text();
  };

  const NativeClass api = NativeClass::Find("shop.Api");
  EXPECT_TRUE(api.Call("ask", NativeActivity{}, "OnAnswer", listener).Bool());
  EXPECT_EQ(inbox->heard, "");
  StepFrame();
  EXPECT_EQ(inbox->heard, "a7b");
  // The host throws for this method, and the caller sees only an empty value.
  EXPECT_TRUE(api.Call("unknown").IsNone());
  EXPECT_TRUE(NativeClass::Find("absent.Api").Call("ask").IsNone());

  // Entries answer only once the platform is IPhone, where classes are no longer found.
  EXPECT_TRUE(CallNativeEntry("_Echo", "12").IsNone());
  Env().platform = Platform::IPhone;
  EXPECT_EQ(CallNativeEntry("_Echo", "12").Int(), 12);
  EXPECT_FALSE(NativeClass::Find("shop.Api"));
  // Env() is shared, so the change must not outlast the test.
  Env().platform = Platform::Android;
}

}  // namespace
}  // namespace engine
