#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Runs a test program on this session's X server under openbox, so that its
# windows become active as they do on a desktop, and ends with its status.
# Usage: under-window-manager.sh PROGRAM [ARGUMENT...]
#        (inside an X session, see x-session.sh)
set -u
# shellcheck source=checks.sh
. "$(dirname "$0")/checks.sh"

use_scratch_home
start_window_manager openbox
"$@"
