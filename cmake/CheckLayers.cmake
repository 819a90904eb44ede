# Fails when a file includes a header of a layer above its own.
#
#   cmake -DLAYERS="data;wording;..." -DLAYER_data=a.cpp,a.h,... -DSOURCE_DIR=src -P CheckLayers.cmake
#
# LAYERS lists the layers lowest first; LAYER_<name> the files of each, as
# the libraries list them. A header that is in no layer (Qt's, the system's)
# is not checked.

set(rank 0)
foreach(layer IN LISTS LAYERS)
  string(REPLACE "," ";" files "${LAYER_${layer}}")
  foreach(file IN LISTS files)
    set("rank_of_${file}" ${rank})
    set("layer_of_${file}" ${layer})
  endforeach()
  list(APPEND all_files ${files})
  math(EXPR rank "${rank} + 1")
endforeach()

set(upward "")
foreach(file IN LISTS all_files)
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    if(DEFINED "rank_of_${header}" AND ${rank_of_${header}} GREATER ${rank_of_${file}})
      string(APPEND upward "\n  ${file} (${layer_of_${file}}) includes ${header} (${layer_of_${header}})")
    endif()
  endforeach()
endforeach()

if(upward)
  message(FATAL_ERROR "A layer includes a layer above it:${upward}")
endif()
