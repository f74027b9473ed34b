playtest(pieces pieces)
playtest(run run)
