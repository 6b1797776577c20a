cmake_minimum_required(VERSION 3.22)
# Refuses an include that climbs: a file under src/ may include only headers
# of its own folder and of the folders ranked below it, and no two units
# (a header and its source) may include each other. Run as
#   cmake -DROOT=<source dir> -P cmake/check_layers.cmake
# by the build (target veriscribe_layers) and so by the test command.
set(VERISCRIBE_LAYERS base widgets options html spelling projects filelist run correct batch app)

if(NOT ROOT)
  get_filename_component(ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()

set(rank 0)
foreach(layer ${VERISCRIBE_LAYERS})
  set(rank_${layer} ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()

file(GLOB_RECURSE sources RELATIVE ${ROOT}/src ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
set(failures "")
set(units "")
foreach(file ${sources})
  string(REGEX MATCH "^[^/]+" folder ${file})
  if(NOT DEFINED rank_${folder})
    list(APPEND failures "src/${file}: folder ${folder} has no rank in cmake/check_layers.cmake")
    continue()
  endif()
  # A private header (x_impl.h) belongs to the unit of x.cpp.
  string(REGEX REPLACE "(_impl)?\\.(h|cpp)$" "" unit ${file})
  string(MAKE_C_IDENTIFIER ${unit} unit_id)
  list(APPEND units ${unit})
  file(STRINGS ${ROOT}/src/${file} lines REGEX "^#include \"")
  foreach(line ${lines})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header ${line})
    string(REGEX MATCH "^[^/]+" target_folder ${header})
    if(NOT DEFINED rank_${target_folder})
      continue()
    endif()
    if(rank_${target_folder} GREATER rank_${folder})
      list(APPEND failures "src/${file}: includes ${header}, but ${target_folder} ranks above ${folder}")
    endif()
    string(REGEX REPLACE "(_impl)?\\.h$" "" included_unit ${header})
    if(NOT included_unit STREQUAL unit)
      list(APPEND includes_${unit_id} ${included_unit})
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES units)
foreach(unit ${units})
  string(MAKE_C_IDENTIFIER ${unit} unit_id)
  foreach(other ${includes_${unit_id}})
    string(MAKE_C_IDENTIFIER ${other} other_id)
    if(unit STRLESS other AND unit IN_LIST includes_${other_id})
      list(APPEND failures "src/${unit} and src/${other} include each other")
    endif()
  endforeach()
endforeach()

# Exceptions still being mended, one a line, exactly as reported.
if(EXISTS ${ROOT}/cmake/layers_pending.txt)
  file(STRINGS ${ROOT}/cmake/layers_pending.txt pending)
  list(REMOVE_ITEM failures ${pending})
endif()

if(failures)
  list(REMOVE_DUPLICATES failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "Layering: the folders under src/ may include only those ranked below them "
    "(${VERISCRIBE_LAYERS}):\n  ${text}")
endif()
