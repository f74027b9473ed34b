playtest(panels panels)
playtest(panels_tv panels --tv)
