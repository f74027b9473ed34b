#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "foundation/game_event.h"
#include "gameflow/result/i_open_box.h"
#include "gameflow/result/result_widgets.h"
#include "ui/iptv_panel.h"

namespace tamber {

class IPayData;
class PayPriceHelper;
class RoleAttr;

/// A gift pack that the result screen may push.
struct ResultGiftItem {
  static void Describe(engine::Fields<ResultGiftItem>& fields);

  engine::Ref<engine::SceneObject> m_Content, m_Title;
  engine::Ref<PayPriceHelper> m_GfitPrice;
  int m_GiftItemID = 0;
};

/// Ends an endless run: each Show settles it once, and shows what it earned.
class ResultUI : public IptvPanel, public IOpenBox {
 public:
  static void Describe(engine::Fields<ResultUI>& fields);
  static inline engine::Ref<ResultUI> instance;
  /// The pet egg was won in this run.
  static inline bool is_ShowRunGetPetEgg = false;

  static void Show();
  /// The play log's code for a run of that length.
  static int LevelCode(float distance, bool championship);
  static std::string DropIcon(const Drop& drop, int activityId);

  void SendCardToServer() override;
  void ShowAnim(const std::vector<Drop>& iconArr, const std::vector<std::string>& tipArr) override;

  void OnClickRestartBtn();
  void OnClickRankBtn();
  void OnClickUpgradeBtn();
  void OnClickShareBtn();
  void OnClickBuyGift();
  void OnClickCloseShowShare();
  void OnClose();

  engine::Ref<NumAnimation> m_CoinAnim, m_ScoreAnim, m_DistanceAnim;
  /// The bonus parts.
  engine::Ref<engine::Label> textCoinAdd, textScoerAdd;
  engine::Ref<engine::Slider> m_RoleExpSlider;
  engine::Ref<engine::Label> textLevel, textRankBtn, textReStartBtn, textBuyGiftBtn;
  /// A share card's texts, which older panels name; no card is filled.
  engine::Ref<engine::Label> textShareScore, textShareDistance;
  std::vector<ResultGiftItem> m_PushGifts;
  engine::Ref<engine::SceneObject> objBuyGiftBtn, objUpgradeBtn;
  engine::Ref<engine::SceneObject> itemTemplate, transItemTopFather, transItemBottomFather;
  std::array<engine::Ref<ResultUIItem>, 3> m_TopResultItems;
  engine::Ref<engine::SceneObject> objGoldBox, objNoDrops;
  engine::Ref<engine::Picture> imgRole;
  engine::Vector3 m_GoldBoxEndPos;
  float m_GoldBoxAnimTime = 0.5f;

  int boxOpenCoinNum = 0;
  int m_TotalScore = 0, m_Distance = 0;

 private:
  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenDestroyed() override;
  void Step() override;

  void Refresh();
  static void RecordRun();
  static void BankPartyGoods();
  void PayOut();
  void RefreshButton();
  void OnItemUpgradeEvent(const std::any& sender, const GameEvent& event);
  void GetDropItems();
  void RefreshCounters();
  engine::Routine FlyGoldBox();
  engine::Routine ShowPetEgg();

  void RefreshPushGift();
  void CannotPushGift();
  const IPayData* PushedGift() const;
  void HideGiftOffer(const ResultGiftItem& gift);

  const RoleAttr* cur_RoleAttr = nullptr;
  ResultGiftItem* cur_PushGiftItem = nullptr;
  bool vipKeyPressed = false;
};

}  // namespace tamber
