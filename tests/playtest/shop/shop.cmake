playtest(shop shop)
playtest(shop_tv shop --tv)
playtest(shop_ios shop --platform ios)
