#!/bin/sh
# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT
#
# What the windowed program does with a command line: --help and --version
# print and end with status 0, the toolkit's own options are still taken,
# and anything else ends with status 2 and one line on standard error
# instead of a window that ignores it. All of it without a display: the
# answers come before the window system starts.
# Usage: program-options.sh PROGRAM VERSION
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$1
version=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$scratch" XDG_RUNTIME_DIR="$scratch"
chmod 700 "$scratch"
out="$scratch/out"
err="$scratch/err"

# The program with a bound on its life: one that wrongly opens its window
# would otherwise wait for ever.
bounded() { timeout 60 "$program" "$@"; }
run() { bounded "$@" >"$out" 2>"$err"; }

# Whether the program, run with the arguments, ends with status 0 and prints
# its version.
prints_version() { run "$@" && [ "$(cat "$out")" = "Rivurido $version" ]; }

help_is_quiet() { run --help && [ ! -s "$err" ]; }
check "--help ends with status 0" help_is_quiet
for option in --help --version --help-all; do
  check "--help explains $option" grep -q -- "$option" "$out"
done
cp "$out" "$scratch/help"
run -h
check "-h is --help" cmp -s "$out" "$scratch/help"

check "--version names $version" prints_version --version
check "the toolkit's -platform is taken before the program's options" \
  prints_version -platform xcb --version
check "and so is -style, which takes a value too" prints_version -style fusion --version

# Each case: the arguments, then the reason the program gives.
while IFS='|' read -r arguments reason; do
  line="rivurido: $reason (try 'rivurido --help')"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  check "$arguments: status 2 and: $line" exits_with 2 "$line" bounded $arguments
done <<'CASES'
--colour|Unknown option 'colour'
-x|Unknown option 'x'
--version=2|Unexpected value after '--version'
page.html|unexpected argument 'page.html'
-style fusion page.html|unexpected argument 'page.html'
CASES

finish
