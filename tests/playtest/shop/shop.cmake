playtest(shop shop)
playtest(shop_tv shop --tv)
playtest(shop_ios shop --platform ios)
# The editor plays each video at once, has one at every place, and takes the SIM card from its own switches.
foreach(seed 529005658 1 132090934)
  playtest(shop_editor_${seed} shop --platform editor --seed ${seed})
endforeach()
