# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# rivurido_release_epoch(VARIABLE): the time that dates what the build
# writes, in seconds since 1970, so that every build of the same source
# writes the same bytes. It is SOURCE_DATE_EPOCH where the build environment
# sets it, as distributions do, and otherwise the time of the latest entry in
# the Debian changelog, read without Debian's tools from its closing line:
#   " -- Rivurido developers <...>  Sat, 12 Dec 2026 12:00:00 +0000"
function(rivurido_release_epoch variable)
  set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${variable} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
    return()
  endif()

  # Numbers without their leading zeros, which math() does not take.
  set(number "0*([0-9]+)")
  file(STRINGS ${changelog} closing LIMIT_COUNT 1 REGEX "^ -- ")
  if(NOT closing MATCHES
     ">  [A-Z][a-z][a-z], +${number} ([A-Z][a-z][a-z]) ${number} ${number}:${number}:${number} ([-+])${number}([0-9][0-9])$")
    message(FATAL_ERROR "The latest entry of ${changelog} has no date: ${closing}")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${CMAKE_MATCH_2} month)
  set(year ${CMAKE_MATCH_3})
  math(EXPR seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  math(EXPR zone "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
  if(month LESS 0)
    message(FATAL_ERROR "The latest entry of ${changelog} has no such month: ${CMAKE_MATCH_2}")
  endif()

  # Days from 1970-01-01, counting in 400-year eras of years that begin on
  # 1 March, so that the leap day is the last day of its year.
  if(month LESS 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 10")
  else()
    math(EXPR month "${month} - 2")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR epoch "${days} * 86400 + ${seconds} - ${zone}")
  set(${variable} ${epoch} PARENT_SCOPE)
endfunction()
