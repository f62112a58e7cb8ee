#!/bin/sh
# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT
#
# What the windowed program does with a command line: --help and --version
# print and end with status 0, the toolkit's own options are still taken,
# and anything else ends with status 2 and one line on standard error
# instead of a window that ignores it.
# Usage: program-options.sh PROGRAM VERSION
set -u
. "$(dirname "$0")/../support/checks.sh"
program=$1
version=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$scratch" XDG_RUNTIME_DIR="$scratch"
chmod 700 "$scratch"
out="$scratch/out"
err="$scratch/err"

# The program with a bound on its life: one that wrongly opens its window
# would otherwise wait for ever.
run() { timeout 60 "$program" "$@" >"$out" 2>"$err"; }

run --help
check '[ $? = 0 ] && [ ! -s "$err" ]' "--help ends with status 0"
for option in --help --version --help-all; do
  check 'grep -q -- "$option" "$out"' "--help explains $option"
done
cp "$out" "$scratch/help"
run -h
check 'cmp -s "$out" "$scratch/help"' "-h is --help"

run --version
check '[ $? = 0 ] && [ "$(cat "$out")" = "Rivurido $version" ]' "--version names $version"
run -platform offscreen --version
check '[ $? = 0 ] && [ "$(cat "$out")" = "Rivurido $version" ]' \
  "the toolkit's -platform is taken before the program's options"

# Each case: the arguments, then the reason the program gives.
while IFS='|' read -r arguments reason; do
  line="rivurido: $reason (try 'rivurido --help')"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  run $arguments
  check '[ $? = 2 ] && [ "$(cat "$err")" = "$line" ] && [ ! -s "$out" ]' \
    "$arguments: status 2 and: $line"
done <<'CASES'
--colour|Unknown option 'colour'
-x|Unknown option 'x'
--version=2|Unexpected value after '--version'
page.html|unexpected argument 'page.html'
CASES

finish
