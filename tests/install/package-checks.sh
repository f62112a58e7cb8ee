#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Builds the Debian package from the build folder, as `make package` does,
# and checks it: lintian finds nothing wrong with it, its fields and
# changelog, dependencies read from the programs and present here, exactly
# the files that `cmake --install` installs, and that the
# packaged programs work: the windowed one starts in a real X session under
# the name its desktop entry gives, and the command writes the same page as
# the one in the build folder.
# Usage: package-checks.sh BUILD_DIR VERSION   (inside an X session, see x-session.sh)
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
build=$1
version=$2

use_scratch_home

packed() {
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { sed 's/^/  cpack: /' "$scratch/cpack.log"; return 1; }
}
require "cpack makes the package" packed
deb=$(find "$scratch/out" -maxdepth 1 -name '*.deb')
one_package() { [ "$(echo "$deb" | wc -l)" = 1 ] && [ -f "$deb" ]; }
check "cpack makes one package" one_package
field() { dpkg-deb -f "$deb" "$1"; }
check "the package is called rivurido" [ "$(field Package)" = rivurido ]
check "its version is the project's, $version" [ "$(field Version)" = "$version" ]
check "it is built for this machine" [ "$(field Architecture)" = "$(dpkg --print-architecture)" ]

check "its maintainer is the developers, with an address" \
  has_line "^Rivurido developers <[^ @]*@[^ @]*>$" field Maintainer
changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/rivurido/changelog.gz |
  gzip -dc | dpkg-parsechangelog -l - -S Version)
check "its changelog's latest entry is $version" [ "$changelog" = "$version" ]

# Debian's own checks of a package: no error and no warning.
lintian_clean() { lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; }
check "lintian finds no error and no warning" lintian_clean
sed 's/^/  lintian: /' "$scratch/lintian.log"

depends=$(field Depends)
echo "  Depends: $depends"
versioned() { has_line "libqt6widgets6 (>= " echo "$depends" && has_line "libc6 (>= " echo "$depends"; }
check "the dependencies are read from the programs, with versions" versioned
check "the window system plugin is a dependency" has_line qt6-qpa-plugins echo "$depends"
check "every dependency is installed here" dpkg-checkbuilddeps -I -d "$depends" /dev/null

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >/dev/null
files() { (cd "$1" && find . ! -type d | LC_ALL=C sort); }
check "the package holds exactly what cmake --install installs" \
  [ "$(files "$root")" = "$(files "$scratch/stage")" ]
stripped() { [ "$(file "$root/usr/bin/rivurido" "$root/usr/bin/rivurido-page" | grep -c ", stripped")" = 2 ]; }
check "its programs are stripped" stripped

"$root/usr/bin/rivurido-page" --title Packaged >"$scratch/packaged.html"
"$build/cli/rivurido-page" --title Packaged >"$scratch/built.html"
check "the packaged rivurido-page writes the same page as the built one" \
  cmp -s "$scratch/packaged.html" "$scratch/built.html"

start_window_manager openbox
"$root/usr/bin/rivurido" 2>"$scratch/errors" &
app=$!
pids="$pids $app"
window=$(window_named '^Rivurido$')
require "the packaged program opens its window" [ -n "$window" ]
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/"*.desktop)
check "the window's class is the desktop entry's StartupWMClass, $wm_class" \
  has_line "\"$wm_class\"\$" xprop -id "$window" WM_CLASS
# Closed through the window manager once it has taken the window in.
activate "$window"
wmctrl -i -c "$window"
wait_for_exit "$app"
check "closing the window ends it with status 0 (got $status)" [ "$status" = 0 ]
check "it found and decoded every picture" not grep -q picture "$scratch/errors"
[ -s "$scratch/errors" ] && sed 's/^/  the program said: /' "$scratch/errors"

finish
