#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# What the page writer does with each kind of target, as root and as an
# unprivileged user, through rivurido-page -o (Save to file uses the same
# writer): the exit status and message, the target's bytes, owner and mode,
# and that nothing else on disk changed.
# Usage: target-checks.sh PROGRAM
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$(realpath "$1")
# LeakSanitizer (in the sanitizer build) cannot stop a process that strace
# traces, and would fail the runs under strace at their exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if [ "$(id -u)" != 0 ]; then
  echo "skip: the targets of other users need root to be laid out"
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
cd "$scratch" || exit 1
"$program" --title T >page.expected
printf 'the old page\n' >old.page

if setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
  users="root nobody"
else
  users=root
  echo "skip: running as nobody is not permitted here"
fi

as() {
  user=$1
  shift
  if [ "$user" = root ]; then "$@"; else setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; fi
}

# Every entry under the test's folder but the named target (and the file a
# link there leads to): kind, owner, mode, size and content checksum.
disk() {
  set -- "$scratch/t/$1" "$(realpath -m "$1")"
  find "$scratch/t" ! -path "$1" ! -path "$2" -printf '%p %y %u:%g %m %s\n' | sort
  find "$scratch/t" -type f ! -path "$1" ! -path "$2" -exec md5sum {} + | sort
}

fresh() {
  rm -rf "$scratch/t"
  mkdir -m 777 "$scratch/t"
  cd "$scratch/t" || exit 1
}

# expect USER STATUS MESSAGE TARGET [OPTION...]: saves the page to TARGET as
# USER; checks the status, the one line on standard error (none when the
# message is empty) and that nothing but TARGET changed.
expect() {
  user=$1
  status=$2
  message=$3
  target=$4
  shift 4
  before=$(disk "$target")
  if [ -n "$message" ]; then wanted="rivurido-page: $message"; else wanted=""; fi
  check "as $user, $target: status $status and '$wanted'" \
    exits_with "$status" "$wanted" as "$user" "$program" --title T "$@" -o "$target"
  check "as $user, $target: nothing else on disk changed" [ "$(disk "$target")" = "$before" ]
}

# holds FILE BYTES OWNER MODE
holds() {
  cmp -s "$1" "$2" && [ "$(stat -c '%U:%G %a' "$1")" = "$3 $4" ]
}
# holds_through LINK FILE BYTES OWNER MODE: the file holds them and the link
# is still a link.
holds_through() {
  link=$1
  shift
  holds "$@" && [ -L "$link" ]
}
# What the shell wrote into out.html before the page, then the page.
after_earlier() { { echo earlier && cat "$scratch/page.expected"; } | cmp -s - out.html; }
# The page at the end of out.html, after what was appended to it.
after_appended() {
  tail -c "$(wc -c <"$scratch/page.expected")" out.html | cmp -s - "$scratch/page.expected" &&
    grep -q "^appended" out.html
}
both_links() { [ -L "$1" ] && [ -L "$2" ]; }

for user in $users; do
  if [ "$user" = root ]; then group=root; else group=nogroup; fi

  # A link planted in a shared sticky folder by someone else is not
  # followed; one of the folder's owner or of the user is.
  fresh
  mkdir -m 700 private
  cp "$scratch/old.page" private/secret
  chown -R "$user:$group" private
  mkdir -m 1777 shared
  ln -s "$scratch/t/private/secret" shared/planted.html
  if [ "$user" = root ]; then chown -h nobody shared/planted.html; else chown -h daemon shared/planted.html; fi
  expect "$user" 1 "Cannot create file \"$scratch/t/shared/planted.html\". Permission denied." \
    shared/planted.html
  check "as $user: the file a planted link points at is untouched" \
    holds_through shared/planted.html private/secret "$scratch/old.page" "$user:$group" 644
  cp "$scratch/old.page" mine.html
  chown "$user:$group" mine.html
  ln -s "$scratch/t/mine.html" shared/own.html
  chown -h "$user" shared/own.html
  expect "$user" 0 "" shared/own.html
  check "as $user: a link of the user's own in a shared folder is written through" \
    holds_through shared/own.html mine.html "$scratch/page.expected" "$user:$group" 644
  # The same holds for a link that stands for a folder along the path, and
  # for the batch's output folder, which the kernel's guard never covers.
  ln -s "$scratch/t/private" shared/planted
  if [ "$user" = root ]; then chown -h nobody shared/planted; else chown -h daemon shared/planted; fi
  expect "$user" 1 "Cannot create file \"$scratch/t/shared/planted/page.html\". Permission denied." \
    shared/planted/page.html
  printf 'name\npage\n' >list.csv
  batch_refused() {
    exits_with 1 "rivurido-page: cannot open the folder 'shared/planted': Permission denied." \
      as "$user" "$program" --batch list.csv --out-dir shared/planted && [ "$(ls private)" = secret ]
  }
  check "as $user: a planted link to a folder is not followed by -o or --out-dir" batch_refused

  # Standard output named as a file: written into, like -o -, also where the
  # shell that opened it is another user's (runuser, sudo -u) and the user
  # may not open the file itself.
  fresh
  touch out.html
  chmod 600 out.html
  for name in /dev/stdout /dev/fd/1 /proc/self/fd/1; do
    { echo earlier && as "$user" "$program" --title T -o "$name"; } >out.html
    check "as $user: -o $name keeps what the shell wrote before" after_earlier
    echo appended >>out.html
    as "$user" "$program" --title T -o "$name" >>out.html
    check "as $user: -o $name after >> keeps what was there" after_appended
  done

  # A replaced page keeps its ACL and its extended attributes: the web
  # server's user that the ACL lets read the page still may.
  fresh
  cp "$scratch/old.page" acl.html
  chown "$user:$group" acl.html
  if setfacl -m u:daemon:r acl.html 2>/dev/null && setfattr -n user.origin -v kept acl.html 2>/dev/null; then
    expect "$user" 0 "" acl.html
    attributes_kept() {
      holds acl.html "$scratch/page.expected" "$user:$group" 644 &&
        [ "$(getfacl -cp acl.html | grep daemon)" = "user:daemon:r--" ] &&
        [ "$(getfattr --only-values -n user.origin acl.html)" = kept ]
    }
    check "as $user: a replaced page keeps its ACL and extended attributes" attributes_kept
  else
    echo "skip: this file system keeps no ACL or extended attribute"
  fi

  # Read-only pages are refused to everyone, the superuser included.
  fresh
  for mode in 444 400; do
    cp "$scratch/old.page" ro.html
    chown "$user:$group" ro.html
    chmod "$mode" ro.html
    expect "$user" 1 "Cannot create file \"$scratch/t/ro.html\". Permission denied." ro.html
    check "as $user: a read-only page ($mode) keeps its bytes and mode" \
      holds ro.html "$scratch/old.page" "$user:$group" "$mode"
  done

  # A replaced page keeps its owner, group and mode.
  fresh
  cp "$scratch/old.page" kept.html
  chown nobody:nogroup kept.html
  chmod 664 kept.html
  expect "$user" 0 "" kept.html
  check "as $user: nobody's page replaced keeps owner nobody:nogroup and mode 664" \
    holds kept.html "$scratch/page.expected" nobody:nogroup 664

  # Names up to the folder's limit are replaced again and again.
  fresh
  longest=$(printf '%0255d' 0)
  expect "$user" 0 "" "$longest"
  expect "$user" 0 "" "$longest"
  check "as $user: a 255-byte name is replaced" cmp -s "$longest" "$scratch/page.expected"
  expect "$user" 1 "Cannot create file \"$scratch/t/${longest}0\". File name too long." \
    "${longest}0"

  # A loop of links.
  fresh
  ln -s b.html a.html
  ln -s a.html b.html
  expect "$user" 1 "Cannot create file \"$scratch/t/a.html\". Too many levels of symbolic links." \
    a.html
  check "as $user: the links of a loop stay links" both_links a.html b.html
done

# A save syncs its folder once the page has its name, new or replaced, so
# that a power cut after the save cannot bring back what was there: the
# last call of the save on disk is a sync after the link or rename.
fresh
synced_after_naming() {
  strace -f -qq -o trace.txt -e trace=linkat,renameat,renameat2,fsync "$program" --title T -o "$1"
  tail -n 1 trace.txt | grep -q 'fsync(' &&
    grep -v 'fsync(' trace.txt | tail -n 1 | grep -q "\"$1\""
}
check "a new page is synced into its folder after it is linked" synced_after_naming new.html
check "a replaced page is synced into its folder after the rename" synced_after_naming new.html

# Root replacing a page with set-id bits keeps them.
fresh
cp "$scratch/old.page" setid.html
chmod 6755 setid.html
expect root 0 "" setid.html
check "the set-id bits are kept for root" holds setid.html "$scratch/page.expected" root:root 6755

# A folder the user cannot write, with the user's own page in it: the page is
# written in place.
if [ "$users" != root ]; then
  fresh
  mkdir -m 755 locked
  cp "$scratch/old.page" locked/page.html
  chown nobody:nogroup locked/page.html
  expect nobody 0 "" locked/page.html
  check "as nobody: a page in a folder nobody cannot write is replaced in place" \
    holds locked/page.html "$scratch/page.expected" nobody:nogroup 644
  expect nobody 1 "Cannot create file \"$scratch/t/locked/new.html\". Permission denied." \
    locked/new.html

  # The copy of the old page cannot be removed once the page is written in
  # place, by a fault that no user gets past: the save is done, and a
  # warning names the copy, which holds the old page whole. From -o and
  # from a batch, which names the row.
  printf 'name,title\npage,T\n' >list.csv
  warns_of_copy() {
    prefix=$1
    shift
    cp "$scratch/old.page" locked/page.html
    strace -f -o /dev/null --inject=unlinkat:error=EIO:when=1 \
      setpriv --reuid=nobody --regid=nogroup --clear-groups "$program" "$@" >out.txt 2>warning.txt
    status=$?
    copy=$(sed -n "s|^$prefix: The page is saved, but the copy of the old page in \"\(/var/tmp/rivurido-......-page\.html\)\" could not be removed: Input/output error\.\$|\1|p" warning.txt)
    warned() { [ "$status" = 0 ] && [ -n "$copy" ] && [ "$(wc -l <warning.txt)" = 1 ] && [ ! -s out.txt ]; }
    check "as nobody, $*: a copy that cannot be removed is named in one line, status 0" warned
    check "as nobody, $*: the page is saved beside that warning" \
      holds locked/page.html "$scratch/page.expected" nobody:nogroup 644
    check "as nobody, $*: the copy named holds the old page" cmp -s "$copy" "$scratch/old.page"
    [ -n "$copy" ] && rm -f "$copy"
  }
  warns_of_copy rivurido-page --title T -o locked/page.html
  warns_of_copy list.csv:2 --batch list.csv --out-dir locked --quiet

  # A page of nobody's whose group nobody is not in, in a folder nobody may
  # write: replaced with nobody's own group where its group may do no more
  # than everyone may; written in place, keeping the group, where it may.
  fresh
  for mode in 644 664; do
    cp "$scratch/old.page" "group$mode.html"
    chown nobody:daemon "group$mode.html"
    chmod "$mode" "group$mode.html"
  done
  inode644=$(stat -c %i group644.html)
  inode664=$(stat -c %i group664.html)
  expect nobody 0 "" group644.html
  expect nobody 0 "" group664.html
  replaced_with_own_group() {
    holds group644.html "$scratch/page.expected" nobody:nogroup 644 &&
      [ "$(stat -c %i group644.html)" != "$inode644" ]
  }
  check "as nobody: a page whose group may do what all may takes nobody's group" \
    replaced_with_own_group
  kept_in_place() {
    holds group664.html "$scratch/page.expected" nobody:daemon 664 &&
      [ "$(stat -c %i group664.html)" = "$inode664" ]
  }
  check "as nobody: a page whose group may write is written in place and keeps it" kept_in_place
fi

finish
