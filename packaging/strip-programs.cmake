# Run by cpack on the staged files before it packs them: strips the programs as Debian's dh_strip
# does, all symbols and debugging data and the .comment and .note sections (compiler versions),
# which a plain strip leaves in.
# SPDX-License-Identifier: GPL-3.0-or-later
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
if(NOT programs)
  message(FATAL_ERROR "strip-programs: no programs under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_VOG_STRIP} --remove-section=.comment --remove-section=.note
                          ${program}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip-programs: ${CPACK_VOG_STRIP} failed on ${program}")
  endif()
endforeach()
