# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# How the programs are built for a distribution: reproducibly, and hardened.

# The source folder appears in the programs as ".", and the build folder as
# "build" wherever it lies (the last map that fits wins), so that the same
# source built in any folder gives the same bytes, debug information and
# build ID included.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
# For the same reason the files that moc writes include their headers by the
# path from the top of the tree, as every file does, rather than by a path
# from the build folder (each folder's library tells moc its folder, see
# rivurido_headers); and the compiled-in resources leave out the files'
# times, which differ between checkouts (the first format of the resource
# compiler has none).
set(CMAKE_AUTORCC_OPTIONS --format-version 1)

# The hardening that Debian builds every package with: fortified functions,
# the stack protector, format strings checked, full RELRO with immediate
# binding, and position-independent programs, which Debian's compiler makes
# by default and others are asked for here. Where dpkg-buildflags is on PATH
# it gives the compiler and linker flags, so that a Debian build follows
# Debian's policy of the day; elsewhere the same list is given here. The
# build type keeps its own optimisation and debug information. Sanitizer
# builds turn it off, since fortified functions hide memory errors from the
# sanitizers; a distribution that passes its own flags can turn it off too.
option(RIVURIDO_HARDENING "Build with Debian's hardening flags (from dpkg-buildflags where it exists)" ON)
if(RIVURIDO_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)

  # On PATH alone, where a build environment puts the tools it means.
  find_program(DPKG_BUILDFLAGS dpkg-buildflags NO_CMAKE_SYSTEM_PATH)
  if(DPKG_BUILDFLAGS)
    # The paths are made relative above, so dpkg-buildflags' own path
    # fixing, which maps whatever folder it runs in, is left out.
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env
                "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(hardening_${kind} UNIX_COMMAND "${flags}")
    endforeach()
  else()
    set(hardening_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
    set(hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
  endif()
  add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
  add_link_options(${hardening_LDFLAGS})
endif()
