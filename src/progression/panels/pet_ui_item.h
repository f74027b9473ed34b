#pragma once

#include "engine/ui/controls.h"
#include "foundation/game_event.h"
#include "progression/pets/pet_manager.h"

namespace tamber {

class PayConfigItem;
class PayPriceHelper;
class UIModelHelper;

/// Honey for hatching, or apples for the next level.
enum class PetFeedType { 孵化, 升级 };

/// One pet's block on the pet panel. It takes the pet from the shop through hatching and feeding to the run.
class PetUIItem : public engine::Component {
 public:
  using Part = engine::Ref<engine::SceneObject>;

  static void Describe(engine::Fields<PetUIItem>& fields);

  void RefreshItem(int petId, bool isComingSoon, bool isRefreshModel);
  std::string GetPetAttrDescribe(HatchState state, int level) const;

  // The buttons (pet_ui_item_buttons.cpp).
  void OnClickBuyPetBtn();
  void OnClickStartHatch();
  void OnClickOneKeyHatchFirst();
  void OnClickEndHatch();
  void OnClickHatchSecondBtn() { Feed(PetFeedType::孵化); }
  void OnClickUpgradeBtn() { Feed(PetFeedType::升级); }
  void OnClickOneKeyUpgradeBtn();
  void OnClickEquipBtn();
  void OnClickDontEquipBtn();
  void OnClickPlayVideoBtn();
  void OnClickAndroidVideoBtn();
  void OnclickZentraVideoBtn();

  /// Null while the block says "coming soon".
  const PetAttr* cur_PetAttr = nullptr;
  HatchState cur_PetHatchState = HatchState::未购买;
  /// The diamonds that end the wait now.
  int cur_OnekeyHatchPrice = 0;

  Part objPetInfo, objBackground, objComingSoon, objDontGetModel, objModelParent, objEquipBtn,
      objDontEquipBtn;
  Part objDontGet, objCondition;
  Part objHatch, objStartHatchBtn, objOneKeyHatchBtn, objEndHatchBtn, objHatchSecondBtn;
  Part objIosVideoBtn, objAndroidVideoBtn, ZentraVideoBtn;
  Part objUpgrade, objMaxLevel;
  Part objStarsEffect, objFeedEffect, objInfoUpgradeEffect;
  /// The food that flies to the pet, in the block's own space.
  Part objLevelUpAnim, objHatchAnim;
  engine::Vector3 m_LevelUpStartPos, m_LevelUpEndPos, m_HatchStartPos, m_HatchEndPos;
  engine::Ref<engine::Label> textName, textLevel, textAttribute, textCondition, textConditionProgress;
  engine::Ref<engine::Label> textHatchDescribe, textCountDown, textOneKeyHatchPrice, textHatchSecond;
  engine::Ref<engine::Label> textUpgradeProgress, textCurLevel, textNextLevel, textMaxLevel;
  engine::Ref<engine::Slider> sliderCondition, sliderHatch, sliderUpgrade;
  engine::Ref<PayPriceHelper> m_BuyPrice, m_OneKeyUpgradePrice;
  engine::Ref<UIModelHelper> m_UIModelHelp;

 private:
  static constexpr int kChannelVideoPosition = 0;
  static constexpr int kSkipVideoPosition = -8;
  static constexpr float m_PetFeedAnimTime = 0.5f;
  static constexpr float m_SliderAnimTime = 0.5f;

  /// How much the pet has eaten of what this stage needs.
  struct Meal {
    std::string Text() const;
    float Share() const;

    int m_FeedCount;
    int m_FeedAllCount;
  };

  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenDestroyed() override;
  void Step() override;
  void OnItemCountChange(const std::any& sender, const GameEvent& event);
  void OnPetEquipChange(const std::any& sender, const GameEvent& event);

  int PetId() const { return cur_PetAttr->itemId; }
  int Level() const;
  Meal MealOf(PetFeedType type) const;
  const PayConfigItem& SkipPriceRow() const;
  void ShowUnowned();
  void ShowHatching();
  void ShowSkipOffers();
  void ShowHatched();
  void ShowEquipped(bool equipped);
  void RefreshModel();
  void CountDown();
  void Advance(HatchState state, bool isRefreshModel);

  static bool TakesClicks();
  CallBack_Void_B SkipIfWatched();
  void Feed(PetFeedType type);
  engine::Routine PlayFeeding(PetFeedType type, float share);
  engine::Routine PlayShow(bool isRefreshItem);
  engine::Routine PlayHatchEnd();
  CallBack_Void ShowOff();

  bool Is_StartHatchFirstTimeCount = false;
};

}  // namespace tamber
