#pragma once

#include "engine/animation/motion.h"
#include "engine/ui/label.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// Two eggs and a hammer. Each blow costs a hammer and gives a prize of the LoginManager's.
class PoundEggUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<PoundEggUI>& fields);
  static inline engine::Ref<PoundEggUI> instance;
  static void Show();

  /// Also gives the day's free hammers.
  void Refresh();
  void OnClickEggLeft() { PoundEggSuccess(/*left=*/true); }
  void OnClickEggRight() { PoundEggSuccess(/*left=*/false); }
  void OnClose();

  engine::Ref<engine::SceneObject> transHammer, objEffect, objLeftEgg, objRightEgg;
  engine::Ref<engine::Label> textHammerCount, TimesLimit;
  /// Above the right egg, where it rests, and above the left one.
  engine::Vector3 m_HammerStartPos, m_HammerMovePos;
  float m_HammerMoveTime = 0.3f, m_EffectTime = 1;
  engine::Ref<engine::Motion> m_HammerPoundAnim;
  int m_BuyCheapPayConfigId = 0, m_BuyExpensiveConfigId = 0;
  int m_BuyCheapCount = 1, m_BuyExpensiveCount = 5;
  std::string strBuyHammerDescribe = "哎呀，没有锤子了，是否花费钻石购买？";
  /// False while a blow plays.
  bool Is_CanClick = true;

 private:
  void WhenCreated() override;
  void ShowHammers();
  void PoundEggSuccess(bool left);
  /// The hammer rests over the right egg, so only a blow to the left egg moves it first.
  engine::Routine HitEggLeft();
  engine::Routine HitEggRight() { return HitEgg(objRightEgg); }
  engine::Routine HitEgg(engine::Ref<engine::SceneObject> egg);
  void ResetHammer();
};

}  // namespace tamber
