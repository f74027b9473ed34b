playtest(monkey monkey --seed 1 --seconds 240)
playtest(monkey_tv monkey --tv --seed 2 --seconds 240)
playtest(monkey_drawn monkey_drawn --seed 3 --seconds 240)
# Short games on the other platforms, whose services answer in their own ways.
playtest(monkey_ios monkey --platform ios --seed 4 --seconds 120)
playtest(monkey_editor monkey --platform editor --seed 5 --seconds 120)
playtest(monkey_drawn_ios monkey_drawn --platform ios --seed 6 --seconds 60)
playtest(monkey_drawn_editor monkey_drawn --platform editor --seed 7 --seconds 60)
# A pause that ends in the frame in which a shot at goal ends.
playtest(monkey_shot_pause monkey --seed 398230609 --seconds 1800)
playtest(monkey_tv_shot_pause monkey --tv --seed 193008287 --seconds 1800)
# A wheel left open in a run, then a shop opened from it over the next run's intro.
playtest(monkey_tv_leftover_shop monkey --tv --seed 329835101 --seconds 1800)
# A long game whose memory dips once early on and then holds level.
playtest(monkey_drawn_tv_long monkey_drawn --tv --seed 518206339)
# A free pet offered for a video whose service never answers, left with the back key.
playtest(monkey_tv_unanswered_pet_gift monkey --tv --seed 5014 --seconds 1800)
# Pictures that a cache keeps to the end of the program outlived the device's list of them: only the
# sanitizers see it.
if(TAMBER_SANITIZE)
  playtest(monkey_drawn_exit monkey_drawn --seed 31 --seconds 240)
endif()
