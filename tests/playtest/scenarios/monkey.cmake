playtest(monkey monkey --seed 1 --seconds 240)
playtest(monkey_tv monkey --tv --seed 2 --seconds 240)
playtest(monkey_drawn monkey_drawn --seed 3 --seconds 240)
# A pause that ends in the frame in which a shot at goal ends.
playtest(monkey_shot_pause monkey --seed 398230609 --seconds 1800)
playtest(monkey_tv_shot_pause monkey --tv --seed 193008287 --seconds 1800)
