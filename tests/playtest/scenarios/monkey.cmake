playtest(monkey monkey --seed 1 --seconds 240)
playtest(monkey_tv monkey --tv --seed 2 --seconds 240)
playtest(monkey_drawn monkey_drawn --seed 3 --seconds 240)
# A long game whose memory dips once early on and then holds level.
playtest(monkey_drawn_tv_long monkey_drawn --tv --seed 518206339)
