playtest(online online)
playtest(online_ios online --platform ios)
playtest(online_editor online --platform editor)
