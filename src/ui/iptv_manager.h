#pragma once

#include "ui/iptv_panel.h"

namespace tamber {

struct PanelInfo {
  engine::Ref<IptvPanel> CurrentPanel;
  bool IsShowFinger = true;
  /// False keeps only the focus frame of the finger, for a panel that points with a hand of its own.
  bool IsShowHand = true;
};

/// Works the panels with a TV remote: the arrows move a focus among the controls of the panel activated last,
/// by where they lie, and the confirm key operates the focused one. It exists only in the TV variant.
class IptvManager : public engine::Component {
 public:
  static void Describe(engine::Fields<IptvManager>& fields);
  static bool CheckUIComponentVisible(engine::Vector3 worldPosition);

  void InitButtons(IptvPanel& panel, bool showFinger);
  void outPanel(IptvPanel& pe);
  const std::vector<PanelInfo>& PanelList() const { return panelList; }
  /// The default control, else the first usable one.
  void RefreshButtonID();
  /// None when nothing usable has the focus.
  engine::Ref<engine::Control> Focused() const;

  // The finger marks the focused control.
  void setFingerTip();
  void HideFingerTip();
  void ReSetFingerTip();
  /// Whether the finger on the panel on top has its hand beside the focus frame. A panel that points with a
  /// hand of its own keeps only the frame, so that the focus still shows.
  void ShowHandOnTop(bool shows);

  // Each runs in every frame in which its key is down.
  void onConfirmStart();
  void onLeftStart();
  void onRightStart();
  void onUpStart();
  void onDownStart();
  void onConfirmEnded() { isConfirmTouched = false; }
  void onLeftEnded() { isLeftTouched = false; }
  void onRightEnded() { isRightTouched = false; }
  void onUpEnded() { isUpTouched = false; }
  void onDownEnded() { isDownTouched = false; }
  void onCancelStart();

  // To the nearest control in the same row, or to the closest one of the nearest row. None wraps around.
  void Left() { MoveInRow(false); }
  void Right() { MoveInRow(true); }
  void Up() { MoveToRow(1); }
  void Down() { MoveToRow(-1); }
  void MainControl();

  static inline engine::Ref<IptvManager> Instance;
  engine::Ref<engine::SceneObject> fingerTemplate;
  /// Controls this close in height share a row.
  float yOffsetMax = 20;
  engine::Ref<IptvPanel> CurrentPanel;
  /// Into the current panel's list; -1 for none.
  int curButtonID = -1;
  engine::Ref<engine::SceneObject> finger;

 private:
  struct Neighbour {
    int index;
    engine::Vector2 offset;
  };

  void WhenCreated() override { Instance = this; }
  void Step() override { MainControl(); }
  void LateStep() override { FollowFocus(); }
  /// True when the key went down now and is the manager's to deal with.
  bool TakeKey(bool& touched, bool (IptvPanel::*pressed)(), void (IptvPanel::*held)());
  void RelistButtons();
  std::vector<Neighbour> Neighbours() const;
  void MoveInRow(bool right);
  void MoveToRow(float upward);
  /// Up and Down first scroll a list that holds no controls, by half its height, until its end.
  bool ScrollPlainList(float upward);
  void ShowFocus();
  void FollowFocus();
  /// A control at the right or bottom edge has the hand pointing from its other side.
  void KeepFingerOnScreen();

  std::vector<PanelInfo> panelList;
  /// What had the focus when the current panel came up, until its first frame is over.
  engine::Ref<engine::Control> shownFocus;
  bool settling = false;
  bool isConfirmTouched = false;
  bool isLeftTouched = false, isRightTouched = false, isUpTouched = false, isDownTouched = false;
};

}  // namespace tamber
