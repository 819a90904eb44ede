# Fails when a file includes a header of a layer above its own, or when a
# layer below the windows includes a widget.
#
#   cmake -DLAYERS="data;wording;..." -DSOURCE_DIR=src [-DWIDGETS_INCLUDES=dirs -DWIDGETS_FROM=windows]
#         -P CheckLayers.cmake
#
# LAYERS lists the layers lowest first; each is a folder of SOURCE_DIR, and
# a file's layer is the folder it lies in, as an include's is the first
# folder of its path. A header that is in no layer (Qt's, the system's) is
# not ranked. WIDGETS_INCLUDES are Qt Widgets' include folders: a header
# found in the one named QtWidgets is a widget, allowed from the layer
# WIDGETS_FROM up.

set(rank 0)
foreach(layer IN LISTS LAYERS)
  set("rank_of_${layer}" ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()
if(WIDGETS_FROM)
  set(widgets_rank ${rank_of_${WIDGETS_FROM}})
endif()
set(widgets_dir "")
foreach(dir IN LISTS WIDGETS_INCLUDES)
  if(dir MATCHES "/QtWidgets$")
    set(widgets_dir "${dir}")
  endif()
endforeach()
if(WIDGETS_FROM AND NOT widgets_dir)
  message(FATAL_ERROR "Qt Widgets' headers were not found in: ${WIDGETS_INCLUDES}")
endif()

set(faults "")
foreach(layer IN LISTS LAYERS)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  set(own ${rank_of_${layer}})
  foreach(file IN LISTS files)
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*$" "\\1;\\2" parts "${line}")
      list(GET parts 0 quote)
      list(GET parts 1 header)
      if(quote STREQUAL "\"")
        string(REGEX REPLACE "/.*$" "" first "${header}")
        if(DEFINED "rank_of_${first}" AND ${rank_of_${first}} GREATER own)
          string(APPEND faults "\n  ${file} (${layer}) includes ${header} (${first})")
        endif()
      elseif(widgets_dir AND own LESS widgets_rank)
        string(REGEX REPLACE "^QtWidgets/" "" name "${header}")
        if(EXISTS "${widgets_dir}/${name}" AND NOT IS_DIRECTORY "${widgets_dir}/${name}")
          string(APPEND faults "\n  ${file} (${layer}) includes the widget header <${header}>")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "A layer includes what lies above it:${faults}")
endif()
