#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "gameflow/ui_inf.h"

namespace tamber {

class LogSender;
class TovarinSDK;

/// The interface services before the start-up hub has registered its own: nothing is shown.
class EmptyGameDataInf : public UIInf {
 public:
  void ShowAlertTip(const std::string&) override {}
  void ShowPanel(const std::string&, int) override {}
  engine::Ref<engine::SceneObject> getPanel(const std::string&) override { return {}; }
  void showNotePanel(NOTE_FROM from, NOTE_REASON reason, const std::string& data) override;
};

/// The root of the maker's platform SDK. It starts the SDK once the payment pipeline has its tables, and
/// lives as long as the program.
class TovarinManager : public engine::Component {
 public:
  /// The root's object, to which the native side sends its messages.
  static constexpr const char* kObjectName = "SDKLinkUI";

  static void Describe(engine::Fields<TovarinManager>& fields);
  /// Searches the scene while none is recorded.
  static engine::Ref<TovarinManager> Instance();
  static bool isLandscape();
  /// The registered services, or ones that show nothing.
  static UIInf& Ui();

  /// The services must be a component, or outlive the root.
  void RegisterUIInf(UIInf* inf);
  void InitTovarinManager(UIInf* inf);
  void loadPayLoadResult();

  static inline engine::Ref<TovarinManager> instance;
  engine::Ref<TovarinSDK> tovarinSDK;
  engine::Ref<LogSender> logSender;
  /// False keeps the whole platform SDK switched off.
  bool useGameCenter = true;

 private:
  void WhenCreated() override;

  UIInf* mUIInf = nullptr;
  /// Set when the services are a component, which may be destroyed before the root.
  engine::Entity::Id uiOwner{};
};

}  // namespace tamber
