# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# rivurido_release_epoch reads the time of the changelog's latest entry as
# date(1) reads it, across leap days, centuries and time zones on either
# side of UTC, and takes SOURCE_DATE_EPOCH instead where it is set.
# Usage: cmake -DSOURCE_DIR=... -DSCRATCH=... -P release-date.cmake
set(PROJECT_SOURCE_DIR ${SCRATCH})
include(${SOURCE_DIR}/packaging/ReleaseDate.cmake)
set(failures 0)

function(expect what got wanted)
  if(got STREQUAL wanted)
    message("ok: ${what}")
  else()
    message("FAIL: ${what}: ${got}, not ${wanted}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

# The entry the changelog starts with, dated as given.
function(changelog_dated date)
  file(WRITE ${SCRATCH}/packaging/changelog
       "rivurido (1.0.0) unstable; urgency=medium\n\n  * A change.\n\n"
       " -- Rivurido developers <developers@rivurido.org>  ${date}\n\n"
       "rivurido (0.9.0) unstable; urgency=medium\n\n  * An older change.\n\n"
       " -- Rivurido developers <developers@rivurido.org>  Mon, 01 Jan 2024 00:00:00 +0000\n")
endfunction()

unset(ENV{SOURCE_DATE_EPOCH})
foreach(date "Sat, 12 Dec 2026 12:00:00 +0000" "Thu, 01 Jan 1970 00:00:00 +0000" "Tue, 29 Feb 2000 23:59:59 -0130"
             "Mon, 01 Mar 2100 08:09:07 +0530" "Wed, 31 Jan 2024 00:00:00 +1400" "Fri, 31 Dec 1999 23:59:59 -1200")
  changelog_dated("${date}")
  rivurido_release_epoch(epoch)
  execute_process(COMMAND date -d "${date}" +%s OUTPUT_VARIABLE wanted OUTPUT_STRIP_TRAILING_WHITESPACE)
  expect("${date}" "${epoch}" "${wanted}")
endforeach()

set(ENV{SOURCE_DATE_EPOCH} 1234567890)
rivurido_release_epoch(epoch)
expect("SOURCE_DATE_EPOCH before the changelog" "${epoch}" 1234567890)

if(failures)
  message(FATAL_ERROR "${failures} failed")
endif()
