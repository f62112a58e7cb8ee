#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Runs a test in an X session of its own: a virtual X server on a display
# number that the server picks and locks itself (so tests started together
# never meet on one display), and a D-Bus session, as a desktop has. When the
# test ends, whatever it started goes with it: its process group, and with
# the server every X client left over.
#
# Usage: x-session.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
# The exit status is the command's, or 77 (skipped) where no X server or
# D-Bus session can be started, as in a distribution's build environment.
set -u
# shellcheck source=checks.sh
. "$(dirname "$0")/checks.sh"
size=$1
shift

command -v Xvfb >/dev/null || skip "no virtual X server here (Xvfb is not installed)"
command -v dbus-run-session >/dev/null || skip "no D-Bus session here (dbus-run-session is not installed)"

scratch=$(mktemp -d)
server=""
session=""
end_session() {
  # The test's own process group: the window manager, the program under
  # test and the services D-Bus started for them.
  [ -n "$session" ] && kill -- -"$session" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap end_session EXIT
trap 'exit 1' HUP INT TERM

# The server writes its display number, and a line break, once it takes
# connections. It must never reset: by default it does so whenever its last
# set-up client leaves, and it then drops every connection still in set-up.
# The tests poll it with short-lived clients (xprop, xdotool) while a window
# manager or the program is connecting, so on a busy machine one of those
# would now and then fail to open the display.
# The file is made first, so that it can be read before the server starts.
: >"$scratch/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$scratch/display" \
  >"$scratch/server.log" 2>&1 &
server=$!
takes_connections() { [ "$(wc -l <"$scratch/display")" -ge 1 ]; }
takes_connections_or_ended() { takes_connections || ! kill -0 "$server" 2>/dev/null; }
eventually takes_connections_or_ended
if ! takes_connections && ! kill -0 "$server" 2>/dev/null; then
  server=""
  skip "the virtual X server could not start: $(tail -n 3 "$scratch/server.log")"
fi
require "the virtual X server takes connections" takes_connections
DISPLAY=:$(cat "$scratch/display")
export DISPLAY

# setsid makes the test the leader of a process group of its own, so that
# the group's id is the test's process id.
setsid dbus-run-session -- "$@" &
session=$!
wait "$session"
