playtest(loop loop)
playtest(loop_tv loop --tv)
