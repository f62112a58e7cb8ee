# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# The hardening that Debian builds every package with, as dpkg-buildflags
# gives it: fortified functions, the stack protector, and full RELRO with
# immediate binding (the compiler makes position-independent programs by
# default). The build type keeps its own optimisation and debug information,
# and file names in the debug information stay as they are. Sanitizer builds
# turn it off: fortified functions hide memory errors from the sanitizers.
option(RIVURIDO_HARDENING "Build with the distribution's hardening flags from dpkg-buildflags" ON)
if(RIVURIDO_HARDENING)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env
              "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
              "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL LDFLAGS)
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
