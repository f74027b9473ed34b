#pragma once

#include <array>

#include "online/ranks/challenge_types.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// One entry of the challenge list: it shows either its price or that the player has joined.
struct ChallengeUIItem {
  static void Describe(engine::Fields<ChallengeUIItem>& fields);

  void SetJoined() const { ShowJoined(true); }
  void SetNotJoined() const { ShowJoined(false); }
  void ShowJoined(bool joined) const;

  engine::Ref<engine::SceneObject> objPrice, objJoined;
};

/// The list of the four challenges. Choosing one signs up, pays the versus fee or asks for the ranks.
class ChallengeUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<ChallengeUI>& fields);
  static void Show();

  void Refresh();
  void RefreshItemState();
  void CheckIosHandle();
  void OnClose();
  void OnClickRankBtn();
  void OnClickChallengeItem(int type);

  static inline engine::Ref<ChallengeUI> instance;
  engine::Ref<engine::Label> textName;
  /// The player's portrait beside the nickname.
  engine::Ref<engine::Picture> imgIcon;
  /// For the types 1, 2, 11 and 13.
  std::array<ChallengeUIItem, 4> m_ChallengeUIItem;
  engine::Ref<engine::SceneObject> objRankButton;

 private:
  void WhenCreated() override { instance = this; }
  static void EnterRanked(ChallengeType type);
  void EnterVersus(ChallengeType type, int currency, int fee);
};

/// The choice of a portrait, for the nickname registration.
class ChangeIconUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<ChangeIconUI>& fields);
  static void Show();

  void Refresh();
  void OnClickIconItem(int index);
  void OnClickConfirmBtn();
  void OnClose();

  static inline engine::Ref<ChangeIconUI> instance;
  std::vector<engine::Ref<engine::SceneObject>> m_IconItems;
  engine::Ref<engine::SceneObject> transSelectMark;
  int cur_SelectIndex = 0;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
