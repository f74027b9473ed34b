playtest(events events)
playtest(events_tv events --tv)
playtest(events_ios events --platform ios)
playtest(events_editor events --platform editor)
