cmake_policy(SET CMP0007 NEW)
# Fails when a source file includes a header of a folder its own folder may not use, or includes
# with "../". Run at every build (the check_layers target) with:
#   -DSOURCE_DIR=<repo>/src -DLAYERS_FILE=<repo>/src/layers.txt
# LAYERS_FILE holds one line per folder of src: "<folder>: <folder it may use> <...>", where a
# folder is a path below src (runtime/core, run, app); lines starting with # are comments. A folder
# may always use itself. A line may name only folders of the lines above it, so that the folders
# cannot depend on each other in a cycle.
file(STRINGS "${LAYERS_FILE}" layer_lines REGEX "^[a-z]")
set(known_folders "")
set(problems "")
foreach(line IN LISTS layer_lines)
  string(REGEX REPLACE ":.*$" "" folder "${line}")
  string(REGEX REPLACE "^[^:]*: *" "" uses "${line}")
  separate_arguments(uses)
  foreach(used IN LISTS uses)
    list(FIND known_folders "${used}" below)
    if(below EQUAL -1)
      string(APPEND problems "\n  ${folder} uses ${used}, which is not on a line above it")
    endif()
  endforeach()
  set(uses_${folder} ${folder} ${uses})
  list(APPEND known_folders "${folder}")
endforeach()

foreach(folder IN LISTS known_folders)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.hpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    foreach(include IN LISTS includes)
      if(include MATCHES "\\.\\./")
        string(APPEND problems "\n  ${shown}: ${include} (name the folder from src/, not a relative path)")
        continue()
      endif()
      string(REGEX REPLACE "^#include \"(.*)/[^/]*\".*$" "\\1" used "${include}")
      if(used STREQUAL include)
        continue()  # a header beside the source
      endif()
      list(FIND known_folders "${used}" known)
      list(FIND uses_${folder} "${used}" allowed)
      if(known GREATER -1 AND allowed EQUAL -1)
        list(JOIN uses_${folder} " " may)
        string(APPEND problems "\n  ${shown}: ${include} (${folder} may use: ${may})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the layering:${problems}")
endif()
