#pragma once

#include "engine/scene/component.h"
#include "progression/inventory/item.h"
#include "progression/pay_data.h"
#include "progression/row_table.h"

namespace tamber {

/// A bundle that is sold as an item of its own. Owning that item means that it was bought.
class GiftAttr : public IPayData {
 public:
  static void Describe(engine::Fields<GiftAttr>& fields);

  std::shared_ptr<Item> Iitem() const override;
  void dealSuccess(DealReason reason, int toLevel) const override;
  int getPayConfigIDUnlock() const override { return unlockPayID; }
  int getMaxLevel() const override { return 2; }
  std::vector<ItemAmount> Contents(bool isFirstBuy = false) const;
  /// Without the gift's own item. It gives the tip that lists them.
  std::string GrantContents(bool isFirstBuy = false) const;

  int itemID = 0;
  int unlockPayID = 0;
  std::string packageTag;
  /// 1: the contents are bare ids, and each ends up owned exactly once.
  int isGiftItemOnce = 0;
  /// "3_5,20_2"
  std::string GiftContent;
  /// What a month card gives instead on the day of its purchase.
  std::string GiftFirstBuy;
  int isBuyOnce = 0;
};

class GiftManager : public engine::Component {
 public:
  static constexpr std::string_view GIFTCONFIGNAME = "GiftConfig";
  static inline engine::Ref<GiftManager> instance;
  static bool CreateGiftXml();

  void Initialize() { LoadConfig(); }
  void LoadConfig();
  /// Null, with an error logged, when there is no such gift.
  const GiftAttr* GetGiftAttrBuyItemID(int id) const;
  /// Throws instead.
  static const GiftAttr& Gift(int id) { return instance->gifts.At(id); }

 private:
  void WhenCreated() override { instance = this; }

  RowTable<GiftAttr> gifts{GIFTCONFIGNAME, &GiftAttr::itemID, "wrong", RowTable<GiftAttr>::Loudness::Error};
};

}  // namespace tamber
