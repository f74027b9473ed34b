#pragma once

#include "engine/ui/label.h"
#include "foundation/callbacks.h"

namespace tamber {

/// One floating tip: it waits unseen, rises to its pause point and flies off.
class UIAlertItem : public engine::Component {
 public:
  /// `isHalf` is true at the pause point and false at the end.
  using OnAlertTipFinish = Callback<UIAlertItem&, bool>;

  static void Describe(engine::Fields<UIAlertItem>& fields);

  void showTip(const std::string& tip, OnAlertTipFinish finished, float delay, float seconds,
               engine::Vector3 from, engine::Vector3 to, engine::Vector3 end);
  /// Starts the motion again, at once and with the manager's defaults.
  void showTip(const std::string& tips);
  /// Where the tip comes to rest, on the canvas.
  engine::Rect RestArea();
  /// Lowers the whole path so that the tip rests a line below `above`, its bottom kept on the screen.
  void RestBelow(const engine::Rect& above);

  engine::Ref<engine::Label> tipLabel;
  std::string tipStr;

 private:
  void WhenCreated() override;
  /// A tip that lists many goods is tall; where it rests, its top stays on the screen.
  void KeepTopOnScreen();
  engine::Routine Float();

  float time = 0;
  float delayTime = 0;
  engine::Vector3 fromPos, toPos, endPos;
  OnAlertTipFinish mEvt;
};

}  // namespace tamber
