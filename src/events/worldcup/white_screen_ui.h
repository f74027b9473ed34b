#pragma once

#include "engine/animation/motion.h"
#include "foundation/callbacks.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// A flash over the whole screen that hides a change of scene.
class WhiteScreenUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<WhiteScreenUI>& fields);
  static inline engine::Ref<WhiteScreenUI> s_instance;

  /// Calls back when the screen is fully covered.
  static void Show(CallBack_Void callback);
  /// The same, but without the menus it calls back at once.
  static void Cover(CallBack_Void callback);

  void OnEnablef(CallBack_Void callback);
  void close();

  engine::Ref<engine::Motion> m_animation;

 private:
  void WhenCreated() override { s_instance = this; }
  engine::Routine Flash();

  CallBack_Void m_callbackBlack;
};

}  // namespace tamber
