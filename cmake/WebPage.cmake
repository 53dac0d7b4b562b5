# The browser build's output: build/web/ holds the page (index.html, page.js, page.css), the game
# (skorrwind.js and skorrwind.wasm) and its packed assets (skorrwind.data).
set(SKORRWIND_WEB_OUTPUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the browser build's page goes")

# The text font, packed at the path the game looks for it on Debian. scripts/build-web gives a
# copy cut down to the characters a page can show (SKORRWIND_WEB_FONT_FILE), a tenth of the size.
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(SKORRWIND_WEB_FONT_FILE ${WEB_FONT} CACHE FILEPATH "The font file packed as the game's font")
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
# Run in the module before main: the save folder in IndexedDB, the choice of renderer.
set(WEB_PRE_JS ${CMAKE_SOURCE_DIR}/web/storage.js ${CMAKE_SOURCE_DIR}/web/renderer.js)

set_target_properties(skorrwind PROPERTIES
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${SKORRWIND_WEB_OUTPUT}
    LINK_DEPENDS "${WEB_ASSET_FILES};${WEB_PRE_JS};${CMAKE_SOURCE_DIR}/web/library-functions.txt;${SKORRWIND_WEB_FONT_FILE}")
# The link optimises the whole program (wasm-opt, minified JavaScript) and leaves out the debug
# names; SKORRWIND_WEB_PROFILING keeps the functions' names for a profiler.
option(SKORRWIND_WEB_PROFILING "Keep the function names in the browser build, for profiling" OFF)
if(SKORRWIND_WEB_PROFILING)
  target_link_options(skorrwind PRIVATE --profiling-funcs)
endif()
target_link_options(skorrwind PRIVATE
    -O3
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -lidbfs.js
    # SDL's browser audio and callbacks call these library functions of emscripten's (named in a
    # file: their names begin with a dollar sign, which the shell would read).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.txt"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/renderer.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${SKORRWIND_WEB_FONT_FILE}@${WEB_FONT}")

set(WEB_PAGE_FILES index.html page.js page.css manifest.webmanifest)
set(WEB_PAGE_OUTPUTS "")
foreach(file IN LISTS WEB_PAGE_FILES)
  add_custom_command(OUTPUT ${SKORRWIND_WEB_OUTPUT}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${SKORRWIND_WEB_OUTPUT}/${file}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
  list(APPEND WEB_PAGE_OUTPUTS ${SKORRWIND_WEB_OUTPUT}/${file})
endforeach()
add_custom_target(web_page ALL DEPENDS ${WEB_PAGE_OUTPUTS})
