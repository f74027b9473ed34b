#pragma once

#include <map>

#include "engine/scene/component.h"
#include "foundation/callbacks.h"

namespace tamber {

class UIAlertItem;

/// Owns every panel: makes each once from the template "UI/<name>", keeps the stack of those shown, and sends
/// the back key to the top one as the message "OnClose". Game code opens panels through GameHelper, which
/// picks the phone or the TV set. It also shows the floating tips.
class UIManager : public engine::Component {
 public:
  using Panel = engine::Ref<engine::SceneObject>;
  /// The panel's name, whether it is shown now, and the stack.
  using OnPanelEvent = Callback<const std::string&, bool, const std::vector<Panel>&>;

  static void Describe(engine::Fields<UIManager>& fields);

  /// A new panel's components are created and enabled before it has its parent. The priority is its depth,
  /// z = -priority; the panel shown last is drawn on top, and is the top of the stack, also when it was
  /// shown already. An unknown name is a fault and gives none.
  Panel ShowPanel(const std::string& panelName, int priority) { return ShowPanel(panelName, true, priority); }
  Panel ShowPanel(const std::string& panelName, bool isEnable, int priority);
  /// Makes it hidden, so that showing it later is instant.
  void PrefarePanel(const std::string& panelName) { ShowPanel(panelName, false, -1); }
  void HidePanel(const std::string& panelName, bool isDestroy);
  /// Puts away every panel listed beneath this one, as HidePanel does, without their own closing.
  void HideBelow(Panel top);
  /// Also takes it off the stack.
  void MovePanel(const std::string& panelName, float x);
  Panel GetPanel(const std::string& panelName) const;
  void CallPanelFunction(const std::string& panelName, std::string_view function,
                         const std::any& param = {}) const;

  /// 0 is the top of the stack.
  Panel GetTopPanel(int topIndex = 0);
  /// The top panel's priority; 0 without one.
  int GetTopPanelZ();
  void AddStack(Panel panel);
  void RemoveStack(Panel panel);

  /// The panel that holds an object.
  Panel GetContainerPanel(engine::Ref<engine::SceneObject> obj) const;
  static std::string GetPanelTemplateName(Panel panel);
  engine::Vector3 GetScale() const { return scale; }

  void showAlertTip(const std::string& tip);
  /// Without a positive delay, tips that come together start one after another.
  void ShowAlertTip(const std::string& tip, float delayTime, float time, engine::Vector3 fromPos,
                    engine::Vector3 toPos, engine::Vector3 endPos);

  /// One service object, made on first use. T derives from engine::Entity.
  template <class T>
  static void RegisterInterface() {
    implType = []() -> std::unique_ptr<engine::Entity> { return std::make_unique<T>(); };
  }
  template <class T>
  static T* GetInterface() {
    return dynamic_cast<T*>(InterfaceObject());
  }

  static inline engine::Ref<UIManager> instance;
  engine::Ref<engine::SceneObject> UIRoot, AlertTipPanel, AlertTip;
  engine::Vector3 defaultFromPos, defaultTopPos, defaultEndPos;
  float defaultTime = 0;
  bool isAutoScale = false;
  bool loadImagesOnLoad = false;
  std::map<std::string, Panel> PanelsPool;
  /// Oldest first.
  std::vector<Panel> showUIList;
  OnPanelEvent PanelEvent;

 private:
  static engine::Entity* InterfaceObject();

  void WhenCreated() override;
  void WhenDestroyed() override;
  void Step() override;
  void ComputeScale();
  void CompleteTipDefaults();
  Panel CreatePanel(const std::string& panelName, bool isEnable);
  /// A panel shown again comes to the top of the back key's stack and of the remote's, as it is drawn.
  void BringToTop(Panel panel, bool wasShown);

  static inline std::unique_ptr<engine::Entity> (*implType)() = nullptr;
  static inline std::unique_ptr<engine::Entity> uiInterface;
  engine::Vector3 scale = engine::Vector3::kOne;
  /// Those still before their pause point.
  std::vector<engine::Ref<UIAlertItem>> activeTips;
  int clickListener = 0;
};

}  // namespace tamber
