#pragma once

#include <memory>

#include "ui/iptv_panel.h"

namespace tamber {

struct CompetitionData;
struct TovarinUserInfo;

/// One row of the championship's ranks.
class CompetitionItem : public engine::Component {
 public:
  static void Describe(engine::Fields<CompetitionItem>& fields);

  void setData(const TovarinUserInfo& info);

  engine::Ref<engine::Label> textRank, textName, textScore;
  engine::Ref<engine::Picture> imgRank;
  engine::SpritePtr m_GoldSp, m_SilverSp, m_BronzeSp;
};

/// What the two championship panels share: the rank list, and the tip that stands in for it.
class CompetitionListPanel : public IptvPanel {
 public:
  static void Describe(engine::Fields<CompetitionListPanel>& fields);

  void clearOldItems();
  bool OnPressedUp() override;
  bool OnPressedDown() override;

  engine::Ref<engine::Label> textTips;
  engine::Ref<engine::UiRect> rectItemFather;
  float m_HeightAdd = 130;
  engine::Vector3 m_StartPos{0, -90, 0};
  std::vector<engine::Ref<engine::SceneObject>> m_ItemList;
  /// Null until an answer has come.
  std::shared_ptr<CompetitionData> mData;

 protected:
  void FillRows(engine::Ref<engine::SceneObject> rowTemplate);
  void ShowTipWithoutRows();
};

/// The championship on offer: its prize, time, ranks and entry condition.
class CompetitionUI : public CompetitionListPanel {
 public:
  static constexpr int STATIC_DAY = 86400, STATIC_HOUR = 3600;

  static void Describe(engine::Fields<CompetitionUI>& fields);
  static void Show();

  void Refresh();
  /// Null leaves the panel as it is.
  void refreshList(std::shared_ptr<CompetitionData> data);
  void OnClose();
  void onGetAwardClick();
  void onRuleClick();
  void onGoClick();
  /// Takes the entry fee, or offers what the player lacks.
  bool isCanJoin();

  /// A championship run is under way.
  static inline bool Is_JoinCompetition = false;
  static inline std::string m_CompetitionTitle;
  static inline engine::Ref<CompetitionUI> instance;

  engine::Ref<engine::SceneObject> m_CompetitionItemTemplate, objGoBtn, objGetRewardBtn;
  engine::Ref<engine::Label> textConditionDesc, textRank, textScore, textOverTime, textTitle;
  engine::Ref<engine::Picture> imgTexture;
  /// Stands in until the award's picture has come.
  engine::Ref<engine::SceneObject> objTrophy;
  /// The answer that the editor shows.
  std::string testData;
  /// "kind_value_charge", or empty for none.
  std::string m_CompetitionCondition;

 private:
  void WhenCreated() override { instance = this; }
  void ShowAwardPicture(bool show);
  void SetCondition();
  void updatePerSecond();
  void refreshOverTime();
  engine::Routine loadAwardImg(std::string url);
  static bool isNewImg(const std::string& url);
  static int getImgVer();
  static void addImgVer();
};

/// Takes the result panel's place after a championship run: it uploads the run and shows the new ranks.
class CompetitionResultUI : public CompetitionListPanel {
 public:
  static void Describe(engine::Fields<CompetitionResultUI>& fields);
  static void Show();

  void Refresh();
  void refreshList(std::shared_ptr<CompetitionData> data);
  void OnClose();
  void OnClickReStartBtn() { OnClose(); }
  void OnClickUpgradeBtn();
  void OnClickVipBtn();

  static inline engine::Ref<CompetitionResultUI> instance;
  engine::Ref<engine::Label> textScore, textCoin, textDistance, textVipAdd, textPetAdd, textRoleAdd,
      textShoesAdd, textPlayerRank, textPlayerScore;
  engine::Ref<engine::SceneObject> objItemTemplate, objUpgradeBtn, objVipBtn;

 private:
  void WhenCreated() override { instance = this; }
  static void SendLog();
};

}  // namespace tamber
