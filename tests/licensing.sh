#!/bin/sh
# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT
#
# Every file in the tree names its copyright holder and its licence, by
# `reuse lint`. In a Git checkout reuse looks only at what Git does not
# ignore; a release tarball has no Git, so there it looks at a copy of the
# tree without the build folders, which .gitignore names.
# Usage: licensing.sh SOURCE_DIR
set -u
source=$1
if [ -e "$source/.git" ]; then
  exec reuse --root "$source" lint
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -C "$source" --exclude=./build --exclude=./.cache -cf - . | tar -C "$copy" -xf -
reuse --root "$copy" lint
