#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Starts the real program where its window system is missing or is Wayland:
# a start-up that fails says so in one line and exits with status 1, never
# aborting; on a Wayland desktop the program goes through X11 unless the user
# chose otherwise.
# Usage: startup-checks.sh PROGRAM   (inside an X session, see x-session.sh)
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$1

use_scratch_home

says_why_in_one_line() {
  [ "$(wc -l <"$scratch/err")" = 1 ] && grep -q "^rivurido: start-up failed: ." "$scratch/err"
}

# A Wayland compositor that takes connections and never answers: a program
# that went to it would show no window, and end only once it gave up
# waiting. Perl is part of every Debian.
compositor="$XDG_RUNTIME_DIR/wayland-silent"
perl -MIO::Socket::UNIX -e '
  my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 5) or die;
  sleep' "$compositor" &
pids="$pids $!"
eventually [ -S "$compositor" ]

# A failed start, given as "environment settings|what is missing".
while IFS='|' read -r settings missing; do
  # shellcheck disable=SC2086 # a word for each setting
  env -u DISPLAY -u WAYLAND_DISPLAY $settings "$program" >"$scratch/out" 2>"$scratch/err"
  status=$?
  check "with $missing the program exits with status 1 (got $status)" [ "$status" = 1 ]
  check "and says why in one line: $(cat "$scratch/err")" says_why_in_one_line
  check "and writes nothing on standard output" [ ! -s "$scratch/out" ]
done <<'CASES'
QT_QPA_PLATFORM=xcb|no X display
|no display of any kind
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-such-compositor|the chosen Wayland compositor missing
XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-silent DISPLAY=/no-such-display|the X11 server missing on a Wayland desktop
CASES

XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-silent "$program" &
app=$!
pids="$pids $app"
check "on a Wayland desktop the program shows its window through X11" \
  eventually shown '^Rivurido$'
kill "$app"
wait_for_exit "$app"

# Started with standard input, output and error closed, the program opens
# them on /dev/null first: otherwise the X connection would take number 2
# and the toolkit's first warning would be written into it. Without
# XDG_RUNTIME_DIR the toolkit has a warning to give.
env -u XDG_RUNTIME_DIR "$program" <&- >&- 2>&- &
app=$!
pids="$pids $app"
check "started with 0, 1 and 2 closed, the program shows its window" eventually shown '^Rivurido$'
on_null() {
  for fd in 0 1 2; do [ "$(readlink "/proc/$app/fd/$fd")" = /dev/null ] || return 1; done
}
check "and has them on /dev/null" on_null
kill "$app"

finish
