#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# scripts/release in a scratch repository that holds the tree's own VERSION,
# NEWS.md, Debian changelog and metainfo: what it refuses without changing
# anything, and what a release writes: the same text dated in NEWS.md, the
# changelog and the metainfo, each valid by the tools that read it, the new
# VERSION, one commit, the tag, and the tarball with its SHA-256. Also that
# the tree's own VERSION is the newest release of the three.
# Usage: release-checks.sh SOURCE_DIR
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
source=$(realpath "$1")
release="$source/scripts/release"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Git as a fresh machine has it, whatever the person running the tests set.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 \
  GIT_AUTHOR_NAME=Tester GIT_AUTHOR_EMAIL=tester@example.com \
  GIT_COMMITTER_NAME=Tester GIT_COMMITTER_EMAIL=tester@example.com

newest_in_news() { sed -n 's/^## \([0-9.]*\) (.*)$/\1/p' "$1" | head -n 1; }
newest_in_metainfo() { sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$1" | head -n 1; }
metainfo_date() { sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$1" | head -n 1; }
version=$(cat "$source/VERSION")
check "NEWS.md's newest release is VERSION, $version" [ "$(newest_in_news "$source/NEWS.md")" = "$version" ]
check "the changelog's newest entry is VERSION" \
  [ "$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Version)" = "$version" ]
check "the metainfo's newest release is VERSION" \
  [ "$(newest_in_metainfo "$source/packaging/rivurido.metainfo.xml.in")" = "$version" ]

repo="$scratch/repo"
mkdir -p "$repo/packaging"
cp "$source/VERSION" "$source/NEWS.md" "$source/.gitignore" "$repo"
cp "$source/packaging/changelog" "$source/packaging/rivurido.metainfo.xml.in" "$repo/packaging"
cd "$repo" || exit 1
# The tree's own unreleased items, or one of the test's where there are none.
if ! grep -qx '## Unreleased' NEWS.md; then
  awk '/^## / && !done { print "## Unreleased\n\n* A change made by the release checks.\n"; done = 1 } 1' \
    NEWS.md >NEWS.new && mv NEWS.new NEWS.md
fi
git init -q && git add -A && git commit -q -m "The tree's release files"
base=$(git rev-parse HEAD)
next=$(awk -F. '{ print $1 "." $2 + 1 ".0" }' VERSION)
mkdir build
tested() { git rev-parse HEAD >build/tested-commit; }

# Each refusal: a way to set the repository up, and the version asked for.
# After it the script has committed, tagged and written nothing.
no_stamp() { rm -f build/tested-commit; }
stamp_of_another_commit() { echo 0123456789abcdef0123456789abcdef01234567 >build/tested-commit; }
uncommitted_change() { echo "* An uncommitted item." >>NEWS.md; }
tag_taken() { git tag "v$next"; }
commit_news() {
  awk "$1" NEWS.md >NEWS.new && mv NEWS.new NEWS.md
  git commit -q -a -m "NEWS.md changed by the release checks"
  tested
}
long_line() { commit_news '/^## Unreleased$/ { print; print ""; print "* " sprintf("%077d", 0); next } 1'; }
item_without_star() { commit_news '/^## Unreleased$/ { print; print ""; print "- A list item of another kind."; next } 1'; }
blank_line_between() { commit_news '/^## Unreleased$/ { print; print ""; print "* One item."; print ""; next } 1'; }
nothing_unreleased() { commit_news '/^## Unreleased$/ { skip = 1; next } /^## / { skip = 0 } !skip'; }
refused() { [ "$status" = 1 ] && [ "$(wc -l <"$scratch/out")" = 1 ]; }
untouched() { [ "$(git rev-parse HEAD)" = "$head" ] && git diff --quiet HEAD -- VERSION packaging && [ "$(git tag)" = "$tags" ]; }
while IFS='|' read -r setup asked reason; do
  tested
  $setup
  head=$(git rev-parse HEAD)
  tags=$(git tag)
  "$release" "$asked" </dev/null >"$scratch/out" 2>&1
  status=$?
  check "refused ($reason): status 1 and one line why" refused
  sed 's/^/  /' "$scratch/out"
  check "and nothing was committed, tagged or written" untouched
  git reset -q --hard "$base"
  git tag | while read -r tag; do git tag -d "$tag" >/dev/null; done
done <<CASES
no_stamp|$next|make test has not passed
stamp_of_another_commit|$next|make test passed on another commit
uncommitted_change|$next|a change not committed
tag_taken|$next|the tag exists
:|$version|not after the current version
:|1.2|not three numbers
long_line|$next|a line of NEWS.md too long for the changelog
item_without_star|$next|an item not made with "* "
blank_line_between|$next|a blank line between items
nothing_unreleased|$next|no unreleased items
CASES

text=$(awk '/^## / { if (inside) exit; inside = ($0 == "## Unreleased"); next }
            inside && NF' NEWS.md)
tested
"$release" "$next" >"$scratch/out" 2>&1
status=$?
check "release $next succeeds" [ "$status" = 0 ]
sed 's/^/  /' "$scratch/out"
day=$(metainfo_date packaging/rivurido.metainfo.xml.in)

check "VERSION is $next" [ "$(cat VERSION)" = "$next" ]
check "NEWS.md dates the unreleased items as $next" grep -qx "## $next ($day)" NEWS.md
check "and has no unreleased section left" not grep -qx '## Unreleased' NEWS.md

changelog=packaging/changelog
check "the changelog's newest entry is $next" [ "$(dpkg-parsechangelog -l $changelog -S Version)" = "$next" ]
check "of the same day" [ "$(date -u -d "$(dpkg-parsechangelog -l $changelog -S Date)" +%F)" = "$day" ]
entry=$(awk 'NR > 2 && /^ -- / { exit } NR > 2 && NF' $changelog)
check "and holds the same text, indented" [ "$entry" = "$(printf '%s\n' "$text" | sed 's/^/  /')" ]
check "in lines of 80 columns at most" not has_line '.\{81\}' echo "$entry"
check "signed by the maintainer of the entry before" \
  [ "$(grep -c '^ -- Rivurido developers <developers@rivurido.org>  ' $changelog)" = "$(grep -c '^ -- ' $changelog)" ]

metainfo="$scratch/io.github.rivurido.rivurido.metainfo.xml"
sed 's/@RIVURIDO_APP_ID@/io.github.rivurido.rivurido/' packaging/rivurido.metainfo.xml.in >"$metainfo"
check "the metainfo's newest release is $next" [ "$(newest_in_metainfo "$metainfo")" = "$next" ]
no_hint() { appstreamcli validate --pedantic --no-net "$metainfo" >"$scratch/validation" 2>&1 &&
  ! grep -q "^[EWIP]: " "$scratch/validation"; }
check "appstreamcli accepts it without even a pedantic hint" no_hint
grep "^[EWIP]: " "$scratch/validation" | sed 's/^/  /'
items=$(printf '%s\n' "$text" | grep -c '^\* ')
check "with one list entry for each of the $items items" \
  [ "$(sed -n '/<release version="'"$next"'"/,/<\/release>/p' "$metainfo" | grep -c '<li>')" = "$items" ]

check "one commit, Release $next" [ "$(git log --format=%s "$base"..HEAD)" = "Release $next" ]
check "of exactly the four release files" [ "$(git diff --name-only "$base" HEAD | LC_ALL=C sort | tr '\n' ' ')" = \
  "NEWS.md VERSION packaging/changelog packaging/rivurido.metainfo.xml.in " ]
check "tagged v$next" [ "$(git rev-parse -q --verify "v$next^{commit}")" = "$(git rev-parse HEAD)" ]
check "and the tree is left clean" [ -z "$(git status --porcelain)" ]

tarball="build/rivurido-$next.tar.gz"
check_sum() { (cd build && sha256sum --quiet -c "rivurido-$next.tar.gz.sha256"); }
check "the tarball's SHA-256 is right" check_sum
check "the tarball holds the tree under rivurido-$next/, at $next" \
  [ "$(tar -xzOf "$tarball" "rivurido-$next/VERSION")" = "$next" ]

# Between releases the tarball says how far past the release it is.
echo "* A change after the release." >>NEWS.md
git commit -q -a -m "A change after the release"
"$source/scripts/dist" >/dev/null
check "a tarball one commit later is named after the release and the commit" \
  [ -f "build/rivurido-$next-1-g$(git rev-parse --short HEAD).tar.gz" ]

finish
