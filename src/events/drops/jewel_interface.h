#pragma once

#include <string>

#include "events/jewel_type.h"

namespace tamber {

/// What a game that hosts the collection event provides: its panels, purchases and records. Only the day's
/// number is required.
class JewelInterface {
 public:
  virtual ~JewelInterface() = default;

  // What the manager itself calls.
  virtual int GetTodayDate() = 0;
  virtual void PlayJewelAni(JewelType) {}
  virtual void SendCostLog(int /*id*/, int /*count*/, int /*costType*/, int /*itemType*/,
                           int /*itemTypeId*/) {}

  // Rewards and purchases.
  virtual void AddJewelReward(const std::string& /*reward*/) {}
  virtual void AddUserItem(int /*itemId*/, int /*count*/) {}
  virtual void BuyPearlWithMoney() {}
  virtual void SetChargeUITag(int /*tag*/) {}
  virtual int GetBuyCount() { return 0; }
  virtual float GetBuyPrice() { return 0; }
  virtual bool IsGotPetById(int /*petId*/) { return false; }

  // Panels.
  virtual void OpenJewelUI() {}
  virtual void CloseJewelUI() {}
  virtual void OpenJewelResultUI() {}
  virtual void CloseJewelResultUI() {}
  virtual void OpenPearlShopUI() {}
  virtual void ClosePearlShopUI() {}
  virtual void OpenFragmentInfoUI() {}
  virtual void CloseFragmentInfoUI() {}
  virtual void OpenJewelGetRewardUI() {}
  virtual void CloseJewelGetRewardUI() {}
  virtual void ShowLackFragmentUI() {}
  virtual void CloseLackFragmentUI() {}
  virtual void StartGameFromLackFragmentUI() {}
  virtual void OnCloseEverydayTaskUI() {}
  virtual void ShowTipWithPic(const std::string& /*reward*/) {}
  virtual void ShowMessage(const std::string& /*text*/) {}
  virtual void ShowMessageWithBox(const std::string& /*text*/) {}

  // Records and the platform.
  virtual void SendLog() {}
  virtual void SendPageLog(const std::string& /*page*/, const std::string& /*button*/) {}
  virtual void GetDataFromSDK() {}
  virtual int GetTodayCountDown() { return 0; }
  virtual bool IsXiaomiChannel() { return false; }
  virtual bool IsBigFourChannel() { return false; }
  virtual bool IsExecutionTestCode() { return false; }
};

}  // namespace tamber
