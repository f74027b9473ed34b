#pragma once

#include <deque>

#include "engine/scene/component.h"
#include "foundation/callbacks.h"

namespace tamber {

/// The screens on which an offer may pop up.
enum class PushUIDesPos { None, MainUI, RoleUI, ShoesUI, ResultUI, PetUI };

/// One offer of the server's list.
struct GiftPushItem {
  enum Offer { AllRoles = 1, AllShoes, Vip, Limited, Lomas, Dynamic, MobileCard, UnicomCard, IosOnly = 100 };

  int PushGiftId = 0;
  PushUIDesPos Pos = PushUIDesPos::None;
  /// In percent.
  int Rate = 0;
  /// How often it may show on that screen before the game is started again.
  int PushCount = 0;
};

/// Pops gift panels up, one after another, as the server's list says.
class GiftPushManager : public engine::Component {
 public:
  static inline engine::Ref<GiftPushManager> instance;
  static bool CheckGiftIsBuy(int giftId);
  static int GetSmallPushCountByPos(int position, int giftId);
  static void AddSmallPushCountByPos(int position, int giftId);

  void Initialize();
  /// A screen calls this whenever it is shown. Panels open in the next frame.
  void IsShowGiftUI(PushUIDesPos position);
  /// Another offer that is not bought yet, or -1.
  int GetRandomPushGift(int giftId) const;

 private:
  static void RefreshSmallPushCount();
  static void ShowGiftUI(int giftId, CallBack_Void_B callback);

  void WhenCreated() override { instance = this; }
  void GetServerData();
  void InitGiftsPool();
  engine::Routine ShowGift();
  void GiftCallBack(bool bought);

  std::vector<GiftPushItem> offers;
  std::deque<int> showList;
  std::vector<int> canBuyPool;
};

}  // namespace tamber
