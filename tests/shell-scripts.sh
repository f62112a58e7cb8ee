#!/bin/sh
# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT
#
# Every shell script in the tree passes shellcheck under the tree's own
# .shellcheckrc. A script is known by its first line or by its .sh name, so
# a new one is checked without being listed anywhere.
# Usage: shell-scripts.sh SOURCE_DIR
set -u
# shellcheck source=support/checks.sh
. "$(dirname "$0")/support/checks.sh"
cd "$1" || exit 1

# The folders that .gitignore leaves out, and Git's own, hold no scripts of
# the tree's.
scripts() {
  find . \( -path ./.git -o -path ./build -o -path ./.cache \) -prune -o -type f -print |
    while read -r file; do
      case $file in
        *.sh) echo "$file" ;;
        *) head -n 1 "$file" | grep -Eq '^#!.*\b(sh|bash|dash)\b' && echo "$file" ;;
      esac
    done | LC_ALL=C sort
}

list=$(scripts)
require "shell scripts are found in $1" [ -n "$list" ]
while read -r script; do
  check "shellcheck finds nothing to mend in $script" shellcheck "$script" </dev/null
done <<SCRIPTS
$list
SCRIPTS

finish
