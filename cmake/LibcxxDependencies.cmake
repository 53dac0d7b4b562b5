# The libraries of a build with LLVM's C++ library (libc++, the clang preset). Debian compiles its
# C++ libraries against GCC's C++ library, whose standard types differ from libc++'s in layout and
# names, so a library whose interface passes them cannot be linked as Debian built it:
# - spdlog (and fmt beneath it) is used header-only, as in the browser build;
# - GoogleTest and GoogleMock are built here from the sources Debian ships in /usr/src/googletest
#   (package libgtest-dev), see CMakeLists.txt;
# - Box2D is Debian's own: its interface holds no standard library type and it throws nothing.
# The C libraries (SDL2 and its image, font and mixer libraries, FreeType, HarfBuzz) are as usual.
# LLVM 14's libc++ lacks the ranges algorithms and reading floats from text: the compatibility
# headers of the browser build (web/include) fill them in.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "SKORRWIND_LIBCXX needs clang (the clang preset sets it)")
endif()
add_compile_options(-stdlib=libc++)
add_link_options(-stdlib=libc++)

add_library(spdlog::spdlog INTERFACE IMPORTED)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
find_package(Threads REQUIRED)
target_link_libraries(spdlog::spdlog INTERFACE Threads::Threads)

include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)

# GoogleTest from Debian's sources, compiled with libc++ like the tests; it names its targets
# GTest::gtest and so on, as find_package would. Its own warnings are its own.
function(add_googletest_from_source)
  set(source /usr/src/googletest)
  if(NOT EXISTS ${source}/CMakeLists.txt)
    message(FATAL_ERROR "${source} is missing: run scripts/install-deps")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(name gtest gtest_main gmock gmock_main)
    target_compile_options(${name} PRIVATE -w)
  endforeach()
endfunction()
