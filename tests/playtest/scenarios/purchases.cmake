playtest(purchases purchases)
add_test(NAME playtest.kills COMMAND ${CMAKE_CURRENT_LIST_DIR}/kills $<TARGET_FILE:tamber-playtest> 10 1)
playtest(purchases_ios purchases --platform ios)
playtest(purchases_editor purchases --platform editor)
