#pragma once

#include "engine/scene/component.h"
#include "progression/prop_type.h"

namespace tamber {

/// Which props are at work in this run, how often each was used, and how many seconds each lasts.
struct PropUseState {
  bool isDoubleCoin = false;
  bool isMagent = false;
  bool isShield = false;
  /// The shield came from the road or from a pet.
  bool isFreeShield = false;
  bool isStartFly = false;
  int m_DoubleCoinUseCount = 0, m_MagnetUseCount = 0, m_ShieldUseCount = 0, m_StartFlyCount = 0;
  float m_StartFlyTime = 0, m_MagnetTime = 0, m_ShieldTime = 0, m_DoubleTime = 0;
};

/// Starts, limits and times the props of a run. What they do is up to the run, which asks whether each is on.
class PropManager : public engine::Component {
 public:
  static constexpr float MaxHelmetTime = 30, MaxMagnetTime = 10, MaxDoublecoinTime = 10,
                         MaxStartFlyerTime = 5;
  static inline engine::Ref<PropManager> instance;

  /// Before each run. Bonuses gained during a run count from the next.
  void InitData();
  /// When a run is left.
  void StopAll();
  float GetPropTime(PropType type) const;

  /// A paid use spends one item. Without one, `showBuy` pauses the run and opens the shop.
  bool UseMagnet(bool isFree, bool showBuy);
  bool UseShield(bool isFree, bool showBuy);
  bool UseDoubleCoin(bool isFree, bool showBuy);
  void OnStartFly();
  /// The shield has taken a hit.
  void OnDestroyShield();
  void OpenShopUICallBack();

  PropUseState m_PropUseState;
  /// Paid uses in one run, on phones.
  int m_DoubleMaxUseCount = 1000, m_MagnetMaxUseCount = 30, m_ShieldMaxUseCount = 30;
  int m_CompetitionDoubleMaxUseCount = 20, m_CompetitionMagnetMaxUseCount = 20,
      m_CompetitionShieldMaxUseCount = 20;

 private:
  void WhenCreated() override;
  void Step() override;
  bool PayFor(int itemId, int& useCount, int limit, bool showBuy);

  /// Seconds elapsed.
  float i_StartFlyTime = 0, i_MagnetTime = 0, i_ShieldTime = 0, i_DoubleTime = 0;
};

}  // namespace tamber
