# What a program needs beyond its sources when it is built for Windows: the Qt plugins that a
# static Qt links into it, and the resources Explorer shows (version information, icon).
# Both functions do nothing in a Linux build.
# SPDX-License-Identifier: GPL-3.0-or-later

# vog_static_qt_plugins(target): a static Qt links a program with the plugins of its default
# set only (for the platforms: windows); the offscreen platform, on which the window tests and
# runs without a display work, is added to it.
function(vog_static_qt_plugins target)
  # The plugins' targets exist in the folders where Qt's Gui package has been looked up.
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  get_target_property(qt_type Qt6::Core TYPE)
  if(qt_type STREQUAL "STATIC_LIBRARY")
    qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  endif()
endfunction()

# vog_windows_resources(target DESCRIPTION text [ICON png...]): the version information of
# the .exe, and with ICON its icon, made from the given square pictures (one per size).
function(vog_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(R "" "DESCRIPTION" "ICON" ${ARGN})
  set(VOG_RC_NAME ${target})
  set(VOG_RC_DESCRIPTION "${R_DESCRIPTION}")
  set(VOG_RC_COMPANY "The Vog script editor developers")
  set(VOG_RC_ICON "")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  if(R_ICON)
    find_program(VOG_IMAGEMAGICK_CONVERT convert REQUIRED)
    set(ico ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
    add_custom_command(OUTPUT ${ico}
      COMMAND ${VOG_IMAGEMAGICK_CONVERT} ${R_ICON} ${ico}
      DEPENDS ${R_ICON}
      COMMENT "Icon of ${target}.exe"
      VERBATIM)
    # IDI_ICON1 is the name under which Qt looks the icon up for its windows' class, so that
    # each window has it from its first frame on.
    set(VOG_RC_ICON "IDI_ICON1 ICON \"${ico}\"")
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
    target_sources(${target} PRIVATE ${ico})
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
