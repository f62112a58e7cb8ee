#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Runs a test program on this session's X server under openbox, so that its
# windows become active as they do on a desktop, and ends with its status.
# Usage: under-window-manager.sh PROGRAM [ARGUMENT...]
#        (inside an X server, e.g. xvfb-run)
set -u
# shellcheck source=checks.sh
. "$(dirname "$0")/checks.sh"

if ! start_window_manager openbox; then
  echo "FAIL: openbox did not come to manage the screen"
  exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
exit "$status"
