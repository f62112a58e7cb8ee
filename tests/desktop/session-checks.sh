#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Runs the real program in an X session with a window manager and checks what
# only a real window system shows: titles, the taskbar state and stacking of
# the two windows, a code window that cannot be lost, minimizing and restoring
# both together, Alt+F4, and the exit status.
# Usage: session-checks.sh PROGRAM WINDOW_MANAGER   (inside an X session, see x-session.sh)
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$1
window_manager=$2

use_scratch_home
errors="$scratch/errors"

start_window_manager "$window_manager"

"$program" 2>"$errors" &
app=$!
pids="$pids $app"

details=$(window_named '^Rivurido$')
require "the page details window appears" [ -n "$details" ]
check "its title is exactly Rivurido" has_line '= "Rivurido"$' xprop -id "$details" _NET_WM_NAME

# Type a title and press Build from the keyboard.
activate "$details"
xdotool type --delay 20 'Smoke'
xdotool key Tab Tab Tab Tab space
code=$(window_named '^Html Code$')
require "Build shows the Html code window" [ -n "$code" ]
check "its title is exactly Html Code" has_line '= "Html Code"$' xprop -id "$code" _NET_WM_NAME
check "the code window is a utility window" \
  has_line _NET_WM_WINDOW_TYPE_UTILITY xprop -id "$code" _NET_WM_WINDOW_TYPE
check "the code window has no taskbar entry" \
  has_line _NET_WM_STATE_SKIP_TASKBAR xprop -id "$code" _NET_WM_STATE
check "the code window is not transient, so it is not kept above" \
  not has_line "window id" xprop -id "$code" WM_TRANSIENT_FOR
check "the page details window keeps the taskbar entry" \
  not has_line SKIP_TASKBAR xprop -id "$details" _NET_WM_STATE

# Which of two windows is in front, read from the X server's own stacking of
# the frames: some window managers update their stacking hint on the root
# window only later.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
frame_of() {
  window=$1
  while :; do
    parent=$(xwininfo -id "$window" -children | awk '/Parent window id:/ {print $4}')
    # A window that is gone has no parent to climb to.
    [ -n "$parent" ] || return 1
    [ "$parent" = "$root" ] && break
    window=$parent
  done
  printf '0x%x' "$window"
}
in_front() {
  upper=$(frame_of "$1") && lower=$(frame_of "$2") &&
    xwininfo -root -children | awk -v upper="$upper" -v lower="$lower" '
    $1 == upper {found = 1; exit} $1 == lower {exit} END {exit !found}'
}
normal() { has_line 'window state: Normal' xprop -id "$1" WM_STATE; }
code_shown() { shown '^Html Code$'; }
# The first window is in front of the second and is the active one.
leads() { in_front "$1" "$2" && active "$1"; }
normal_and_shown() { normal "$1" && code_shown; }
normal_and_leads() { normal "$1" && leads "$1" "$2"; }
shown_and_leads() { code_shown && leads "$1" "$2"; }

check "Build brings the code window to the front and makes it active" \
  eventually leads "$code" "$details"
activate "$details"
check "the page details window can come in front of it" eventually leads "$details" "$code"
xdotool key space # the focus came back to Build
check "Build again brings the code window forward and makes it active" \
  eventually leads "$code" "$details"

# The code window has no taskbar entry: minimized, it could never be found
# again. A window manager that offers to minimize it anyway is undone at once,
# and Build always brings it back.
xdotool windowminimize "$code"
check "a minimize of the code window alone is undone at once" \
  eventually normal_and_shown "$code"
activate "$details"
xdotool key space
check "after that Build shows it normal, in front and active" \
  eventually normal_and_leads "$code" "$details"

# Minimizing the main window takes the code window along; restoring brings
# both back as they were stacked, with the same one active.
minimized() { has_line 'window state: Iconic' xprop -id "$1" WM_STATE; }
for front in details code; do
  if [ "$front" = details ]; then
    first=$details second=$code
  else
    first=$code second=$details
  fi
  activate "$first"
  require "the $front window comes in front" eventually leads "$first" "$second"
  xdotool windowminimize "$details"
  check "with the $front window in front, minimizing the main window hides the code window too" \
    eventually not code_shown
  require "the main window is minimized" eventually minimized "$details"
  # As a taskbar restores it; the window in front is the one made active again.
  xdotool windowactivate "$details"
  require "restoring brings both back with the $front window in front and active" \
    eventually shown_and_leads "$first" "$second"
done

# Save to file through the real dialog: the file holds the page byte for byte.
folder=$(mktemp -d)
xdotool key Tab Tab space
dialog=$(window_named 'Save')
require "Save to file opens the save dialog" [ -n "$dialog" ]
# Placed by its outer frame: centred left to right, a third of the way down.
# The frame's position and size are split into words on purpose.
# shellcheck disable=SC2046
placed_a_third_down() {
  set -- $(frame "$1")
  [ "$1" -eq $(((1280 - $3) / 2)) ] && [ "$2" -eq $(((800 - $4) / 3)) ]
}
check "the save dialog's frame stands centred and a third of the way down" \
  eventually placed_a_third_down "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$folder/page"
xdotool key Return
require "the page is saved" eventually [ -s "$folder/page.html" ]
check "the saved page has 724 + 3 x 5 bytes" [ "$(wc -c <"$folder/page.html")" = 739 ]
check "the page starts with <HTML> and CR LF" \
  [ "$(head -c 8 "$folder/page.html" | od -An -c | tr -s " ")" = " < H T M L > \\r \\n" ]

# A save into a folder that does not exist fails in the error box, which
# disappears with the program when the main window is minimized and comes
# back with it.
require "the code window is active again after the save" eventually active "$code"
xdotool key space
dialog=$(window_named 'Save')
require "Save to file opens the save dialog again" [ -n "$dialog" ]
xdotool key ctrl+a
xdotool type --delay 20 "$folder/missing/page"
xdotool key Return
# The error box's caption is the program's name, as the main window's is.
found_box() {
  found=$(xdotool search --onlyvisible --name '^Rivurido$' | grep -v "^$details\$" | head -n 1) &&
    [ -n "$found" ]
}
box=$(eventually found_box && echo "$found")
require "the failed save shows the error box" [ -n "$box" ]
viewable() { has_line 'IsViewable' xwininfo -id "$1"; }
box_leads() { viewable "$box" && leads "$box" "$code"; }
check "the error box comes in front of the code window, active" eventually box_leads
xdotool windowminimize "$details"
check "minimizing the main window hides the error box too" eventually not viewable "$box"
check "and the code window" eventually not code_shown
require "the main window is minimized" eventually minimized "$details"
xdotool windowactivate "$details"
check "restoring brings the error box back in front, active" eventually box_leads
check "and the code window" eventually code_shown
xdotool key Return
check "OK gives the code window back the focus" eventually leads "$code" "$details"
rm -rf "$folder"

# Alt+F4 on the code window only hides it; on the main window it ends the program.
activate "$code"
xdotool key alt+F4
check "Alt+F4 hides the code window" eventually not code_shown
check "the program goes on after the code window closes" kill -0 "$app"
# Build after a restore that brought the code window back behind the main
# window still brings it forward and active.
activate "$details"
xdotool key space
code=$(window_named '^Html Code$')
require "Build shows the closed code window again" [ -n "$code" ]
check "in front and active" eventually leads "$code" "$details"
activate "$details"
xdotool key alt+F4
wait_for_exit "$app"
check "Alt+F4 on the main window ends the program with status 0 (got $status)" [ "$status" = 0 ]
check "every picture was found and decoded" not grep -q picture "$errors"
[ -s "$errors" ] && sed 's/^/  the program said: /' "$errors"

finish
