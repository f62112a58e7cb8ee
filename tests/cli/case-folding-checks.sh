#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# rivurido-page --batch on a file system that does not tell letter case
# apart: an exFAT image mounted through FUSE (exfat-fuse), whose file
# numbers belong to names, not to files. Rows whose names reach one file
# never replace each other's page in silence: the batch fails, names both
# rows, and the file holds one of their pages whole. Names that differ are
# all written.
# Usage: case-folding-checks.sh PROGRAM
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$(realpath "$1")

skip() {
  echo "skip: $1; no case-insensitive file system to test on"
  exit 0
}
[ "$(id -u)" = 0 ] || skip "mounting an image needs root"
[ -c /dev/fuse ] || skip "FUSE is not available here (no /dev/fuse)"
if ! command -v mount.exfat-fuse >/dev/null || ! command -v mkfs.exfat >/dev/null; then
  skip "exfat-fuse or exfatprogs is not installed"
fi

scratch=$(mktemp -d)
mounted=$scratch/mnt
loop=""
cleanup() {
  mountpoint -q "$mounted" && umount "$mounted"
  [ -n "$loop" ] && losetup -d "$loop"
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir "$mounted"
truncate -s 16M "$scratch/exfat.img"
mkfs.exfat "$scratch/exfat.img" >/dev/null || skip "mkfs.exfat failed"
# Run as root, exfat-fuse mounts a block device, so the image gets a loop
# device.
loop=$(losetup -f --show "$scratch/exfat.img" 2>/dev/null) || skip "no loop device is free"
mount.exfat-fuse "$loop" "$mounted" >/dev/null 2>&1 || skip "the FUSE mount failed"
cd "$scratch" || exit 1
out=$mounted/out
err=$scratch/err

# The page that the single-page command writes for a title.
page_of() { "$program" --title "$1"; }

# batch ROW...: writes a list of name,title rows into $out; status in $status.
batch() {
  printf 'name,title\n' >list.csv
  printf '%s\n' "$@" >>list.csv
  "$program" --batch list.csv --out-dir "$out" --quiet 2>"$err"
  status=$?
}

# Whether the one page file there holds one of the titles' pages whole.
one_of() {
  file=$1
  shift
  for title in "$@"; do page_of "$title" | cmp -s - "$file" && return 0; done
  return 1
}

# Whether the batch failed and its message names a row and, in its text,
# another of the given rows.
names_two_of() {
  [ "$status" = 1 ] || return 1
  row=$(sed -n 's/^list\.csv:\([0-9]*\): .*/\1/p' "$err")
  other=$(sed -n 's/.* on row \([0-9]*\)\.$/\1/p' "$err")
  [ -n "$row" ] && [ -n "$other" ] && [ "$row" != "$other" ] &&
    printf '%s\n' "$@" | grep -qx "$row" && printf '%s\n' "$@" | grep -qx "$other"
}

rm -rf "$out"
batch a,one b,two c,three
all_written() {
  [ "$status" = 0 ] && one_of "$out/a.html" one && one_of "$out/b.html" two &&
    one_of "$out/c.html" three
}
check "names that differ are all written, though file numbers belong to names here" all_written

rm -rf "$out"
batch page,one Page,two PAGE,three
check "three names of one new file: the batch fails and names two of the rows ($(cat "$err"))" \
  names_two_of 2 3 4
check "and the one file holds one of their pages whole" one_of "$out/page.html" one two three

rm -rf "$out"
mkdir "$out"
echo 'the old page' >"$out/page.html"
batch other,zero page,one Page,two
check "two names of an existing file: the batch fails and names both rows ($(cat "$err"))" \
  names_two_of 3 4
check "and the file holds one of their pages whole" one_of "$out/PAGE.html" one two

finish
