# tamber-bake, and the target `content` that bakes content/ into <build>/content.

# A baker's results are good for as long as the code in its folder of src/bake stays the same.
file(GLOB_RECURSE baker_code CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/bake/*.cpp ${CMAKE_SOURCE_DIR}/src/bake/*.h)
add_custom_command(
  OUTPUT baker_versions.cpp
  COMMAND ${CMAKE_COMMAND} -DBAKERS=${CMAKE_SOURCE_DIR}/src/bake -DRESULT=baker_versions.cpp
          -P ${CMAKE_SOURCE_DIR}/cmake/baker_versions.cmake
  DEPENDS ${baker_code} ${CMAKE_SOURCE_DIR}/cmake/baker_versions.cmake
  COMMENT "Hashing the bakers")

# From an archive the baker takes only the code that it calls, so no component registers itself in it.
add_library(tamber_base_archive STATIC
  $<TARGET_OBJECTS:tamber_engine_objects> $<TARGET_OBJECTS:tamber_base_objects>)
set_target_properties(tamber_base_archive PROPERTIES LINKER_LANGUAGE CXX)
add_executable(tamber-bake src/bake/main.cpp ${CMAKE_BINARY_DIR}/baker_versions.cpp)
target_link_libraries(tamber-bake PRIVATE tamber_baker_objects tamber_base_archive tamber_libraries)
# Optimising the option parser takes far longer than running it.
set_source_files_properties(src/bake/main.cpp PROPERTIES COMPILE_OPTIONS -O0)

# It runs on every build: the baker decides what is out of date.
add_custom_target(content ALL
  COMMAND tamber-bake ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content
  COMMENT "Baking content")
