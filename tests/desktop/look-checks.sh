#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Runs the real program under a window manager and checks the placement and
# size rules that only a real window system shows: centring of the framed
# windows on the desktop, fixed size under a maximize request, the Html code
# window coming back where the user dragged it, and the layout growing with
# the screen's resolution in real pixels.
# Usage: look-checks.sh PROGRAM WINDOW_MANAGER
#        (inside an X server of 1280 x 800, e.g. xvfb-run)
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$1
window_manager=$2
desktop_width=1280
desktop_height=800

start_window_manager "$window_manager"

"$program" &
app=$!
cleanup() { kill "$app" "$wm" 2>/dev/null; }
trap cleanup EXIT

# The frame's position and size are split into words on purpose.
# shellcheck disable=SC2046
centred() {
  set -- $(frame "$1")
  [ "$1" -eq $(((desktop_width - $3) / 2)) ] && [ "$2" -eq $(((desktop_height - $4) / 2)) ]
}
size_of() { client "$1" | cut -d' ' -f3-4; }
has_size() { [ "$(size_of "$1")" = "$2" ]; }
at() { [ "$(client "$1")" = "$2" ]; }

details=$(xdotool search --sync --onlyvisible --name '^Rivurido$' | head -n 1)
eventually has_frame_extents "$details"
check "the page details window is its client area and the border band: 347 x 219" \
  has_size "$details" "347 219"
# The frame is placed once the window manager has told its widths.
eventually centred "$details"
check "its frame is centred on the desktop ($(frame "$details"))" centred "$details"

wmctrl -i -r "$details" -b add,maximized_vert,maximized_horz
# Nothing is to happen, so there is nothing to wait for: a short pause gives
# a window manager that would obey the request the time to do so.
sleep 0.5
check "a maximize request leaves its size alone" has_size "$details" "347 219"
wmctrl -i -r "$details" -b remove,maximized_vert,maximized_horz

# Build, from the keyboard.
xdotool windowactivate --sync "$details"
xdotool key Tab Tab Tab Tab space
code=$(xdotool search --sync --onlyvisible --name '^Html Code$' | head -n 1)
eventually has_frame_extents "$code"
check "the Html code window is 635 x 291" has_size "$code" "635 291"
eventually centred "$code"
check "its frame is centred on the desktop too ($(frame "$code"))" centred "$code"

# Drag the code window by its title bar, close it with its Close button, and
# Build again: it comes back where it was dragged to.
# The window follows the pointer through each step, so it is waited for
# where the pointer lets it go: 100 pixels left and 92 up.
drag_by_title_bar() {
  xdotool mousemove $(($1 + 200)) $(($2 - 8)) mousedown 1
  xdotool mousemove $(($1 + 150)) $(($2 - 50))
  xdotool mousemove $(($1 + 100)) $(($2 - 100)) mouseup 1
}
# A window manager on a loaded machine has been seen to let a drag pass
# without moving the window at all; a window still where it started after a
# few seconds is dragged once more, from the same place.
polls_left=30
dragged_there() {
  at "$code" "$dragged" && return 0
  polls_left=$((polls_left - 1))
  if [ "$polls_left" -eq 0 ] && at "$code" "$start"; then
    # shellcheck disable=SC2086 # x and y
    drag_by_title_bar $start
    polls_left=30
  fi
  return 1
}
start=$(client "$code")
# shellcheck disable=SC2086 # x, y, width and height
set -- $start
dragged="$(($1 - 100)) $(($2 - 92)) $3 $4"
drag_by_title_bar "$1" "$2"
check "the code window can be dragged (to $dragged)" eventually dragged_there
xdotool mousemove --window "$code" 473 265 click 1
eventually not shown '^Html Code$'
xdotool windowactivate --sync "$details"
xdotool mousemove --window "$details" 210 193 click 1
# Closing gives up the native window; showing again makes a new one.
code=$(xdotool search --sync --onlyvisible --name '^Html Code$' | head -n 1)
eventually at "$code" "$dragged"
check "Build shows it again where it was dragged to ($(client "$code"))" at "$code" "$dragged"

# At 120 pixels per inch the window font measures 16 pixels: the layout grows
# by 16/13 in real pixels, and the page details window's client area becomes
# 415 x 257.
kill "$app"
wait "$app" 2>/dev/null
# The server takes the windows down once it sees the program gone.
eventually not shown '^Rivurido$'
QT_FONT_DPI=120 "$program" &
app=$!
details=$(xdotool search --sync --onlyvisible --name '^Rivurido$' | head -n 1)
eventually has_frame_extents "$details"
check "at 120 dpi the page details window is 425 x 267 ($(size_of "$details"))" \
  has_size "$details" "425 267"
eventually centred "$details"
check "and centred ($(frame "$details"))" centred "$details"

finish
