# Not a test of speed: it keeps the profile working.
playtest(drawcost drawcost --seconds 10)
