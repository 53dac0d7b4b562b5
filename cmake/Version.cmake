# The version the program reports (--version): the project's version and, in a git checkout, the
# commit it was configured from. Written into a header at configure time; a new commit in the
# checkout configures again, so the header follows it. A tree without git reports the version
# alone, also when it was unpacked inside some other checkout.
find_package(Git QUIET)
set(SKORRWIND_COMMIT "")
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel
                  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                  RESULT_VARIABLE git_result OUTPUT_VARIABLE top ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT git_result)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${CMAKE_SOURCE_DIR}" source)
  endif()
  if(NOT git_result AND top STREQUAL source)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
                    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE SKORRWIND_COMMIT ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    # HEAD names the branch; the branch's own file (or the packed refs) changes with each commit.
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --symbolic-full-name HEAD
                    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE branch ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    foreach(ref HEAD ${branch} packed-refs)
      execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --git-path ${ref}
                      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE ref_file ERROR_QUIET
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(ref_file AND EXISTS "${ref_file}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ref_file}")
      endif()
    endforeach()
  endif()
endif()
configure_file(cmake/Version.hpp.in "${CMAKE_BINARY_DIR}/generated/app/Version.hpp" @ONLY)
