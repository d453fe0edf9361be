# mastline_expose(TARGET [FOLDER folder] [FILES header...]): the headers a target offers to what links it.
#
# There is no include directory for the whole source tree. Each folder gets one under the build tree that
# holds a single link named after the folder (build/include/settings/settings -> <source>/settings), so an
# `#include "settings/SettingsFile.h"` resolves only in a target that links the settings target, and an
# include that runs against the layers fails to compile. A folder whose subfolders are targets of their own
# (platform/) exposes the named FILES instead, so that linking it does not open the subfolders too.
# FOLDER defaults to the current source folder. Libraries expose PUBLIC, header-only ones INTERFACE, and
# programs PRIVATE (their own headers only).
function(mastline_expose target)
  cmake_parse_arguments(E "" "FOLDER" "FILES" ${ARGN})
  if(NOT E_FOLDER)
    file(RELATIVE_PATH E_FOLDER ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  string(REPLACE "/" "_" folder_id ${E_FOLDER})
  if(E_FILES)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    foreach(header ${E_FILES})
      if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${E_FOLDER}/${header})
        message(FATAL_ERROR "mastline_expose(${target}): ${E_FOLDER}/${header} does not exist")
      endif()
      file(MAKE_DIRECTORY ${root}/${E_FOLDER})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${E_FOLDER}/${header} ${root}/${E_FOLDER}/${header} SYMBOLIC)
    endforeach()
  else()
    set(root ${CMAKE_BINARY_DIR}/include/${folder_id})
    get_filename_component(parent ${root}/${E_FOLDER} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${E_FOLDER} ${root}/${E_FOLDER} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
