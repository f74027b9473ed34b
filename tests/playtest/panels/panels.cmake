playtest(panels panels)
playtest(panels_tv panels --tv)
# Without the Android platform SDK, the maker's pages are left out.
playtest(panels_editor panels --platform editor --seed 598859154)
playtest(panels_ios panels --platform ios --seed 226108233)
