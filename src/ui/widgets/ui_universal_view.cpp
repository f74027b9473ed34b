/*
 * Fills a message panel and passes on its clicks. Show opens the panel through GameHelper and
 * hands its arguments to init, which sets texts, icon, fingers and button layout afresh, so that
 * one view can show message after message. A click goes to the stored callback, true from
 * OnClickOK and false from OnClose.
 */
#include "ui/widgets/ui_universal_view.h"

#include "engine/scene/registry.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(UIUniversalView)

void UIUniversalView::Describe(Fields<UIUniversalView>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_labelTitle", &UIUniversalView::m_labelTitle);
  fields.Add("m_spriteItem", &UIUniversalView::m_spriteItem);
  fields.Add("m_labelInfoItem", &UIUniversalView::m_labelInfoItem);
  fields.Add("m_labelInfo", &UIUniversalView::m_labelInfo);
  fields.Add("m_labelOK", &UIUniversalView::m_labelOK);
  fields.Add("m_labelCancel", &UIUniversalView::m_labelCancel);
  fields.Add("m_buttonOK", &UIUniversalView::m_buttonOK);
  fields.Add("m_buttonCancel", &UIUniversalView::m_buttonCancel);
  fields.Add("m_listOne", &UIUniversalView::m_listOne);
  fields.Add("m_listTwo", &UIUniversalView::m_listTwo);
  fields.Add("m_objectFingerOK", &UIUniversalView::m_objectFingerOK);
  fields.Add("m_objectFingerCancel", &UIUniversalView::m_objectFingerCancel);
  fields.Message("OnClickOK", &UIUniversalView::OnClickOK);
  fields.Message("OnClose", &UIUniversalView::OnClose);
}

void UIUniversalView::Show(const std::string& title, const std::string& info, const std::string& spriteName,
                           const std::string& ok, const std::string& cancel, CallBack_Void_B callback,
                           bool fingerOK, bool fingerCancel, int depth) {
  GameHelper::ShowPanelCustom<UIUniversalView>(c_name, depth == -1 ? 0 : GameHelper::Above(depth))
      ->init(title, info, spriteName, ok, cancel, std::move(callback), fingerOK, fingerCancel);
}

void UIUniversalView::Hide() { GameHelper::HidePanelCustom(c_name, false); }

void UIUniversalView::WhenCreated() { instance = this; }

void UIUniversalView::OnClickOK() {
  // An empty callback is allowed; the click then does nothing.
  if (m_callback) m_callback(true);
}

void UIUniversalView::OnClose() {
  if (m_callback) m_callback(false);
}

void UIUniversalView::init(const std::string& title, const std::string& info, const std::string& spriteName,
                           const std::string& ok, const std::string& cancel, CallBack_Void_B callback,
                           bool fingerOK, bool fingerCancel) {
  m_callback = std::move(callback);
  // Zero means not yet recorded. This must come before the buttons are moved below, or a first
  // message with one button would leave the midpoint recorded as the place of OK.
  if (m_vec3OK == Vector3::kZero) m_vec3OK = m_buttonOK->LocalPosition();
  if (m_vec3Cancel == Vector3::kZero) m_vec3Cancel = m_buttonCancel->LocalPosition();
  // The label's parent is switched, so whatever else lies under it goes with the title.
  m_labelTitle->Object().Parent()->SetActive(!title.empty());
  if (!title.empty()) {
    m_labelTitle->Object().SetActive(true);
    m_labelTitle->text = title;
  }

  GameHelper::SetSpriteCustom(m_spriteItem, spriteName);
  // The text goes to one of two labels, depending on whether there is an icon. The other is
  // blanked, so that nothing of an earlier message remains.
  m_labelInfo->text = spriteName.empty() ? info : "";
  m_labelInfoItem->text = spriteName.empty() ? "" : info;
  if (!spriteName.empty()) GameHelper::setScaleBySize(m_spriteItem, {100, 100});

  m_objectFingerOK->SetActive(fingerOK);
  m_objectFingerCancel->SetActive(fingerCancel);
  m_labelOK->text = ok;
  m_labelCancel->text = cancel;
  const bool single = cancel.empty();
  // Hiding comes first, so an object in both lists ends up shown.
  for (const Ref<SceneObject>& object : single ? m_listTwo : m_listOne) object->SetActive(false);
  for (const Ref<SceneObject>& object : single ? m_listOne : m_listTwo) object->SetActive(true);
  // A lone OK button stands midway: recorded places at x -100 and 100 give 0.
  m_buttonOK->SetLocalPosition(single ? (m_vec3OK + m_vec3Cancel) / 2 : m_vec3OK);
  m_buttonCancel->SetLocalPosition(m_vec3Cancel);
}

}  // namespace tamber
