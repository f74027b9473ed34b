#pragma once

#include "engine/ui/controls.h"

namespace tamber {

/// The base of every panel. On a TV it joins the remote's focus stack while it is active, so an override of
/// WhenEnabled or WhenDisabled calls this one first. A subclass's Describe starts with
/// `fields.Extends<IptvPanel>()`, and lists "OnClose" to answer the back key.
class IptvPanel : public engine::Component {
 public:
  static void Describe(engine::Fields<IptvPanel>& fields);

  /// Whether the control can take the focus: it is active and on the screen, or in a scroll list that is.
  bool CheckButtonEnable(int index) const;
  /// Lists every button and toggle under the panel, save those marked `focus: Never`. A panel that authors no
  /// list needs no call: its list follows its content.
  void FindAllButtons();

  // True from these means that the panel dealt with the key itself.
  virtual bool OnPressedLeft() { return false; }
  virtual bool OnPressedRight() { return false; }
  virtual bool OnPressedUp() { return false; }
  virtual bool OnPressedDown() { return false; }
  virtual bool OnPressedConfirm() { return false; }
  // In every later frame of a press.
  virtual void OnHoldLeft() {}
  virtual void OnHoldRight() {}
  virtual void OnHoldUp() {}
  virtual void OnHoldDown() {}
  virtual void OnHoldConfirm() {}
  virtual void Cancel() {}

  std::vector<engine::Ref<engine::Control>> buttonList;
  /// A usable control marked `focus: First` goes before it.
  int defaultButtonIndex = 0;
  engine::Ref<engine::SceneObject> fingerContainer;

 protected:
  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  friend class IptvManager;

  bool listsItself = false;
};

}  // namespace tamber
