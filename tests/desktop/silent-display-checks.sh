#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Starts the real program at a window system that takes the connection and
# never answers, an X display and a Wayland compositor at once: after a while
# the program says that it is still waiting, and after a minute it gives up
# as it does where no window system can be reached. The test takes that
# minute; the program has no setting to shorten it.
# Usage: silent-display-checks.sh PROGRAM
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$1

use_scratch_home

# An X server's socket that never says a word, in the abstract namespace,
# where X clients look first. Its display number is the first free one from
# 4000 up, far above those that virtual X servers take. Perl is part of every
# Debian.
perl -MIO::Socket::UNIX -e '
  for my $n (4000 .. 4999) {
    my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => "\0/tmp/.X11-unix/X$n",
                                  Listen => 5) or next;
    print "$n\n";
    close STDOUT;
    sleep;
  }
  die "no free display number\n"' >"$scratch/display" &
pids="$pids $!"
# And a Wayland compositor that never says a word.
perl -MIO::Socket::UNIX -e '
  my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 5) or die;
  sleep' "$XDG_RUNTIME_DIR/wayland-silent" &
pids="$pids $!"
has_display_number() { [ -s "$scratch/display" ]; }
require "a silent X display listens" eventually has_display_number
require "a silent compositor listens" eventually [ -S "$XDG_RUNTIME_DIR/wayland-silent" ]
display=:$(cat "$scratch/display")

# Both wait their minute side by side.
env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" \
  >"$scratch/X11.out" 2>"$scratch/X11.err" &
on_x=$!
env -u DISPLAY WAYLAND_DISPLAY=wayland-silent QT_QPA_PLATFORM=wayland "$program" \
  >"$scratch/Wayland.out" 2>"$scratch/Wayland.err" &
on_wayland=$!
pids="$pids $on_x $on_wayland"
wait "$on_x"
x_status=$?
wait "$on_wayland"
wayland_status=$?

said() { printf '%s\n' "$2" | cmp -s - "$1"; }
for run in "X11|$x_status|$display" "Wayland|$wayland_status|wayland-silent"; do
  IFS='|' read -r name status address <<RUN
$run
RUN
  check "at a silent $name display the program gives up with status 1 (got $status)" \
    [ "$status" = 1 ]
  check "saying it waits, then why it gave up: $(cat "$scratch/$name.err")" said "$scratch/$name.err" \
    "rivurido: still waiting for the window system at $address
rivurido: start-up failed: the window system is not available (no answer from $address in 60 seconds)"
  check "and writes nothing on standard output" [ ! -s "$scratch/$name.out" ]
done

finish
