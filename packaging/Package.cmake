# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# The Debian package, made by `cpack -G DEB` in the build folder (make
# package). dpkg-shlibdeps reads its dependencies from the programs; only the
# window system plugin, which the toolkit loads at run time, has to be named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rivurido)
set(CPACK_PACKAGE_CONTACT "Rivurido developers <developers@rivurido.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "doorway page builder")
set(CPACK_PACKAGE_DESCRIPTION "\
Rivurido writes doorway pages: small HTML pages of a fixed layout that carry
a site's title, keywords and description and link to the site. Its window
takes the four values and shows the page's HTML, ready to be copied or saved;
the command rivurido-page writes the same page from a script.")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/rivurido/rivurido)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_STRIP_FILES ON)
# The files in the package are dated by the release too, unless cpack runs
# with a SOURCE_DATE_EPOCH of its own.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/PackageDate.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${RIVURIDO_RELEASE_EPOCH})\nendif()\n")
include(CPack)

# The source tarball is made by `make dist` from what Git holds; CPack's
# would pack whatever lies in the source folder, build folders included.
file(REMOVE ${CPACK_SOURCE_OUTPUT_CONFIG_FILE})
