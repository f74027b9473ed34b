#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "foundation/player_utils.h"

namespace tamber {

/// Whether a conversion is still to be done.
struct ConversionFlag {
  bool operator()() const { return PlayerUtils::GetInt(key) == 0; }
  void Set(bool needed) const { PlayerUtils::Save(key, needed ? 0 : 1); }

  std::string_view key;
};

/// Brings the progress of older versions into the inventory and the coded store, once. It also runs on a
/// fresh installation, where the old defaults are a new player's starting goods. Old entries are only read.
class DataConvert : public engine::Component {
 public:
  static inline engine::Ref<DataConvert> instance;

  static constexpr ConversionFlag Is_NeedConvert{"DATACONVERT"};
  static constexpr ConversionFlag Is_NeedConvertExp{"EXPCONVERT"};
  static constexpr ConversionFlag Is_NeedConvertNickName{"NAMECONVERT"};
  static constexpr ConversionFlag Is_NeedConvertVip{"DATACONVERT_VIP"};
  static constexpr ConversionFlag Is_MonthGiftConvert{"MONTHGIFTCONVERT"};

  static void DoConvertData();
  /// Before DoConvertData, which clears the flag that the two share.
  static void AchievementDataConvert();
  static void PlayerNickNameConvert();

 private:
  void WhenCreated() override { instance = this; }

  static void ConvertData();
  static void ExpConvert();
  static void ConvertVipData();
};

}  // namespace tamber
