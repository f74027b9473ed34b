#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace tamber {

class Item;

/// One line of the reward popup.
class AlertPicItem : public engine::Component {
 public:
  static void Describe(engine::Fields<AlertPicItem>& fields);
  void SetItem(int itemId, int num);

  engine::Ref<engine::Picture> imgItem;
  engine::Ref<engine::Label> textNum;
  std::shared_ptr<Item> m_Item;
};

/// The popup that lists what the player has just been given. A new list cuts the running one off.
class AlertPicManager : public engine::Component {
 public:
  static void Describe(engine::Fields<AlertPicManager>& fields);
  static inline engine::Ref<AlertPicManager> instance;

  /// `data` is "2_1000,1_50": items with their counts.
  void ShowAlertPicTip(const std::string& data, float delayTime);

  engine::Ref<engine::SceneObject> itemTemplate;
  /// The whole popup, and the parent of its lines.
  engine::Ref<engine::SceneObject> transFather, transItemFather;
  engine::Ref<engine::UiRect> rectImageBG;
  float m_AlertItemHeight = 100, m_AlertItemDistance = 20;
  engine::Vector3 m_AnimStartPos, m_AnimPausePos, m_AnimEndPos;
  float m_StartTime = 0.3f, m_PauseTime = 0.5f, m_EndTime = 0.3f;
  std::vector<engine::Ref<AlertPicItem>> m_ItemList;

 private:
  void WhenCreated() override;
  void LayOut(const std::string& data);
  engine::Routine StartAnimation(float delayTime);
  void ResetHide();

  engine::Vector3 m_AlertItemFatherPosBackUp, m_FatherPosBackUp;
};

struct UIMangerExtendsion {
  /// Nothing without the menus.
  static void ShowAlertPicTip(const std::string& data, float delayTime = 0) {
    if (AlertPicManager::instance) AlertPicManager::instance->ShowAlertPicTip(data, delayTime);
  }
};

}  // namespace tamber
