cmake_policy(SET CMP0007 NEW)
# Fails when a source file includes a header of a folder its own folder may not use.
# Run at every build (the check_layers target) with:
#   -DSOURCE_DIR=<repo>/src -DLAYERS_FILE=<build>/layers.txt
# LAYERS_FILE holds one line per folder of src: "<folder>:<folder it may use>;<...>", where a
# folder is a path below src (runtime/core, run, app). A folder may always use itself.
file(STRINGS "${LAYERS_FILE}" layer_lines)
set(known_folders "")
foreach(line IN LISTS layer_lines)
  string(REPLACE ":" ";" parts "${line}")
  list(GET parts 0 folder)
  list(REMOVE_AT parts 0)
  set(uses_${folder} "${folder};${parts}")
  string(REPLACE "/" "_" key "${folder}")
  list(APPEND known_folders "${folder}")
endforeach()

set(problems "")
foreach(folder IN LISTS known_folders)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.hpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^#include \"(.*)/[^/]*\".*$" "\\1" used "${include}")
      if(used STREQUAL include)
        continue()  # a header beside the source
      endif()
      list(FIND known_folders "${used}" known)
      list(FIND uses_${folder} "${used}" allowed)
      if(known GREATER -1 AND allowed EQUAL -1)
        file(RELATIVE_PATH shown "${SOURCE_DIR}/.." "${source}")
        string(APPEND problems "\n  ${shown}: ${include} (${folder} may use: ${uses_${folder}})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the layering:${problems}")
endif()
