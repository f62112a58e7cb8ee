# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Shared by the shell tests: named checks that count failures, a bounded
# wait, and a window manager for tests of real windows. Source it, then end
# the test with `finish`.

failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { if eval "$1"; then echo "ok: $2"; else fail "$2"; fi; }

# Polls a condition for up to a minute: a bound for a run that is stuck, not
# a measure of speed, so that a busy machine passes too.
eventually() {
  for _ in $(seq 600); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

# Starts a window manager in the background (openbox unless another is
# named) and waits until it manages the screen; its process id is left in $wm.
start_window_manager() {
  case "${1:-openbox}" in
    openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
    icewm) icewm >/dev/null 2>&1 & ;;
    *)
      echo "no such window manager in these tests: $1"
      exit 2
      ;;
  esac
  wm=$!
  eventually 'xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW'
}

# The client area of a window (inside the border band), its frame widths, and
# the frame: "x y width height".
client() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                           /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
# The window manager sets the frame widths some time after it takes a window
# on, and again for every new native window; wait for them.
extents() {
  for _ in $(seq 50); do
    value=$(xprop -id "$1" _NET_FRAME_EXTENTS)
    case "$value" in
      *=*)
        echo "$value" | sed 's/.*= //; s/,//g'
        return
        ;;
    esac
    sleep 0.1
  done
  echo 0 0 0 0
}
frame() {
  set -- $(client "$1") $(extents "$1")
  echo $(($1 - $5)) $(($2 - $7)) $(($3 + $5 + $6)) $(($4 + $7 + $8))
}
finish() { [ "$failures" -eq 0 ]; }
