# `cmake --install <build> --prefix P` lays the game out under P as a desktop expects. The game looks for its
# content in share/tamber beside its own folder, so these places are fixed whatever GNUInstallDirs would say.
install(TARGETS tamber RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION share/tamber/content PATTERN .baked EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/tamber.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/content/textures/desktop/icon.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME tamber.png)
install(FILES ${CMAKE_SOURCE_DIR}/content/textures/desktop/icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME tamber.svg)
