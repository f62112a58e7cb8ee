#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Runs the real program under a window manager and checks the placement and
# size rules that only a real window system shows: centring of the framed
# windows on the desktop, fixed size under a maximize request, the Html code
# window coming back where the user dragged it, and the layout growing with
# the screen's resolution in real pixels.
# Usage: look-checks.sh PROGRAM WINDOW_MANAGER
#        (inside an X session of 1280 x 800, see x-session.sh)
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$1
window_manager=$2
desktop_width=1280
desktop_height=800

use_scratch_home
start_window_manager "$window_manager"

"$program" &
app=$!
pids="$pids $app"

# The frame's position and size are split into words on purpose.
# shellcheck disable=SC2046
centred() {
  set -- $(frame "$1")
  [ "$1" -eq $(((desktop_width - $3) / 2)) ] && [ "$2" -eq $(((desktop_height - $4) / 2)) ]
}
size_of() { client "$1" | cut -d' ' -f3-4; }
has_size() { [ "$(size_of "$1")" = "$2" ]; }
at() { [ "$(client "$1")" = "$2" ]; }

details=$(window_named '^Rivurido$')
require "the page details window appears" [ -n "$details" ]
require "the window manager tells its frame" eventually has_frame_extents "$details"
check "the page details window is its client area and the border band: 347 x 219" \
  has_size "$details" "347 219"
# The frame is placed once the window manager has told its widths.
check "its frame is centred on the desktop" eventually centred "$details"
echo "  its frame: $(frame "$details")"

wmctrl -i -r "$details" -b add,maximized_vert,maximized_horz
# Nothing is to happen, so there is nothing to wait for: a short pause gives
# a window manager that would obey the request the time to do so.
sleep 0.5
check "a maximize request leaves its size alone" has_size "$details" "347 219"
wmctrl -i -r "$details" -b remove,maximized_vert,maximized_horz

# Sizes asked for from outside the program, as a pager or a script may:
# whatever the window manager lets through is undone. Each request moves
# the window too, and the move, which stays, shows that the window manager
# has dealt with the request.
# shellcheck disable=SC2046 # x, y, width and height
moved_by() { set -- $(client "$1") "$2" && [ "$1 $2" = "$5" ]; }
# shellcheck disable=SC2046 # x and y
set -- $(client "$details")
# A size that fits on the screen where it is: some managers move a window
# that would reach past the edge.
wmctrl -i -r "$details" -e "0,$(($1 + 10)),$(($2 + 10)),500,300"
require "the window manager deals with a move and resize" eventually moved_by "$details" "$(($1 + 10)) $(($2 + 10))"
check "a resize through the window manager is undone (347 219)" \
  eventually has_size "$details" "347 219"
xdotool windowsize "$details" 500 300 windowmove "$details" "$1" "$2"
require "the window manager deals with a resize of the window itself" \
  eventually moved_by "$details" "$1 $2"
check "so is a resize of the window itself (347 219)" eventually has_size "$details" "347 219"
echo "  its client area: $(client "$details")"

# Build, from the keyboard.
activate "$details"
xdotool key Tab Tab Tab Tab space
code=$(window_named '^Html Code$')
require "Build shows the Html code window" [ -n "$code" ]
require "the window manager tells its frame" eventually has_frame_extents "$code"
check "the Html code window is 635 x 291" has_size "$code" "635 291"
check "its frame is centred on the desktop too" eventually centred "$code"
echo "  its frame: $(frame "$code")"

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
require "its Close button hides it" eventually not shown '^Html Code$'
activate "$details"
xdotool mousemove --window "$details" 210 193 click 1
# Closing gives up the native window; showing again makes a new one.
code=$(window_named '^Html Code$')
require "Build shows it again" [ -n "$code" ]
check "where it was dragged to" eventually at "$code" "$dragged"
echo "  its client area: $(client "$code")"

# At 120 pixels per inch the window font measures 16 pixels: the layout grows
# by 16/13 in real pixels, and the page details window's client area becomes
# 415 x 257.
kill "$app"
wait "$app" 2>/dev/null
# The server takes the windows down once it sees the program gone.
require "the program's windows go with it" eventually not shown '^Rivurido$'
QT_FONT_DPI=120 "$program" &
app=$!
pids="$pids $app"
details=$(window_named '^Rivurido$')
require "at 120 dpi the page details window appears" [ -n "$details" ]
require "the window manager tells its frame" eventually has_frame_extents "$details"
check "at 120 dpi the page details window is 425 x 267 ($(size_of "$details"))" \
  has_size "$details" "425 267"
check "and centred" eventually centred "$details"
echo "  its frame: $(frame "$details")"

finish
