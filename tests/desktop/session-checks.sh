#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Runs the real program in an X session with a window manager and checks what
# only a real window system shows: titles, the taskbar state and stacking of
# the two windows, a code window that cannot be lost, minimizing and restoring
# both together, Alt+F4, and the exit status.
# Usage: session-checks.sh PROGRAM WINDOW_MANAGER   (inside an X server, e.g. xvfb-run)
set -u
. "$(dirname "$0")/../support/checks.sh"
program=$1
window_manager=$2

# A scratch home, so the file dialog and the window manager keep no state of ours.
scratch_home=$(mktemp -d)
export HOME="$scratch_home" XDG_CONFIG_HOME="$scratch_home/.config"
export XDG_RUNTIME_DIR="$scratch_home/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
errors="$scratch_home/errors"

start_window_manager "$window_manager"

"$program" 2>"$errors" &
app=$!
cleanup() {
  kill "$app" "$wm" 2>/dev/null
  rm -rf "$scratch_home"
}
trap cleanup EXIT

details=$(xdotool search --sync --onlyvisible --name '^Rivurido$' | head -n 1)
check '[ -n "$details" ]' "the page details window appears"
check 'xprop -id "$details" _NET_WM_NAME | grep -q "= \"Rivurido\"$"' "its title is exactly Rivurido"

# Type a title and press Build from the keyboard.
xdotool windowactivate --sync "$details"
xdotool type --delay 20 'Smoke'
xdotool key Tab Tab Tab Tab space
code=$(xdotool search --sync --onlyvisible --name '^Html Code$' | head -n 1)
check '[ -n "$code" ]' "Build shows the Html code window"
check 'xprop -id "$code" _NET_WM_NAME | grep -q "= \"Html Code\"$"' "its title is exactly Html Code"
check 'xprop -id "$code" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY' \
  "the code window is a utility window"
check 'xprop -id "$code" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR' \
  "the code window has no taskbar entry"
check '! xprop -id "$code" WM_TRANSIENT_FOR | grep -q "window id"' \
  "the code window is not transient, so it is not kept above"
check '! xprop -id "$details" _NET_WM_STATE | grep -q SKIP_TASKBAR' \
  "the page details window keeps the taskbar entry"

# Which of two windows is in front, read from the X server's own stacking of
# the frames: some window managers update their stacking hint on the root
# window only later.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
frame_of() {
  window=$1
  while :; do
    parent=$(xwininfo -id "$window" -children | awk '/Parent window id:/ {print $4}')
    [ "$parent" = "$root" ] && break
    window=$parent
  done
  printf '0x%x' "$window"
}
in_front() {
  upper=$(frame_of "$1")
  lower=$(frame_of "$2")
  xwininfo -root -children | awk -v upper="$upper" -v lower="$lower" '
    $1 == upper {found = 1; exit} $1 == lower {exit} END {exit !found}'
}
active() { [ "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')" = "$(printf '0x%x' "$1")" ]; }
normal() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }
code_shown() { xdotool search --onlyvisible --name '^Html Code$' >/dev/null; }

check 'eventually "in_front $code $details && active $code"' \
  "Build brings the code window to the front and makes it active"
xdotool windowactivate --sync "$details"
check 'eventually "in_front $details $code && active $details"' \
  "the page details window can come in front of it"
xdotool key space # the focus came back to Build
check 'eventually "in_front $code $details && active $code"' \
  "Build again brings the code window forward and makes it active"

# The code window has no taskbar entry: minimized, it could never be found
# again. A window manager that offers to minimize it anyway is undone at once,
# and Build always brings it back.
xdotool windowminimize "$code"
check 'eventually "normal $code && code_shown"' \
  "a minimize of the code window alone is undone at once"
xdotool windowactivate --sync "$details"
xdotool key space
check 'eventually "normal $code && in_front $code $details && active $code"' \
  "after that Build shows it normal, in front and active"

# Minimizing the main window takes the code window along; restoring brings
# both back as they were stacked, with the same one active.
for front in details code; do
  if [ "$front" = details ]; then
    first=$details second=$code
  else
    first=$code second=$details
  fi
  xdotool windowactivate --sync "$first"
  eventually "in_front $first $second && active $first"
  xdotool windowminimize --sync "$details"
  check 'eventually "! code_shown"' \
    "with the $front window in front, minimizing the main window hides the code window too"
  xdotool windowactivate --sync "$details"
  check 'eventually "code_shown && in_front $first $second && active $first"' \
    "restoring brings both back with the $front window in front and active"
done

# Save to file through the real dialog: the file holds the page byte for byte.
folder=$(mktemp -d)
xdotool key Tab Tab space
dialog=$(xdotool search --sync --onlyvisible --name 'Save' | head -n 1)
check '[ -n "$dialog" ]' "Save to file opens the save dialog"
# Placed by its outer frame: centred left to right, a third of the way down.
placed_a_third_down() {
  set -- $(frame "$1")
  [ "$1" -eq $(((1280 - $3) / 2)) ] && [ "$2" -eq $(((800 - $4) / 3)) ]
}
check 'eventually "placed_a_third_down $dialog"' \
  "the save dialog's frame stands centred and a third of the way down"
xdotool key ctrl+a
xdotool type --delay 20 "$folder/page"
xdotool key Return
eventually '[ -s "$folder/page.html" ]'
check '[ "$(wc -c <"$folder/page.html")" = 739 ]' "the saved page has 724 + 3 x 5 bytes"
check '[ "$(head -c 8 "$folder/page.html" | od -An -c | tr -s " ")" = " < H T M L > \\r \\n" ]' \
  "the page starts with <HTML> and CR LF"
rm -rf "$folder"

# Alt+F4 on the code window only hides it; on the main window it ends the program.
xdotool windowactivate --sync "$code"
xdotool key alt+F4
check 'eventually "! code_shown"' "Alt+F4 hides the code window"
check 'kill -0 "$app" 2>/dev/null' "the program goes on after the code window closes"
# Build after a restore that brought the code window back behind the main
# window still brings it forward and active.
xdotool windowactivate --sync "$details"
xdotool key space
code=$(xdotool search --sync --onlyvisible --name '^Html Code$' | head -n 1)
check 'eventually "in_front $code $details && active $code"' \
  "Build shows the closed code window again, in front and active"
xdotool windowactivate --sync "$details"
xdotool key alt+F4
status=timeout
if eventually '! kill -0 "$app" 2>/dev/null'; then
  wait "$app"
  status=$?
fi
check '[ "$status" = 0 ]' "Alt+F4 on the main window ends the program with status 0 (got $status)"
check '! grep -q picture "$errors"' "every picture was found and decoded"
[ -s "$errors" ] && sed 's/^/  the program said: /' "$errors"

finish
