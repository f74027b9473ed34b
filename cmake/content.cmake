# The target `content`: bakes content/ into <build>/content. The baker decides what is out of date.

# A baker's results are good for as long as the code in its folder of src/bake stays the same.
file(GLOB_RECURSE baker_code CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/bake/*.cpp ${CMAKE_SOURCE_DIR}/src/bake/*.h)
add_custom_command(
  OUTPUT baker_versions.cpp
  COMMAND ${CMAKE_COMMAND} -DBAKERS=${CMAKE_SOURCE_DIR}/src/bake -DRESULT=baker_versions.cpp
          -P ${CMAKE_SOURCE_DIR}/cmake/baker_versions.cmake
  DEPENDS ${baker_code} ${CMAKE_SOURCE_DIR}/cmake/baker_versions.cmake
  COMMENT "Hashing the bakers")
target_sources(tamber-bake PRIVATE ${CMAKE_BINARY_DIR}/baker_versions.cpp)
# Optimising the option parser takes far longer than running it.
set_source_files_properties(src/bake/main.cpp PROPERTIES COMPILE_OPTIONS -O0)

add_custom_target(content ALL
  COMMAND tamber-bake ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content
  COMMENT "Baking content")
