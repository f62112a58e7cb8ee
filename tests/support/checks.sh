# shellcheck shell=sh
# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Shared by the shell tests: named checks that count failures, a command's
# exit status and message, a bounded wait, and a window manager for tests of
# real windows. Source it, then end the test with `finish`.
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
  if "$@"; then
    echo "ok: $check_message"
  else
    fail "$check_message"
    return 1
  fi
}

# Succeeds when the command fails: `check "..." not grep -q x file`.
not() { ! "$@"; }

# Polls a command for up to half a minute: a bound for a run that is stuck,
# not a measure of speed, so that a busy machine passes too, while a test
# whose waits all fail still ends within its time.
#   check "..." eventually shown '^Html Code$'
eventually() {
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  echo "  waited half a minute in vain for: $*" >&2
  return 1
}

# Whether the output of a command has a line matching a pattern:
#   has_line "PNG image data" file icon.png
has_line() {
  pattern=$1
  shift
  "$@" | grep -q -- "$pattern"
}

# Whether a command ends with the status and writes nothing to standard
# output and just the line, whole, to standard error (nothing at all when
# the line is empty). When it does not, what it did instead is told on
# standard error:
#   check "-x is refused" exits_with 2 "rivurido-page: unrecognised option '-x'" "$program" -x
exits_with() {
  exits_status=$1
  exits_line=$2
  shift 2
  exits_out=$(mktemp)
  exits_err=$(mktemp)
  "$@" >"$exits_out" 2>"$exits_err"
  exits_got=$?
  if [ -n "$exits_line" ]; then printf '%s\n' "$exits_line"; fi | cmp -s - "$exits_err" &&
    [ "$exits_got" = "$exits_status" ] && [ ! -s "$exits_out" ]
  exits_result=$?
  if [ "$exits_result" != 0 ]; then
    echo "  got status $exits_got and: $(cat "$exits_err")" >&2
    [ -s "$exits_out" ] && echo "  and on standard output: $(head -c 200 "$exits_out")" >&2
  fi
  rm -f "$exits_out" "$exits_err"
  return "$exits_result"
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

# Like check, for a step the rest of the test builds on: when it fails, the
# test ends at once instead of waiting on in every later step.
require() {
  check "$@" || {
    echo "FAIL: the test cannot go on"
    exit 1
  }
}

# Whether a window with a title matching the pattern is shown.
shown() { xdotool search --onlyvisible --name "$1" >/dev/null; }

# The id of the first shown window whose title matches the pattern, once
# there is one; nothing when none came within the bound of `eventually`.
#   code=$(window_named '^Html Code$')
#   require "Build shows the Html code window" [ -n "$code" ]
found_window() { found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$found" ]; }
window_named() { eventually found_window "$1" && echo "$found"; }

# Whether a window is the active one, as the window manager says. Some
# managers add more to the property than the window.
active() { [ "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')" = "$(printf '0x%x' "$1")" ]; }

# Asks the window manager to activate a window, as a taskbar does, and
# waits until it has; the request goes again every two seconds, since a
# manager that is still mapping the window may let one pass.
activation_polls=0
activated() {
  active "$1" && return 0
  [ $((activation_polls % 20)) -eq 0 ] && xdotool windowactivate "$1" 2>/dev/null
  activation_polls=$((activation_polls + 1))
  return 1
}
activate() {
  activation_polls=0
  require "the window manager activates window $1" eventually activated "$1"
}

# Whether a window manager has said what it supports, activation among it.
manages_the_screen() { has_line _NET_ACTIVE_WINDOW xprop -root _NET_SUPPORTED; }

manages_or_ended() { manages_the_screen 2>/dev/null || ! kill -0 "$wm" 2>/dev/null; }

# Starts one of the window managers that the tests know, in the background,
# and waits until it manages the screen; its process id is left in $wm and
# what it said in $scratch/window-manager.log. A manager that is not
# installed, or that cannot run here, skips the test.
# shellcheck disable=SC2034 # wm is the caller's
start_window_manager() {
  case "$1" in
    openbox) set -- openbox --sm-disable ;;
    icewm) set -- icewm ;;
    # KDE's. Compositing needs OpenGL, which a virtual X server only emulates
    # at great cost; a desktop without it is one that users choose too.
    kwin)
      export KWIN_COMPOSE=N
      set -- kwin_x11
      ;;
    # GNOME's. It always composites, through the emulated OpenGL.
    mutter) set -- mutter --x11 --replace --sm-disable ;;
    # Xfce's, with its settings from the xfconf service on the session's bus.
    xfwm4) set -- xfwm4 --compositor=off ;;
    *)
      echo "no such window manager in these tests: $1"
      exit 2
      ;;
  esac
  command -v "$1" >/dev/null || skip "the window manager is not installed: $1"
  "$@" >"$scratch/window-manager.log" 2>&1 &
  wm=$!
  pids="$pids $wm"
  eventually manages_or_ended
  manages_the_screen && return 0
  kill -0 "$wm" 2>/dev/null && require "the window manager manages the screen" manages_the_screen
  # One that gave up cannot run here (the session's X server never resets,
  # so a manager is not dropped while it connects).
  sed 's/^/  /' "$scratch/window-manager.log"
  skip "the window manager cannot run here: $1"
}

# Ends the test as skipped (77): what it needs is not there.
skip() {
  echo "SKIP: $*"
  exit 77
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
