# The libraries of the browser build. scripts/build-web compiles SDL2, its image, font and mixer
# libraries, FreeType and Box2D for the web into SKORRWIND_WEB_PREFIX; the header-only libraries
# (nlohmann-json, spdlog with fmt, tweeny, CLI11) are Debian's own headers, seen through a folder
# that holds only them, so that no other native header gets in the way of emscripten's.
set(SKORRWIND_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the libraries compiled for the web")
if(NOT IS_DIRECTORY "${SKORRWIND_WEB_PREFIX}/lib")
  message(FATAL_ERROR "The browser build needs its libraries: run scripts/build-web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SKORRWIND_WEB_PREFIX}")

set(WEB_HEADERS ${CMAKE_BINARY_DIR}/native-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir nlohmann spdlog fmt tweeny CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${SKORRWIND_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE
    ${SKORRWIND_WEB_PREFIX}/lib/libSDL2_image.a ${SKORRWIND_WEB_PREFIX}/lib/libSDL2_ttf.a
    ${SKORRWIND_WEB_PREFIX}/lib/libfreetype.a ${SKORRWIND_WEB_PREFIX}/lib/libSDL2_mixer.a
    ${SKORRWIND_WEB_PREFIX}/lib/libSDL2.a)

find_package(box2d REQUIRED CONFIG PATHS ${SKORRWIND_WEB_PREFIX} NO_DEFAULT_PATH)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HEADERS})

add_library(spdlog::spdlog INTERFACE IMPORTED)
target_include_directories(spdlog::spdlog SYSTEM INTERFACE ${WEB_HEADERS})
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${WEB_HEADERS})

# emscripten's C++ library has the coroutine support of C++20 under its earlier, experimental
# names; a small header gives them their standard ones.
add_library(web_compat INTERFACE)
target_include_directories(web_compat SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/include)
target_compile_options(web_compat INTERFACE -Wno-deprecated-experimental-coroutine)
# The game reports bad data by throwing: exceptions are caught in the browser too, with
# WebAssembly's own exception handling (a call that may throw costs nothing until it does, where
# emscripten's JavaScript exceptions route every such call through JavaScript). A routine that
# awaits another hands over to it with a tail call, which WebAssembly has as the tail-call feature
# (Chrome 112, Firefox 121, Safari 18.2 and later; each has exceptions and SIMD since before).
# SSE2 code (the blitter's blends) compiles to WebAssembly's 128-bit SIMD.
target_compile_options(web_compat INTERFACE -fwasm-exceptions -mtail-call -msimd128 -msse2)
target_link_options(web_compat INTERFACE -fwasm-exceptions -mtail-call)
target_link_libraries(PkgConfig::SDL2 INTERFACE web_compat)
