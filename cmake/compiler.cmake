# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# One seed gives one game only if every build rounds alike: no fused multiply-add, no fast-math.
add_compile_options(-ffp-contract=off -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  # g++ 12 reports these falsely inside its own library once it is inlined.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                      -Wno-stringop-overread -fpch-preprocess)
endif()
add_link_options(-fuse-ld=mold -Wl,--as-needed)

option(TAMBER_SANITIZE "Build under AddressSanitizer and UBSan" OFF)
if(TAMBER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
  # The checks' own tables make each test program ten times its size. A program at a fixed address needs no
  # relocations for them, and compressed line tables keep a build folder within a few gigabytes.
  add_link_options(-no-pie -Wl,--compress-debug-sections=zlib)
endif()

option(TAMBER_FUZZ "Build the targets of tests/fuzz with libFuzzer; needs clang" OFF)
if(TAMBER_FUZZ)
  # Clang 14 cannot compile a coroutine with the check of function types.
  add_compile_options(-fno-sanitize=function)
  # Dropping unused functions keeps them out of the coverage figures.
  add_compile_options(-fsanitize=fuzzer-no-link -ffunction-sections -fdata-sections -Wno-error)
  add_link_options(-Wl,--gc-sections)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # These settings let checkouts in different folders share results, precompiled headers included.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
