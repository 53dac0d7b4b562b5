# Installs the game into a scratch prefix and runs the installed copy from another directory: it
# must find its data beside itself, play and save.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch prefix> -P CheckInstalledGame.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(result)
  message(FATAL_ERROR "cmake --install failed: ${error}")
endif()

set(elsewhere "${PREFIX}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
execute_process(COMMAND "${PREFIX}/bin/skorrwind" --headless --frames 10 --summary --log-level info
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
file(REAL_PATH "${PREFIX}/share/skorrwind/assets" installed)
string(FIND "${log}" "Assets: ${installed}\n" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed game did not use its installed assets (${installed}):\n${log}")
endif()
if(NOT EXISTS "${PREFIX}/data/skorrwind.save")
  message(FATAL_ERROR "the installed game left no save file:\n${log}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
