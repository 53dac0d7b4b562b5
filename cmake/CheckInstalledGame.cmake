# Installs the game into a scratch prefix and runs the installed copy from another directory: it
# must find its data in its own prefix (not the source tree), play and save, and everything a
# desktop reads must be in its place and valid.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch prefix> -DVERSION=<project version>
#         -DBINDIR=<program folder> -DDATADIR=<data folder> -P CheckInstalledGame.cmake
# (the folders relative to the prefix: games and share/games/skorrwind in the games layout)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(result)
  message(FATAL_ERROR "cmake --install failed: ${error}")
endif()

set(program "${PREFIX}/${BINDIR}/skorrwind")
set(share "${PREFIX}/share")
foreach(file
    "${program}"
    "${share}/applications/org.skorrwind.Skorrwind.desktop"
    "${share}/metainfo/org.skorrwind.Skorrwind.metainfo.xml"
    "${share}/man/man6/skorrwind.6"
    "${share}/doc/skorrwind/copyright"
    "${share}/doc/skorrwind/LICENSE"
    "${share}/icons/hicolor/scalable/apps/org.skorrwind.Skorrwind.svg"
    "${share}/icons/hicolor/16x16/apps/org.skorrwind.Skorrwind.png"
    "${share}/icons/hicolor/48x48/apps/org.skorrwind.Skorrwind.png"
    "${share}/icons/hicolor/256x256/apps/org.skorrwind.Skorrwind.png")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS "${PREFIX}/${BINDIR}/skorrwind-assets.txt")
  message(FATAL_ERROR "the build tree's marker was installed beside the program")
endif()

# The desktop's own validators, where the machine has them (scripts/install-deps installs both).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${share}/applications/org.skorrwind.Skorrwind.desktop"
                  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(result OR said)
    message(FATAL_ERROR "desktop-file-validate: ${said}")
  endif()
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${share}/metainfo/org.skorrwind.Skorrwind.metainfo.xml"
                  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(result)
    message(FATAL_ERROR "appstreamcli validate: ${said}")
  endif()
endif()
file(READ "${share}/metainfo/org.skorrwind.Skorrwind.metainfo.xml" metainfo)
string(FIND "${metainfo}" "<release version=\"${VERSION}\"" release)
if(release EQUAL -1)
  message(FATAL_ERROR "the metainfo names no release ${VERSION}")
endif()

execute_process(COMMAND "${program}" --version RESULT_VARIABLE result OUTPUT_VARIABLE said)
if(result OR NOT said MATCHES "^skorrwind ${VERSION}( \\(commit [0-9a-f]+\\))?\n$")
  message(FATAL_ERROR "--version said: ${said}")
endif()

# No path of the source tree is part of the program: a copy of it finds nothing without its prefix.
# Debugging information (a build with the sanitizers has it) names the source folders, and the
# sanitizers keep the names of source files for their reports: neither is a place data is read
# from, so the check reads the program without the first and leaves out the second.
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(scanned "${program}")
if(OBJCOPY)
  set(scanned "${PREFIX}/program-without-debugging-information")
  execute_process(COMMAND "${OBJCOPY}" --strip-debug "${program}" "${scanned}" RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "${OBJCOPY} could not copy the program: ${result}")
  endif()
endif()
file(STRINGS "${scanned}" inside REGEX "${source}")
list(FILTER inside EXCLUDE REGEX "${source}/[^;]*\\.(c|cc|cpp|h|hpp)$")
if(inside)
  message(FATAL_ERROR "the program names the source tree: ${inside}")
endif()

set(elsewhere "${PREFIX}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
execute_process(COMMAND "${program}" --headless --frames 10 --summary --log-level info
                        --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY "${elsewhere}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE log)
if(result)
  message(FATAL_ERROR "the installed game failed (${result}):\n${output}${log}")
endif()
string(FIND "${output}" "\"frames\":10," frames)
if(frames EQUAL -1)
  message(FATAL_ERROR "no summary of 10 frames:\n${output}")
endif()
file(REAL_PATH "${PREFIX}/${DATADIR}/assets" installed)
string(FIND "${log}" "Assets: ${installed}\n" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed game did not use its installed assets (${installed}):\n${log}")
endif()
if(log MATCHES "\\[(warning|error)\\]")
  message(FATAL_ERROR "a first launch should be quiet:\n${log}")
endif()
if(NOT EXISTS "${PREFIX}/data/skorrwind.save")
  message(FATAL_ERROR "the installed game left no save file:\n${log}")
endif()

# A lone copy of the program, away from its prefix and the build tree, says what it misses.
file(COPY "${program}" DESTINATION "${elsewhere}/lone")
execute_process(COMMAND "${elsewhere}/lone/skorrwind" --headless --frames 1 --data-dir "${PREFIX}/data"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE log)
if(NOT result EQUAL 1 OR NOT log MATCHES "the game's data cannot be found")
  message(FATAL_ERROR "a lone copy of the program should stop for want of its data (${result}):\n${log}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
