#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Installs the build into a scratch folder, as `cmake --install` would into
# /usr, and checks what lands there: exactly the programs, their manual
# pages, the licence and the history, the desktop entry, the AppStream
# metainfo and the icon in the hicolor theme, each valid by the tools that
# read it and pointing at the others.
# Usage: installed-files.sh BUILD_DIR APP_ID SOURCE_DIR
set -u
. "$(dirname "$0")/../support/checks.sh"
build=$1
id=$2
source=$3

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install"
usr="$stage/usr"

expected="usr/bin/rivurido
usr/bin/rivurido-page
usr/share/applications/$id.desktop
usr/share/doc/rivurido/changelog.gz
usr/share/doc/rivurido/copyright
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/rivurido-page.1.gz
usr/share/man/man1/rivurido.1.gz
usr/share/metainfo/$id.metainfo.xml"
installed=$(cd "$stage" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
check '[ "$installed" = "$expected" ]' "exactly the programs and the desktop files are installed"
[ "$installed" = "$expected" ] || echo "$installed" | sed 's/^/  installed: /'
check '[ -x "$usr/bin/rivurido" ] && [ -x "$usr/bin/rivurido-page" ]' "both programs are executable"

entry="$usr/share/applications/$id.desktop"
check 'desktop-file-validate "$entry"' "desktop-file-validate accepts the desktop entry"
key() { sed -n "s/^$1=//p" "$entry"; }
check '[ -x "$usr/bin/$(key Exec)" ]' "the entry starts an installed program"
check '[ "$(key Icon)" = "$id" ]' "the entry's icon is named by the application id"

metainfo="$usr/share/metainfo/$id.metainfo.xml"
validation=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)
check '[ $? = 0 ] && ! echo "$validation" | grep -q "^[EWIP]: "' \
  "appstreamcli accepts the metainfo without even a pedantic hint"
echo "$validation" | grep "^[EWIP]: " | sed 's/^/  /'
check 'grep -q "<project_license>MIT</project_license>" "$metainfo"' "the metainfo gives the licence"
check 'appstreamcli validate-tree --no-net "$stage"' "and finds its desktop entry in the tree"

icons="$usr/share/icons/hicolor"
for size in 32 48; do
  check 'file "$icons/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size,"' \
    "the $size-pixel icon is a $size x $size PNG"
done
check 'file "$icons/scalable/apps/$id.svg" | grep -q "SVG Scalable Vector Graphics image"' \
  "the scalable icon is an SVG"

# The manual pages: every option that --help lists, what the exit statuses
# mean, the line-break rule and an example; and nothing that man warns about.
man1="$usr/share/man/man1"
# Whether a formatted manual page has a paragraph on the option.
explained() { grep -q -- "^ *\(-., \)\?$1\( \|,\|\$\)" "$2"; }
manual() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man1/$1.1.gz" 2>"$stage/man-warnings"; }
manual rivurido-page >"$stage/page.txt"
check '[ ! -s "$stage/man-warnings" ]' "man formats rivurido-page(1) without a warning"
for section in OPTIONS "LINE BREAKS" BATCH "EXIT STATUS" EXAMPLES; do
  check 'grep -q "^$section\$" "$stage/page.txt"' "rivurido-page(1) has $section"
done
for option in $("$usr/bin/rivurido-page" --help | grep -o -- '^ \{1,\}-[^ ]*\(, --[^ ]*\)\?' | tr ',' ' '); do
  check 'explained "$option" "$stage/page.txt"' "rivurido-page(1) explains $option"
done
manual rivurido >"$stage/program.txt"
check '[ ! -s "$stage/man-warnings" ]' "man formats rivurido(1) without a warning"
for option in -h --help --help-all -v --version; do
  check 'explained "$option" "$stage/program.txt"' "rivurido(1) explains $option"
done

# The licence in the Debian copyright file is the project's own, word for
# word.
words() { tr -s ' \n' '  ' | sed 's/ \. / /g'; }
licence=$(sed -n '/^Permission/,$p' "$source/LICENSES/MIT.txt" | words)
copyright=$(words <"$usr/share/doc/rivurido/copyright")
check 'case $copyright in *"$licence"*) true ;; *) false ;; esac' \
  "the copyright file holds the MIT licence of LICENSES/MIT.txt"

finish
