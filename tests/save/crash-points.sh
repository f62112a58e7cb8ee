#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Stops a save at every system call it makes, one after another: kills it
# there, and fails that call with ENOSPC, EIO and EROFS. After each stop the
# target is the old page or the new one, whole, with its owner and mode; the
# only leftover allowed is the complete new page under the copy's name, left
# by a kill between giving the copy its name and renaming it over the target.
# Each kind of save has its own path through the writer: a new file, a
# replaced file, a replaced file owned by another user (its owner is kept),
# a file in a folder its user cannot write (written in place), and a stream.
# Usage: crash-points.sh PAGE_WRITER
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
writer=$(realpath "$1")

# LeakSanitizer (in the sanitizer build) cannot stop a process that strace
# traces, and would fail every run at its exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The unprivileged runs must reach the writer's folder and the target.
chmod 755 "$scratch"
"$writer" --page o >"$scratch/old.page"
"$writer" --page n >"$scratch/new.page"
folder="$scratch/folder"

# Lays out the folder for a kind of save; the target is $target.
setup() {
  rm -rf "$folder"
  mkdir -m 755 "$folder"
  target="$folder/page.html"
  as=root
  case $1 in
  new) ;;
  replace) cp "$scratch/old.page" "$target" ;;
  owner)
    cp "$scratch/old.page" "$target"
    chown nobody:nogroup "$target"
    chmod 640 "$target"
    ;;
  in-place)
    cp "$scratch/old.page" "$target"
    chown nobody:nogroup "$target"
    as=nobody
    ;;
  stream)
    printf 'earlier output\n' >"$target"
    ;;
  esac
  before=$(stat -c '%U:%G %a' "$target" 2>/dev/null)
}

# Runs the writer under strace with the given strace options. In the stream
# kind the target is the writer's standard error, appended to as a shell
# redirection would.
save() {
  kind=$1
  shift
  if [ "$kind" = stream ]; then
    strace -f -qq -u "$as" "$@" "$writer" /dev/stderr >"$scratch/said" 2>>"$target"
  else
    strace -f -qq -u "$as" "$@" "$writer" "$target" >"$scratch/said" 2>"$scratch/complaint"
  fi
  status=$?
}

same() { cmp -s "$1" "$2"; }

# The one leftover a kill may leave: the complete new page under the copy's
# name, between being given that name and being renamed over the old page.
leftover_allowed() {
  [ "$2" = KILL ] && [ "$(printf '%s\n' "$3" | wc -l)" = 1 ] &&
    printf '%s\n' "$3" | grep -qx 'rivurido-......\.tmp' &&
    same "$folder/$3" "$scratch/new.page" &&
    if [ "$1" = new ]; then [ ! -e "$target" ]; else same "$target" "$scratch/old.page"; fi
}

# What the folder holds after a stop: the reason it is wrong, or nothing.
verdict() {
  kind=$1
  stop=$2
  if [ "$kind" = stream ]; then
    # A stream is written into: what was there stays, and the page follows
    # whole once the writer says it is done.
    head -c 15 "$target" | grep -q '^earlier output$' || {
      echo "the earlier output is gone"
      return
    }
    if [ "$status" = 0 ] && ! { printf 'earlier output\n' && cat "$scratch/new.page"; } |
      cmp -s - "$target"; then
      echo "done, but the page is not whole after the earlier output"
    fi
    return
  fi
  if [ "$stop" = KILL ] && [ "$status" = 0 ]; then
    echo "the kill missed the save"
    return
  fi
  leftovers=$(find "$folder" -mindepth 1 -maxdepth 1 ! -name page.html -printf '%f\n')
  if [ -n "$leftovers" ] && ! leftover_allowed "$kind" "$stop" "$leftovers"; then
    echo "left beside the target: $leftovers"
    return
  fi
  if [ "$status" = 0 ]; then
    same "$target" "$scratch/new.page" || echo "done, but the target is not the new page"
  elif [ "$stop" != KILL ] && [ "$status" != 1 ]; then
    echo "a failed save ended with status $status"
  elif [ -e "$target" ] || [ "$kind" != new ]; then
    same "$target" "$scratch/old.page" || same "$target" "$scratch/new.page" ||
      echo "the target is neither page whole"
  fi
  if [ -n "$before" ] && [ "$(stat -c '%U:%G %a' "$target")" != "$before" ]; then
    echo "owner or mode changed from $before to $(stat -c '%U:%G %a' "$target")"
  fi
}

# The calls on files and descriptors of one whole save, as "name
# count-before count-during" lines: the save lies between the writer's
# "saving" and "saved". (Calls that manage memory are left out: failing them
# tests the allocator, not the save.)
calls_of_save() {
  save "$1" -o "$scratch/trace" -e trace=%file,%desc -e signal=none
  awk '
    / write\(1, "saving\\n"/ { during = 1; next }
    / write\(1, "saved\\n"/ { during = 0; next }
    match($0, /^[0-9]+ +[a-z_0-9]+\(/) {
      name = substr($0, RSTART, RLENGTH - 1); sub(/^[0-9]+ +/, "", name)
      # mmap counts as a descriptor call, but a large allocation maps memory
      # through it, more often under the sanitizers.
      if (name ~ /^(mmap|munmap|mremap|brk|madvise|mprotect)$/) next
      if (during) inside[name]++; else if (!(name in inside)) before[name]++
    }
    END { for (name in inside) print name, before[name] + 0, inside[name] }
  ' "$scratch/trace" | sort
}

# Another user's page and a locked folder need root to be laid out.
kinds="new replace stream"
if [ "$(id -u)" = 0 ]; then
  kinds="$kinds owner in-place"
else
  echo "skip: the owner and in-place paths need root to lay out their folders"
fi
for kind in $kinds; do
  setup "$kind"
  calls=$(calls_of_save "$kind")
  if [ -z "$calls" ]; then
    fail "$kind: no save seen in the trace"
    continue
  fi
  points=0
  faults=""
  while read -r name first count; do
    n=$((first + 1))
    while [ "$n" -le $((first + count)) ]; do
      points=$((points + 1))
      for stop in KILL ENOSPC EIO EROFS; do
        setup "$kind"
        if [ "$stop" = KILL ]; then action=signal=KILL; else action=error=$stop; fi
        save "$kind" -o /dev/null -e trace="$name" -e inject="$name:$action:when=$n"
        reason=$(verdict "$kind" "$stop")
        [ -n "$reason" ] && faults="$faults
  $name #$((n - first)) $stop: $reason"
      done
      n=$((n + 1))
    done
  done <<CALLS
$calls
CALLS
  check "$kind: $points crash points ($(echo "$calls" | awk '{printf "%s%s %s", s, $1, $3; s=", "}')), each killed and failed with ENOSPC, EIO, EROFS$faults" \
    [ -z "$faults" ]
done

finish
