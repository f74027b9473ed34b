/*
 * Decides which gift panels pop up on a screen and opens them one after another. IsShowGiftUI
 * reads the server's list again, swaps offers that the player already has for others, and puts
 * what passes the count limit and the random draw into showList. ShowGift opens the first entry a
 * frame later, and GiftCallBack moves on to the next when a panel reports back. Initialize has to
 * run first, because replacements are drawn from the pool that it fills.
 */
#include "shop/gifts/gift_push_manager.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/gifts/gift_panels.h"
#include "shop/gifts/month_gift_panels.h"

namespace tamber {

using namespace engine;
using enum GiftPushItem::Offer;

ENGINE_COMPONENT(GiftPushManager)

namespace {

/// Those that may stand in for an offer already bought.
constexpr int kGiftPool[] = {AllRoles, AllShoes, Vip, Lomas, Dynamic};
/// Of a position, and of an offer, whose counter starts afresh with the game.
constexpr int kLastReset = 9;

std::string CounterKey(int position, int giftId) {
  return fmt::format("SmallPushCount_{}_{}", position, giftId);
}

// The parts are gift, screen, rate and count: 3_1_50_2 offers Vip on MainUI at a rate of 50, at
// most twice. A part that is no number, or a count of parts other than four, gives nothing, and
// GetServerData then drops that one offer and keeps the rest.
std::optional<GiftPushItem> ParseOffer(const std::string& text) {
  std::vector<int> numbers;
  for (const std::string& part : Split(text, '_')) {
    const std::optional<int> number = ParseInt(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  if (numbers.size() != 4) return std::nullopt;
  return GiftPushItem{numbers[0], PushUIDesPos(numbers[1]), numbers[2], numbers[3]};
}

}  // namespace

void GiftPushManager::Initialize() {
  GetServerData();
  RefreshSmallPushCount();
  InitGiftsPool();
}

void GiftPushManager::GetServerData() {
  offers.clear();
  const std::string listed = DataController::instance->GetShowGiftsBox();
  if (listed.empty()) return LogError("giftpush servser data is null");
  for (const std::string& text : Split(listed, ',')) {
    if (const auto offer = ParseOffer(text)) offers.push_back(*offer);
  }
}

// The counts are saved with the player's data, so without this an offer that reached its limit in
// an earlier game would stay hidden.
void GiftPushManager::RefreshSmallPushCount() {
  for (int position = 1; position <= kLastReset; ++position) {
    for (int giftId = 1; giftId <= kLastReset; ++giftId) PlayerUtils::Save(CounterKey(position, giftId), 0);
  }
}

void GiftPushManager::InitGiftsPool() {
  canBuyPool.assign(std::begin(kGiftPool), std::end(kGiftPool));
  std::erase_if(canBuyPool, CheckGiftIsBuy);
}

int GiftPushManager::GetSmallPushCountByPos(int position, int giftId) {
  return PlayerUtils::GetInt(CounterKey(position, giftId));
}

void GiftPushManager::AddSmallPushCountByPos(int position, int giftId) {
  PlayerUtils::Save(CounterKey(position, giftId), GetSmallPushCountByPos(position, giftId) + 1);
}

// True means that the offer is not to be shown, which is wider than bought: a carrier card that
// cannot show, IosOnly off iOS and an unknown id count as well. IsShowGiftUI then looks for a
// replacement.
bool GiftPushManager::CheckGiftIsBuy(int giftId) {
  switch (giftId) {
    case AllRoles:
      return RoleManager::instance->IsAllRoleUnLock();
    case AllShoes:
      return ShoesManager::instance->IsAllShoesUnLock();
    case Vip:
      return VipManager::instance->IsVip();
    case Limited:
      return ItemManager::Owns(ItemIDCustom::LimitGift);
    case Lomas:
      return ItemManager::Owns(SpecialRoleID::KVD);
    case Dynamic:
      return ItemManager::Owns(SpecialRoleID::DynamicTamberGift);
    case MobileCard:
      return !GiftCMPayMonthlyUI::IsCanShow() || GiftCMPayMonthlyUI::IsAlreadyBuy();
    case UnicomCard:
      return !GiftCUPayMonthlyUI::IsCanShow() || GiftCUPayMonthlyUI::IsAlreadyBuy();
    case IosOnly:
      return !DataController::IsIos();
    default:
      return true;
  }
}

int GiftPushManager::GetRandomPushGift(int giftId) const {
  std::vector<int> others = canBuyPool;
  // The pool was filtered once at the start, so what was bought since then has to be sorted out
  // here.
  std::erase_if(others, [&](int other) { return other == giftId || CheckGiftIsBuy(other); });
  return others.empty() ? -1 : others[Random().Int(0, int(others.size()))];
}

void GiftPushManager::IsShowGiftUI(PushUIDesPos position) {
  GetServerData();
  showList.clear();
  // Once chosen, a replacement also takes the place of every later offer.
  int replacement = -1;
  for (const GiftPushItem& offer : offers) {
    if (offer.Pos != position) continue;
    if (CheckGiftIsBuy(offer.PushGiftId)) {
      replacement = GetRandomPushGift(offer.PushGiftId);
      LogError(fmt::format(" _replaceId  {}", replacement));
      // With nothing left to offer, the pass ends before ShowGift is started, even if earlier
      // offers were already picked.
      if (replacement == -1) return;
    }
    // Limit and count go by the listed offer, not by its replacement: when Lomas stands in for Vip
    // on MainUI, SmallPushCount_1_3 goes up.
    if (GetSmallPushCountByPos(int(position), offer.PushGiftId) >= offer.PushCount) continue;
    if (Random().Int(0, 101) >= offer.Rate) continue;
    AddSmallPushCountByPos(int(position), offer.PushGiftId);
    showList.push_back(replacement == -1 ? offer.PushGiftId : replacement);
  }
  Run(ShowGift());
}

Routine GiftPushManager::ShowGift() {
  // Taken before the wait, so it tells what this pass picked, while showList may be refilled by
  // another pass in the meantime.
  const size_t chosen = showList.size();
  co_await NextFrame();
  // A second check in the same frame may have emptied the list.
  if (chosen == 0 || showList.empty()) co_return;
  ShowGiftUI(showList.front(), chosen > 1 ? CallBack_Void_B(this, &GiftPushManager::GiftCallBack) : nullptr);
}

// Whether the gift was bought makes no difference. With 1, 3, 5 in the list, closing 1 removes it
// and opens 3, and closing 3 opens 5. The list may be empty on entry, since a panel shown without
// a callback keeps its earlier one.
void GiftPushManager::GiftCallBack(bool) {
  if (!showList.empty()) showList.pop_front();
  if (!showList.empty()) ShowGiftUI(showList.front(), {this, &GiftPushManager::GiftCallBack});
}

void GiftPushManager::ShowGiftUI(int giftId, CallBack_Void_B callback) {
  switch (giftId) {
    case AllRoles:
      // CheckGiftIsBuy asks whether all roles are unlocked, this line whether the gift itself is
      // owned, so an offer can pass there and still open nothing here.
      if (!ItemManager::Owns(ItemIDCustom::RoleGift)) GiftRoleUI::Show(callback);
      return;
    case AllShoes:
      if (!ItemManager::Owns(ItemIDCustom::ShoesGift)) GiftShoesUI::Show(callback);
      return;
    case Vip:
      return GiftVipUI::Show(callback);
    case Limited:
      return GiftLimitUI::Show();
    case Lomas:
      return GiftSpecialRoleUI::Show(SpecialRoleID::KVD, callback);
    case Dynamic:
      return GiftSpecialRoleUI::Show(SpecialRoleID::DynamicTamberGift, callback);
    case MobileCard:
      return GiftCMPayMonthlyUI::Show();
    case UnicomCard:
      return GiftCUPayMonthlyUI::Show();
  }
}

}  // namespace tamber
