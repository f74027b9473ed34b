#pragma once

#include "engine/core/enum_names.h"

namespace tamber {

/// Item ids are plain ints, and the item table may hold more than are named. A name that ends in Start is the
/// first id of a range. Log records know the names of this enumeration only.
namespace ItemID {
// clang-format off
enum Id : int {
  None, Diamond, Coin, Shield, DoubleCoin, Pet_Skill = 11, Magnet = 20, RideShard,
  PetXiaobai = 30, Pet1, Pet2, Pet3, PetMax = 49,
  /// Fragments.
  Suipian1 = 51, Suipian2, Suipian3, Suipian4, Suipian5, Suipian6, Suipian7, Suipian8, Suipian9, Suipian10,
  PetNet = 70, Fish1, Fish2, Fish3, Fish4, Fish5, Fish6,
  Role1 = 100, Role2, Role3, Role4, Role5,
  Skill = 150, ToyCard1 = 201, ToyCard2, ToyCard3, ToyCard4, Physical = 240,
  Resurrect = 800, Lottery, Free_Game, VIP, Level_Star, Car, Boomb, Grass,
  Skin_Start = 900, Rider_Start = 930, Snow_Board = 960,
  DoubleAttack = 1000, HpRecover, YiJiBiSha, PAOZHU, ReelStart = 1020, FragmentStart = 1040,
  WeaponStart = 1100, GameLevel = 1150, Egg = 1160,
};
// clang-format on
ENGINE_ENUM(Id, None, Diamond, Coin, Shield, DoubleCoin, Pet_Skill, Magnet, RideShard, PetXiaobai, Pet1, Pet2,
            Pet3, PetMax, Suipian1, Suipian2, Suipian3, Suipian4, Suipian5, Suipian6, Suipian7, Suipian8,
            Suipian9, Suipian10, PetNet, Fish1, Fish2, Fish3, Fish4, Fish5, Fish6, Role1, Role2, Role3, Role4,
            Role5, Skill, ToyCard1, ToyCard2, ToyCard3, ToyCard4, Physical, Resurrect, Lottery, Free_Game,
            VIP, Level_Star, Car, Boomb, Grass, Skin_Start, Rider_Start, Snow_Board, DoubleAttack, HpRecover,
            YiJiBiSha, PAOZHU, ReelStart, FragmentStart, WeaponStart, GameLevel, Egg)
}  // namespace ItemID

/// Every ItemID, and the ids that came later.
namespace ItemIDCustom {
using enum ItemID::Id;
inline constexpr int Melon = 5, Peach = 6, StartFly = 8, Apple = 9, Honey = 10, Role6 = 105;
inline constexpr int RolePackage = 122, PetPackage = 123, RiderPackage = 130, WeaponPackage = 131,
                     TimeLimitedPackage = 132;
inline constexpr int AppleGift = 301, HoneyGift = 302, ZhuanshuGift = 303, FightGift = 304, LimitGift = 305,
                     FeedPetGift = 306, LuxuryFeedGift = 307, ShoesGift = 308, PropGift = 309, RoleGift = 310,
                     CUPayMonthly = 311, SuperFavorableGift = 315, CMPayMonthly = 317, WaterGift = 325,
                     FertilizeGift = 326;
inline constexpr int Time = 808, Oil = 820, Equip_Start = 850;
inline constexpr int SnowMan = 1041, Water = 1042, Fertilize = 1043, Hammer = 1044, whiteCard = 1045,
                     RedCard = 1046, LotteryTicket = 1047, WorldCupTicket = 1048, ResurrectionTicket = 1049;
inline constexpr int CollectAllCard = 1200, Coupon_5 = 1300, Coupon_15 = 1301, Coupon_30 = 1302,
                     ShoesStart = 1500;
}  // namespace ItemIDCustom

}  // namespace tamber
