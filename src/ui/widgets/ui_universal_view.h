#pragma once

#include "foundation/callbacks.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// A message with a title, an optional icon and one or two buttons. It stays until its owner hides it.
class UIUniversalView : public IptvPanel {
 public:
  static void Describe(engine::Fields<UIUniversalView>& fields);
  /// An empty `cancel` leaves one button. `depth` counts from the top panel; -1 is priority 0.
  static void Show(const std::string& title, const std::string& info, const std::string& spriteName,
                   const std::string& ok, const std::string& cancel, CallBack_Void_B callback,
                   bool fingerOK = false, bool fingerCancel = false, int depth = -1);
  static void Hide();

  void init(const std::string& title, const std::string& info, const std::string& spriteName,
            const std::string& ok, const std::string& cancel, CallBack_Void_B callback, bool fingerOK,
            bool fingerCancel);
  /// The view stays open; its owner hides it.
  void OnClickOK();
  void OnClose();

  static inline engine::Ref<UIUniversalView> instance;
  engine::Ref<engine::Label> m_labelTitle, m_labelInfoItem, m_labelInfo, m_labelOK, m_labelCancel;
  engine::Ref<engine::Picture> m_spriteItem;
  engine::Ref<engine::SceneObject> m_buttonOK, m_buttonCancel, m_objectFingerOK, m_objectFingerCancel;
  /// What only the layout with one button shows, and only the one with two.
  std::vector<engine::Ref<engine::SceneObject>> m_listOne, m_listTwo;

 private:
  static constexpr const char* c_name = "UIUniversalView";

  void WhenCreated() override;

  /// Where the buttons stood when first shown.
  engine::Vector3 m_vec3OK, m_vec3Cancel;
  CallBack_Void_B m_callback;
};

}  // namespace tamber
