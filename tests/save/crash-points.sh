#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Stops a save at every system call it makes, one after another: kills it
# there, fails that call once with ENOSPC, EIO and EROFS, and fails it with
# ENOSPC and EIO from there on, as a full or broken disk would.
#
# Each kind of save has its own path through the writer: a new file, a
# replaced file, a replaced file owned by another user (its owner is kept),
# a file in a folder its user cannot write (written in place), a stream, and
# a batch of pages. Each old page is once longer and once shorter than the
# new one, so that no tail of either can hide. After every stop:
# - a replaced page is the old page or the new one, whole, with its owner
#   and mode, and the only thing left beside it is the complete new page
#   under the copy's name, after a kill between naming the copy and
#   renaming it;
# - a page written in place may also be short (cut, and only partly
#   written), never the new page followed by the old one; then a complete
#   copy of the old page is kept in /var/tmp, and a failure names it;
# - a failure ends with status 1.
# Usage: crash-points.sh PAGE_WRITER RIVURIDO_PAGE [KIND...]
#   (KIND: new, replace, stream, batch, owner, in-place; all by default)
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
writer=$(realpath "$1")
program=$(realpath "$2")
shift 2

# LeakSanitizer (in the sanitizer build) cannot stop a process that strace
# traces, and would fail every run at its exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Every page name carries the tag, so that the copies of old pages this run
# leaves in /var/tmp are told from anyone else's.
tag="crash-$$"
backups() { find /var/tmp -maxdepth 1 -name "rivurido-??????-$tag*" 2>/dev/null; }
scratch=$(mktemp -d)
trap 'backups | xargs -r rm -f; rm -rf "$scratch"' EXIT
# The unprivileged runs must reach the writer's folder and the target.
chmod 755 "$scratch"
folder="$scratch/folder"

# The single saves write a page of about 900 KB; the old page is about
# twice or half as long.
new_size=100000
"$writer" --value-bytes $new_size --page n >"$scratch/new.page"
"$writer" --value-bytes $((new_size * 2)) --page o >"$scratch/longer.page"
"$writer" --value-bytes $((new_size / 2)) --page o >"$scratch/shorter.page"
# The batch: page a replaces a longer page, b a shorter one, c is new.
list="$scratch/list.csv"
{
  echo name,title
  for row in a b c; do echo "$tag-$row,$(head -c 20000 /dev/zero | tr '\0' "$row")"; done
} >"$list"
for row in a b c; do
  "$program" --title "$(head -c 20000 /dev/zero | tr '\0' "$row")" >"$scratch/new-$row.page"
done

same() { cmp -s "$1" "$2"; }
# Whether the first file is the start of the second, shorter or as long.
starts() { [ "$(stat -c %s "$1")" -le "$(stat -c %s "$2")" ] && cmp -s -n "$(stat -c %s "$1")" "$1" "$2"; }

# Lays out the folder for a kind of save, with an old page of the given
# length (longer or shorter); the target is $target, its old page $old.
setup() {
  rm -rf "$folder"
  backups | xargs -r rm -f
  mkdir -m 755 "$folder"
  target="$folder/$tag.html"
  old="$scratch/$2.page"
  as=root
  case $1 in
  new) ;;
  replace) cp "$old" "$target" ;;
  owner)
    cp "$old" "$target"
    chown nobody:nogroup "$target"
    chmod 640 "$target"
    ;;
  in-place)
    cp "$old" "$target"
    chown nobody:nogroup "$target"
    as=nobody
    ;;
  stream) printf 'earlier output\n' >"$target" ;;
  batch)
    cp "$scratch/longer.page" "$folder/$tag-a.html"
    cp "$scratch/shorter.page" "$folder/$tag-b.html"
    target="$folder/$tag-a.html"
    ;;
  esac
  before=$(stat -c '%U:%G %a' "$target" 2>/dev/null)
}

# Runs the save under strace with the given strace options. In the stream
# kind the target is the writer's standard error, appended to as a shell
# redirection would.
save() {
  kind=$1
  shift
  case $kind in
  stream)
    strace -f -qq "$@" "$writer" --value-bytes $new_size /dev/stderr >"$scratch/said" 2>>"$target"
    ;;
  batch)
    strace -f -qq "$@" "$program" --batch "$list" --out-dir "$folder" --quiet \
      >"$scratch/said" 2>"$scratch/complaint"
    ;;
  *)
    strace -f -qq -u "$as" "$@" "$writer" --value-bytes $new_size "$target" \
      >"$scratch/said" 2>"$scratch/complaint"
    ;;
  esac
  status=$?
}

# What a page is after a stop: absent, old, new, short (the start of
# either), or torn.
state() {
  if [ ! -e "$1" ]; then
    echo absent
  elif same "$1" "$3"; then
    echo new
  elif same "$1" "$2"; then
    echo old
  elif starts "$1" "$3" || starts "$1" "$2"; then
    echo short
  else
    echo torn
  fi
}

# Whether everything beside the pages is the complete new page of one of
# them under the copy's name, after a kill: "$@" are the new pages.
leftovers_allowed() {
  stop=$1
  shift
  find "$folder" -mindepth 1 -maxdepth 1 ! -name "$tag*" -printf '%f\n' >"$scratch/left"
  while read -r left; do
    [ "$stop" = KILL ] && printf '%s\n' "$left" | grep -qx 'rivurido-......\.tmp' || return 1
    whole=no
    for page in "$@"; do same "$folder/$left" "$page" && whole=yes; done
    [ $whole = yes ] || return 1
  done <"$scratch/left"
}

# What the folder holds after a stop: the reasons it is wrong, or nothing.
verdict() {
  kind=$1
  stop=$2
  if [ "$kind" = stream ]; then
    # A stream is written into: what was there stays, and the page follows
    # whole once the writer says it is done.
    head -c 15 "$target" | grep -q '^earlier output$' || echo "the earlier output is gone"
    if [ "$status" = 0 ] && ! { printf 'earlier output\n' && cat "$scratch/new.page"; } |
      cmp -s - "$target"; then
      echo "done, but the page is not whole after the earlier output"
    fi
    return
  fi
  if [ "$stop" = KILL ] && [ "$status" = 0 ] && [ "$kind" != batch ]; then
    # (A batch's threads share out its pages as they go, so a call counted
    # in one run may not come in another.)
    echo "the kill missed the save"
  elif [ "$stop" != KILL ] && [ "$status" != 0 ] && [ "$status" != 1 ] && [ "$kind" != batch ]; then
    echo "a failed save ended with status $status"
  fi
  if [ "$kind" = batch ]; then
    leftovers_allowed "$stop" "$scratch"/new-?.page || echo "left beside the pages: $(ls "$folder")"
    # Every page is its old page or its new one, whole, or absent if it
    # was new; once the batch succeeds, every page is new.
    written=no
    for row in a b c; do
      case $row in a) was=$scratch/longer.page ;; b) was=$scratch/shorter.page ;; c) was=/dev/null ;; esac
      now=$(state "$folder/$tag-$row.html" "$was" "$scratch/new-$row.page")
      case $now in
      new) written=yes ;;
      old | absent) [ "$status" = 0 ] && echo "done, but page $row is $now" ;;
      *) echo "page $row is $now" ;;
      esac
    done
    # strace counts calls in each thread, so a call numbered for a page's
    # thread is also failed in the first thread, where it may come while
    # the program is loaded and starts: then it ends as it can, having
    # written nothing.
    if [ "$stop" != KILL ] && [ "$status" != 0 ] && [ "$status" != 1 ] && [ $written = yes ]; then
      echo "a failed batch ended with status $status"
    fi
    [ -n "$(backups)" ] && echo "a batch that replaces pages left a copy of one"
    return
  fi
  leftovers_allowed "$stop" "$scratch/new.page" || echo "left beside the target: $(ls "$folder")"
  now=$(state "$target" "$old" "$scratch/new.page")
  case $kind/$now in
  new/absent | new/new | */old | */new | in-place/short) ;;
  *) echo "the target is $now" ;;
  esac
  [ "$status" = 0 ] && [ "$now" != new ] && echo "done, but the target is $now"
  for copy in $(backups); do
    same "$copy" "$old" || echo "a copy of the old page is not whole: $copy"
  done
  if [ "$now" = short ]; then
    [ -n "$(backups)" ] || echo "the target is short and no copy of the old page is kept"
    if [ "$status" = 1 ] && ! grep -qF "$(backups)" "$scratch/complaint"; then
      echo "the failure does not say where the old page is kept: $(cat "$scratch/complaint")"
    fi
  fi
  if [ -n "$before" ] && [ -e "$target" ] && [ "$(stat -c '%U:%G %a' "$target")" != "$before" ]; then
    echo "owner or mode changed from $before to $(stat -c '%U:%G %a' "$target")"
  fi
}

# The points at which a save can be stopped, as "name number" lines: the
# number-th call of that name in some thread, counted as strace counts them
# for --inject, that comes while the save runs. A save runs from the start
# marker to the end marker in the first thread, and throughout the other
# threads. (Calls that manage memory are left out: failing them tests the
# allocator, not the save; a large allocation maps memory through mmap,
# more often under the sanitizers.)
points_of_save() {
  case $1 in
  batch) start='openat[(]AT_FDCWD, "[^"]*/list[.]csv"' end='^$' ;;
  *) start='write[(]1, "saving' end='write[(]1, "saved' ;;
  esac
  save "$1" -o "$scratch/trace" -e trace=%file,%desc -e signal=none
  awk -v start="$start" -v end="$end" '
    match($0, /^[0-9]+ +[a-z_0-9]+\(/) {
      thread = $1
      if (first == "") first = thread
      name = substr($0, RSTART, RLENGTH - 1); sub(/^[0-9]+ +/, "", name)
      number = ++count[thread, name]
      marker = 0
      if (thread == first && $0 ~ start) { during = 1; marker = 1 }
      if (thread == first && $0 ~ end) { during = 0; marker = 1 }
      if (marker || name ~ /^(mmap|munmap|mremap|brk|madvise|mprotect)$/) next
      if (during || thread != first) point[name " " number] = 1
    }
    END { for (p in point) print p }
  ' "$scratch/trace" | sort -k1,1 -k2,2n
}

stops="KILL ENOSPC EIO EROFS ENOSPC+ EIO+"
# Built with the sanitizers, a program carries a runtime that writes into a
# pipe of its own to probe memory, and ends the program with status 0 when
# that fails: failures of those calls test the runtime, not the save, and
# the normal build stops them.
sanitized=""
if ldd "$writer" 2>/dev/null | grep -q 'libasan\|libubsan'; then
  sanitized=yes
  echo "skip under the sanitizers: failures of write and pipe2, which their runtime makes too"
fi
# Another user's page and a locked folder need root to be laid out.
kinds="new replace stream batch"
if [ "$(id -u)" = 0 ]; then
  kinds="$kinds owner in-place"
else
  echo "skip: the owner and in-place paths need root to lay out their folders"
fi
[ $# -gt 0 ] && kinds="$*"
for kind in $kinds; do
  case $kind in
  new | stream | batch) sizes=none ;;
  *) sizes="longer shorter" ;;
  esac
  for size in $sizes; do
    setup "$kind" "$size"
    points=$(points_of_save "$kind")
    check "$kind, old page $size: a save is seen in the trace" [ -n "$points" ] || continue
    faults=""
    while read -r name number; do
      for stop in $stops; do
        case $sanitized/$stop/$name in yes/KILL/*) ;; yes/*/write | yes/*/pipe2) continue ;; esac
        setup "$kind" "$size"
        case $stop in
        KILL) action="signal=KILL:when=$number" ;;
        *+) action="error=${stop%+}:when=$number+" ;;
        *) action="error=$stop:when=$number" ;;
        esac
        save "$kind" -o /dev/null -e trace="$name" -e inject="$name:$action"
        reason=$(verdict "$kind" "$stop")
        [ -n "$reason" ] && faults="$faults
  $name #$number $stop: $reason"
      done
    done <<POINTS
$points
POINTS
    calls=$(echo "$points" | awk '{n[$1]++} END {for (c in n) {printf "%s%s %d", s, c, n[c]; s = ", "}}')
    check "$kind, old page $size: $(echo "$points" | wc -l) crash points ($calls), each stopped by $stops$faults" \
      [ -z "$faults" ]
  done
done

# SIGTERM, SIGINT and SIGHUP at every call of a save in place: held off
# while the page is cut and written, so that the save still ends by the
# signal but leaves the page whole, old or new, never short.
signal_verdict() {
  case $1 in HUP) number=1 ;; INT) number=2 ;; TERM) number=15 ;; esac
  [ "$status" = $((128 + number)) ] || echo "ended with status $status, not by SIG$1"
  now=$(state "$target" "$old" "$scratch/new.page")
  case $now in
  old) ;;
  new) [ -z "$(backups)" ] || echo "the page is new, and the copy of the old one is still kept" ;;
  *) echo "the target is $now" ;;
  esac
}
for size in longer shorter; do
  case " $kinds " in *" in-place "*) ;; *) break ;; esac
  setup in-place "$size"
  points=$(points_of_save in-place)
  faults=""
  while read -r name number; do
    for signal in TERM INT HUP; do
      setup in-place "$size"
      save in-place -o /dev/null -e trace="$name" -e inject="$name:signal=$signal:when=$number"
      reason=$(signal_verdict "$signal")
      [ -n "$reason" ] && faults="$faults
  $name #$number SIG$signal: $reason"
    done
  done <<POINTS
$points
POINTS
  check "in place, old page $size: SIGTERM, SIGINT and SIGHUP at each of $(echo "$points" | wc -l) calls$faults" \
    [ -z "$faults" ]
done

finish
