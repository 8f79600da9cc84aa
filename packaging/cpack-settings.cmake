# Read by cpack before it packs: every time stamp in the package becomes the time of the last
# commit, unless the caller has set SOURCE_DATE_EPOCH, so that packing the same commit again
# gives the same bytes. Outside a git checkout the release date stands in.
# SPDX-License-Identifier: GPL-3.0-or-later
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_program(git_program git)
  set(epoch "")
  if(git_program)
    execute_process(COMMAND ${git_program} log -1 --format=%ct
                    WORKING_DIRECTORY ${CPACK_VOG_SOURCE_DIR}
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    # The release date at noon UTC, computed from the date alone.
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" date "${CPACK_VOG_RELEASE_DATE}")
    set(y ${CMAKE_MATCH_1})
    math(EXPR m "${CMAKE_MATCH_2}")
    math(EXPR d "${CMAKE_MATCH_3}")
    # Days since 1970-01-01 of that date in the Gregorian calendar (the year starts in March).
    if(m LESS_EQUAL 2)
      math(EXPR y "${y} - 1")
      math(EXPR m "${m} + 9")
    else()
      math(EXPR m "${m} - 3")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR doy "(153 * ${m} + 2) / 5 + ${d} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR epoch "(${era} * 146097 + ${doe} - 719468) * 86400 + 43200")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
