playtest(monkey monkey --seed 1 --seconds 240)
playtest(monkey_tv monkey --tv --seed 2 --seconds 240)
playtest(monkey_drawn monkey_drawn --seed 3 --seconds 240)
