playtest(loop loop)
playtest(loop_tv loop --tv)
playtest(loop_ios loop --platform ios)
playtest(loop_editor loop --platform editor)
