# shellcheck shell=sh
# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Shared by the shell tests: named checks that count failures, a bounded
# wait, and a window manager for tests of real windows. Source it, then end
# the test with `finish`.
#
# A check is a message and a command with its arguments, run as they are:
#   check "the page is 727 bytes" [ "$(wc -c <page.html)" = 727 ]
# Arguments are expanded once, when the check is called; a condition that
# has to be looked at afresh each time it is polled goes into a function.

failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The message is kept under a name that no test uses, since the command may
# set any of the test's own variables.
check() {
  check_message=$1
  shift
  if "$@"; then echo "ok: $check_message"; else fail "$check_message"; fi
}

# Succeeds when the command fails: `check "..." not grep -q x file`.
not() { ! "$@"; }

# Polls a command for up to a minute: a bound for a run that is stuck, not
# a measure of speed, so that a busy machine passes too.
#   check "..." eventually shown '^Html Code$'
eventually() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Whether the output of a command has a line matching a pattern:
#   has_line "PNG image data" file icon.png
has_line() {
  pattern=$1
  shift
  "$@" | grep -q -- "$pattern"
}

# Waits for a process to end and leaves its exit status in $status
# ("timeout" when it did not end in time).
# shellcheck disable=SC2034 # status is the caller's
wait_for_exit() {
  status=timeout
  if eventually not kill -0 "$1" 2>/dev/null; then
    wait "$1"
    status=$?
  fi
}

# Whether a window with a title matching the pattern is shown.
shown() { xdotool search --onlyvisible --name "$1" >/dev/null; }

# Whether a window manager has said what it supports, activation among it.
manages_the_screen() { has_line _NET_ACTIVE_WINDOW xprop -root _NET_SUPPORTED; }

# Starts a window manager in the background, openbox or icewm, and waits
# until it manages the screen; its process id is left in $wm.
# shellcheck disable=SC2034 # wm is the caller's
start_window_manager() {
  case "$1" in
    openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
    icewm) icewm >/dev/null 2>&1 & ;;
    *)
      echo "no such window manager in these tests: $1"
      exit 2
      ;;
  esac
  wm=$!
  eventually manages_the_screen 2>/dev/null
}

# The client area of a window (inside the border band), its frame widths, and
# the frame: "x y width height".
client() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                           /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
# The window manager sets the frame widths some time after it takes a window
# on, and again for every new native window: wait for them before measuring
# a frame, or measure it inside `eventually`.
has_frame_extents() { has_line '=' xprop -id "$1" _NET_FRAME_EXTENTS; }
extents() {
  value=$(xprop -id "$1" _NET_FRAME_EXTENTS)
  case "$value" in
    *=*) echo "$value" | sed 's/.*= //; s/,//g' ;;
    *) echo 0 0 0 0 ;;
  esac
}
# The positions and sizes are split into words on purpose.
# shellcheck disable=SC2046
frame() {
  set -- $(client "$1") $(extents "$1")
  echo $(($1 - $5)) $(($2 - $7)) $(($3 + $5 + $6)) $(($4 + $7 + $8))
}

# A scratch home for the program under test, so that it, its file dialog and
# the window manager keep no state of ours. The folder, and every process
# whose id the test adds to $pids, go when the test ends.
pids=""
use_scratch_home() {
  scratch=$(mktemp -d)
  export HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" XDG_RUNTIME_DIR="$scratch/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  trap remove_scratch_home EXIT
}
remove_scratch_home() {
  # shellcheck disable=SC2086 # a word for each process id
  [ -n "$pids" ] && kill $pids 2>/dev/null
  rm -rf "$scratch"
}

finish() { [ "$failures" -eq 0 ]; }
