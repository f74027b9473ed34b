playtest(revive_swipes revive_swipes)
