#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# The Debian package built from two copies of the tree, in folders of other
# names and depths and with files of other times, is the same bit for bit.
# The first copy is configured and built as a distribution without Debian's
# tools would, by the README's commands: with no dpkg program and no Git on
# PATH, no SOURCE_DATE_EPOCH, so that the changelog dates it, and the build
# folder outside the tree. The second is built with them, dated by
# SOURCE_DATE_EPOCH, through `make install`, `make uninstall` and `make
# package`, in the tree. Both build only what the package holds, as the
# `package` preset does. On a difference diffoscope says where it lies.
# Usage: reproducible-package.sh SOURCE_DIR
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
source=$(realpath "$1")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The tree as a release tarball holds it: no build folders and no Git.
copy_tree() {
  mkdir -p "$1"
  tar -C "$source" --exclude=./build --exclude=./.git --exclude=./.cache -cf - . | tar -C "$1" -xf -
}
one="$scratch/one/rivurido"
two="$scratch/a/second/copy/of/the/source"
copy_tree "$one"
copy_tree "$two"
# Two checkouts give their files the times they were made.
find "$one" -exec touch -h -d '2001-02-03 04:05:06' {} +
# Make as the tests were started from would pass its own jobs on.
unset MAKEFLAGS MFLAGS MAKELEVEL SOURCE_DATE_EPOCH

# Every program on PATH but dpkg's and Git's.
bin="$scratch/bin"
mkdir "$bin"
echo "$PATH" | tr ':' '\n' | while IFS= read -r folder; do
  for program in "$folder"/*; do
    case ${program##*/} in dpkg* | git*) continue ;; esac
    [ -x "$program" ] && [ ! -e "$bin/${program##*/}" ] && ln -s "$program" "$bin/"
  done
done
hidden() { for program in "$@"; do ! PATH="$bin" command -v "$program" >/dev/null || return 1; done; }
check "dpkg-buildflags, dpkg-parsechangelog and git are hidden" hidden dpkg-buildflags dpkg-parsechangelog git

log="$scratch/log"
# Runs a command in a folder, its output kept in the log and shown on failure.
run() {
  (cd "$1" && shift && "$@") >"$log" 2>&1 && return 0
  sed 's/^/  /' "$log" | tail -n 30
  return 1
}
# Configured as the package preset is, with the build folder outside the tree.
build="$scratch/elsewhere/build"
check "the first copy configures without them" run "$one" env PATH="$bin" \
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
check "and builds" run "$one" env PATH="$bin" cmake --build "$build"
check "the hardening flags are CMake's own list" \
  has_line '^DPKG_BUILDFLAGS:FILEPATH=DPKG_BUILDFLAGS-NOTFOUND$' cat "$build/CMakeCache.txt"
closing=$(sed -n 's/^ -- .*>  //p' "$source/packaging/changelog" | head -n 1)
release_day=$(date -u -d "$closing" +%F)
dated() { has_line "^\.TH \"rivurido\" \"1\" \"$release_day\"" gzip -dc "$build/man/rivurido.1.gz"; }
check "the manual page is dated by the changelog's latest entry, $release_day" dated

epoch=$(date -d "$closing" +%s)
stage="$scratch/stage"
check "the second copy builds and installs with make install" \
  run "$two" env SOURCE_DATE_EPOCH="$epoch" make install PREFIX=/usr DESTDIR="$stage"
check "which honours PREFIX and DESTDIR" [ -x "$stage/usr/bin/rivurido-page" ]
check "make uninstall removes what it installed" run "$two" make uninstall PREFIX=/usr DESTDIR="$stage"
left=$(find "$stage" ! -type d)
check "leaving no file behind" [ -z "$left" ]
[ -z "$left" ] || echo "$left" | sed 's/^/  left: /'

check "make package makes the second package" run "$two" env SOURCE_DATE_EPOCH="$epoch" make package
check "cpack makes the first" \
  run "$build" cpack -G DEB -B "$scratch/one-package"
first=$(find "$scratch/one-package" -maxdepth 1 -name '*.deb')
second=$(find "$two/build/package" -maxdepth 1 -name '*.deb')
check "the two packages are the same bit for bit" cmp -s "$first" "$second"
if ! cmp -s "$first" "$second"; then
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$first" "$second" | head -n 200
  else
    cmp -l "$first" "$second" | head -n 20
  fi
fi

finish
