#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Installs the build into a scratch folder, stripped, as `make install`
# would into /usr, and checks what lands there: exactly the programs, with
# no run path, their manual pages, the licence and the history, the desktop
# entry, the AppStream metainfo and the icon in the hicolor theme, each valid
# by the tools that read it and pointing at the others.
# Usage: installed-files.sh BUILD_DIR APP_ID SOURCE_DIR
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
build=$1
id=$2
source=$3

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
staged() { DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null; }
require "cmake --install stages the build" staged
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
check "exactly the programs and the desktop files are installed" [ "$installed" = "$expected" ]
[ "$installed" = "$expected" ] || echo "$installed" | sed 's/^/  installed: /'
both_executable() { [ -x "$usr/bin/rivurido" ] && [ -x "$usr/bin/rivurido-page" ]; }
check "both programs are executable" both_executable
stripped() { [ "$(file "$usr/bin/rivurido" "$usr/bin/rivurido-page" | grep -c ", stripped")" = 2 ]; }
check "and stripped" stripped
check "and carry no run path" not has_line 'R\(UN\)\?PATH' readelf -d "$usr/bin/rivurido" "$usr/bin/rivurido-page"

entry="$usr/share/applications/$id.desktop"
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$entry"
key() { sed -n "s/^$1=//p" "$entry"; }
check "the entry starts an installed program" [ -x "$usr/bin/$(key Exec)" ]
check "the entry's icon is named by the application id" [ "$(key Icon)" = "$id" ]

metainfo="$usr/share/metainfo/$id.metainfo.xml"
validation="$stage/validation"
# Whether appstreamcli accepts the metainfo and has nothing at all to say.
no_hint() {
  appstreamcli validate --pedantic --no-net "$metainfo" >"$validation" 2>&1 &&
    ! grep -q "^[EWIP]: " "$validation"
}
check "appstreamcli accepts the metainfo without even a pedantic hint" no_hint
grep "^[EWIP]: " "$validation" | sed 's/^/  /'
check "the metainfo gives the licence" grep -q "<project_license>MIT</project_license>" "$metainfo"
check "and finds its desktop entry in the tree" appstreamcli validate-tree --no-net "$stage"

icons="$usr/share/icons/hicolor"
for size in 32 48; do
  check "the $size-pixel icon is a $size x $size PNG" \
    has_line "PNG image data, $size x $size," file "$icons/${size}x$size/apps/$id.png"
done
check "the scalable icon is an SVG" \
  has_line "SVG Scalable Vector Graphics image" file "$icons/scalable/apps/$id.svg"

# The manual pages: every option that --help lists, what the exit statuses
# mean, the line-break rule and an example; and nothing that man warns about.
man1="$usr/share/man/man1"
# Whether a formatted manual page has a paragraph on the option.
explained() { grep -q -- "^ *\(-., \)\?$1\( \|,\|\$\)" "$2"; }
manual() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man1/$1.1.gz" 2>"$stage/man-warnings"; }
manual rivurido-page >"$stage/page.txt"
check "man formats rivurido-page(1) without a warning" [ ! -s "$stage/man-warnings" ]
for section in OPTIONS "LINE BREAKS" BATCH "EXIT STATUS" EXAMPLES; do
  check "rivurido-page(1) has $section" grep -q "^$section\$" "$stage/page.txt"
done
for option in $("$usr/bin/rivurido-page" --help | grep -o -- '^ \{1,\}-[^ ]*\(, --[^ ]*\)\?' | tr ',' ' '); do
  check "rivurido-page(1) explains $option" explained "$option" "$stage/page.txt"
done
manual rivurido >"$stage/program.txt"
check "man formats rivurido(1) without a warning" [ ! -s "$stage/man-warnings" ]
for option in -h --help --help-all -v --version; do
  check "rivurido(1) explains $option" explained "$option" "$stage/program.txt"
done

# The licence in the Debian copyright file is the project's own, word for
# word.
words() { tr -s ' \n' '  ' | sed 's/ \. / /g'; }
licence=$(sed -n '/^Permission/,$p' "$source/LICENSES/MIT.txt" | words)
copyright=$(words <"$usr/share/doc/rivurido/copyright")
holds_licence() { case $copyright in *"$licence"*) true ;; *) false ;; esac; }
check "the copyright file holds the MIT licence of LICENSES/MIT.txt" holds_licence

finish
