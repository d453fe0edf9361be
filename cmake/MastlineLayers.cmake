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

# The rank of each library, lowest first: the seams, the platform (adapters, readers, the forms layer), the
# bar model, the file and the pictures, the subsystems, the bar. A library may link libraries of its own
# rank or below, never above: mastline_check_layers() fails the configure step otherwise, whatever the
# includes say. Programs, tests and benchmarks stand above every library.
set(MASTLINE_RANKS
  mastline_services:0
  mastline_picture_types:0
  mastline_platform:1 mastline_files:1 mastline_readers:1 mastline_programs:1 mastline_pictures:1
  mastline_instance:1
  mastline_desktop_logic:1 mastline_desktop:1 mastline_forms:1
  mastline_wayland_protocols:1 mastline_wayland_logic:1 mastline_wayland:1
  mastline_model:2
  mastline_settings:3 mastline_art_index:3 mastline_art:3
  mastline_clockface_logic:4 mastline_clockface:4 mastline_configdialog_logic:4 mastline_configdialog:4
  mastline_converter_core:4 mastline_revlift_form:4 mastline_revlift_options:4
  mastline_bar_logic:5 mastline_bar:5 mastline_bar_options:5)
set(MASTLINE_TOP_RANK 9)

# The rank of `target` into `out`: from the table, else the top rank for programs and for what lives under
# tests/ and bench/. A library elsewhere without a rank is an error, so that a new one is placed on purpose.
function(mastline_rank_of target out)
  foreach(entry ${MASTLINE_RANKS})
    string(REPLACE ":" ";" pair ${entry})
    list(GET pair 0 name)
    if(name STREQUAL target)
      list(GET pair 1 rank)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  get_target_property(folder ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
  if(type STREQUAL "EXECUTABLE" OR folder MATCHES "^(tests|bench)(/|$)")
    set(${out} ${MASTLINE_TOP_RANK} PARENT_SCOPE)
  else()
    message(FATAL_ERROR "The library ${target} (${folder}) has no rank: add it to MASTLINE_RANKS in "
      "cmake/MastlineLayers.cmake")
  endif()
endfunction()

# The targets defined in `folder` and every folder below it, into `out`.
function(mastline_targets_below folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    mastline_targets_below(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Fails the configure step when a target links a library of a higher rank. Called once, after every folder.
function(mastline_check_layers)
  mastline_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    mastline_rank_of(${target} rank)
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${interface_links})
      if(NOT TARGET ${link} OR NOT link MATCHES "^mastline_")
        continue()
      endif()
      mastline_rank_of(${link} link_rank)
      if(link_rank GREATER rank)
        message(FATAL_ERROR "${target} (rank ${rank}) links ${link} (rank ${link_rank}): a library may link "
          "only libraries of its own rank or below (see MASTLINE_RANKS in cmake/MastlineLayers.cmake)")
      endif()
    endforeach()
  endforeach()
endfunction()
