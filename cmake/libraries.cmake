# The system's libraries, gathered into `tamber_libraries`.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SYSTEM REQUIRED IMPORTED_TARGET
  sdl2 glesv2 bullet-float64 openal sndfile freetype2 stb libavformat libavcodec libavutil libswscale
  sqlite3 pugixml yaml-cpp libcurl fmt nettle freexl zlib)

add_library(tamber_libraries INTERFACE)
target_include_directories(tamber_libraries INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tamber_libraries INTERFACE PkgConfig::SYSTEM tinygltf meshoptimizer Threads::Threads)
