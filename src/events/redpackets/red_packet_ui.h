#pragma once

#include <map>

#include "engine/animation/motion.h"
#include "engine/ui/controls.h"
#include "events/redpackets/red_packet_tables.h"
#include "gameflow/stored_value.h"
#include "ui/iptv_panel.h"

namespace tamber {

struct ItemAmount;
class PayPriceHelper;
class UIModelHelper;

/// One reward that flies out of an opened packet.
class RedPacketInfo : public engine::Component {
 public:
  static void Describe(engine::Fields<RedPacketInfo>& fields);

  void UpdateInfo(std::string_view spriteName, const std::string& count, engine::Vector3 target);
  void OpenParticle() { particle->SetActive(true); }

  engine::Ref<engine::Picture> imgIcon;
  engine::Ref<engine::Label> textNum;
  engine::Ref<engine::SceneObject> particle;
};

/// Opens red packets for white or red cards, twenty a day. Each opening of the panel starts at level 0, the
/// very first with a short guide, and every packet leads to the next level.
class RedPacketUI : public IptvPanel {
 public:
  enum View { kChoose, kOpen, kResult };

  static void Describe(engine::Fields<RedPacketUI>& fields);
  static inline engine::Ref<RedPacketUI> instance;
  static void Show();
  static int OpenedToday();

  void Refresh();
  bool IsShowing(View view) const { return StepsUI[view]->IsActiveSelf(); }
  void OnButtonLeft() { Choose(/*left=*/true); }
  void OnButtonRight() { Choose(/*left=*/false); }
  void OnPayResult(bool result, int chargeId, int count);
  void OnOpen();
  void OnCloseResult();
  /// Takes or buys what the level pushes.
  void OnReceive();
  void OnClose();
  void ShowThrowRedPackageSound();

  static constexpr PlainValue<bool> IsRedPacketGuided{"Is_Red_Packet_Guided_"};
  /// The number of guide rows once the guide is over.
  static constexpr PlainValue<int> redPacketGuidedStep{"Red_Packet_Guided_Step"};

  /// By View.
  std::vector<engine::Ref<engine::SceneObject>> StepsUI;
  engine::Ref<engine::SceneObject> Btn_Close, Btn_Receive;
  engine::Ref<engine::Picture> imgPriceLeft, imgPriceRight;
  engine::Ref<engine::Label> textPriceLeft, textPriceRight;
  engine::Ref<engine::Label> textWhiteCard, textRedCard, text_UseTimes, textGetRewarBtn;
  std::vector<engine::Ref<engine::SceneObject>> showDoubleReward;
  engine::Ref<engine::SceneObject> showDoubleRewardAnimation, openEffect;
  /// The reward icons, which fan out that far from their parent.
  engine::Ref<engine::SceneObject> itemTemplate, myTrans2D;
  float itemRadius = 240;
  /// The monkey who brings the packets, the animations of its entrance, and the packets that it throws.
  engine::Ref<engine::Puppet> myani;
  std::vector<std::string> allAni;
  std::vector<engine::Ref<engine::SceneObject>> myAniRedPacket;
  float delayThrowTime = 0.2f;
  /// The stand of the pushed role or shoes.
  engine::Ref<engine::SceneObject> objPush;
  engine::Ref<PayPriceHelper> m_GetRewardPrice;
  engine::Ref<UIModelHelper> m_UIModelHelper;

  // What the purchase prompt offers for each card.
  int m_BuyCheapPayConfigId_WhiteCard = 0, m_BuyCheapCount_WhiteCard = 1;
  int m_BuyExpensiveConfigId_WhiteCard = 0, m_BuyExpensiveCount_WhiteCard = 5;
  int m_BuyCheapPayConfigId_RedCard = 0, m_BuyCheapCount_RedCard = 1;
  int m_BuyExpensiveConfigId_RedCard = 0, m_BuyExpensiveCount_RedCard = 5;
  std::string strDescribe = "哎呀，卡片不足，是否花费钻石购买？";

  int RedLevel = 0;
  RedPacketItem myItem;

 private:
  void WhenCreated() override;
  bool IsGuiding() const;
  void TakeRow();
  void ShowCounts();
  void ShowView(std::optional<View> view);
  bool RollDouble() const;
  void BackToStart();
  engine::Routine Entrance();
  void SetUpChoice();
  void Choose(bool left);
  void Pay();
  void OfferCards(int card) const;
  std::vector<ItemAmount> DrawRewards() const;
  void FanOut(const std::vector<ItemAmount>& rewards);
  void ClearResult();
  void ShowPush();
  engine::Routine CloseAfterPurchase();

  std::map<int, RedPacketItem> configs, guideItems;
  std::map<int, RedPacketRewardItem> rewardCfg;
  int RedLevelMax = 0;
  bool isClickLeft = false;
  /// The monkey is on the stage already, so the next entrance skips its first animation.
  bool isMonkeyOut = false;
  /// The last packet's grants, a line each.
  std::string awardInfo;
};

}  // namespace tamber
