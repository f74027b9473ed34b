#pragma once

#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace tamber {

/// The kinds of popup icon: the leads, the antagonists, melon, peach, magnet, helmet, coins, three coupons,
/// the activity's item, apple and honey.
struct AnimType {
  enum : int {
    none = -1,
    brom_da,
    brom_er,
    korvu_lomas,
    lomas,
    xi_gua,
    tao_zi,
    xi_tie_shi,
    an_quan_mao,
    qian,
    quan_5,
    quan_15,
    quan_30,
    activity,
    food_apple,
    food_honey,
  };
};

/// A prize of the egg pounding, with its weight.
struct EggRewardItem {
  int itemId = 0;
  int num = 0;
  int probability = 0;
};

/// One dot of a page indicator.
struct PageNode {
  engine::Ref<engine::Picture> imgBG;
  engine::Ref<engine::Label> textPageNum;
};

}  // namespace tamber
