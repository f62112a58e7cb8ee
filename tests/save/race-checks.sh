#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# Two saves of one page at the same moment, 100 rounds on each path through
# the writer: a new file, a file replaced, and a file written in place (as
# an unprivileged user, in a folder that user may not write). One save
# writes a page of about 200 KB, the other one of about 3 KB, through the
# window's writer (page_writer), rivurido-page -o and rivurido-page --batch
# in turn. After each round the page is whole: the page of a save that
# succeeded, or the old page when none did; a save that failed said why;
# nothing is left beside the page or in /var/tmp. Which save came first is
# up to the machine and is only counted.
# Usage: race-checks.sh PAGE_WRITER PROGRAM [ROUNDS]
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
writer=$(realpath "$1")
program=$(realpath "$2")
rounds=${3:-100}

scratch=$(mktemp -d)
tag="race-$$"
backups() { find /var/tmp -maxdepth 1 -name "rivurido-??????-$tag.html*" 2>/dev/null; }
trap 'rm -rf "$scratch"; backups | xargs -r rm -f' EXIT
chmod 755 "$scratch"
cd "$scratch" || exit 1

# The big page, the same from -o and from --batch; the window's big page;
# the small page. Each value is one unbroken word, so the list needs no
# quotes.
head -c 100000 /dev/zero | tr '\0' b >big.description
head -c 1000 /dev/zero | tr '\0' s >small.description
"$program" --title Big --description-file big.description >big.page
"$writer" --value-bytes 25000 --page n >window.page
"$program" --title Small --description-file small.description >small.page
printf 'name,title,description\n%s,Big,%s\n' "$tag" "$(cat big.description)" >list.csv
printf 'the old page\n' >old.page
chmod 644 ./*.page ./*.description list.csv

if [ "$(id -u)" = 0 ] && setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
  as_nobody="setpriv --reuid=nobody --regid=nogroup --clear-groups"
else
  as_nobody=""
  echo "skip: in place needs root to run the saves as nobody in a folder nobody may not write"
fi

# save KIND TARGET_FOLDER AS: starts one save in the background, leaving its
# process id in $pid and its expected page in $page.
save() {
  case "$1" in
    window)
      page=window.page
      set -- "$3" "$writer" --value-bytes 25000 "$2/$tag.html"
      ;;
    command)
      page=big.page
      set -- "$3" "$program" --title Big --description-file big.description -o "$2/$tag.html"
      ;;
    batch)
      page=big.page
      set -- "$3" "$program" --batch list.csv --out-dir "$2" --quiet
      ;;
    small)
      page=small.page
      set -- "$3" "$program" --title Small --description-file small.description -o "$2/$tag.html"
      ;;
  esac
  as=$1
  shift
  # shellcheck disable=SC2086 # the user switch is words, or nothing
  $as "$@" >/dev/null 2>"err.$page.$$" &
  pid=$!
}

# race PATH FOLDER AS ROUND: one round; prints a failure or nothing, and
# counts who won.
race() {
  path=$1 folder=$2 as=$3 round=$4
  target="$folder/$tag.html"
  case "$path" in
    new) rm -f "$target" ;;
    *)
      cat old.page >"$target"
      [ "$path" = "in-place" ] && chown nobody:nogroup "$target"
      ;;
  esac
  case $((round % 3)) in
    0) big="command" ;;
    1) big=window ;;
    2) big="batch" ;;
  esac
  rm -f err.*
  save "$big" "$folder" "$as"
  big_pid=$pid big_page=$page
  save small "$folder" "$as"
  small_pid=$pid
  wait "$big_pid"
  big_status=$?
  wait "$small_pid"
  small_status=$?
  # What the target may hold: a page of a save that succeeded, else what
  # was there before.
  allowed=""
  [ "$big_status" = 0 ] && allowed="$allowed $big_page"
  [ "$small_status" = 0 ] && allowed="$allowed small.page"
  if [ -z "$allowed" ] && [ "$path" != new ]; then allowed=old.page; fi
  whole=""
  for page in $allowed; do
    cmp -s "$page" "$target" && whole=$page
  done
  if [ -z "$allowed" ]; then
    [ -e "$target" ] || whole=absent
  fi
  if [ -z "$whole" ]; then
    echo "$path round $round ($big): statuses $big_status $small_status, the page is $(wc -c <"$target") bytes and none of:$allowed"
  fi
  for status_page in "$big_status:$big_page" "$small_status:small.page"; do
    status=${status_page%%:*}
    page=${status_page#*:}
    if [ "$status" = 0 ] && [ -s "err.$page.$$" ]; then
      echo "$path round $round: a save that succeeded said: $(cat "err.$page.$$")"
    elif [ "$status" != 0 ] && [ "$status" != 1 ]; then
      echo "$path round $round: a save ended with status $status"
    elif [ "$status" = 1 ] && [ ! -s "err.$page.$$" ]; then
      echo "$path round $round: a save failed without a word"
    fi
  done
  left=$(find "$folder" -mindepth 1 ! -name "$tag.html")
  [ -n "$left" ] && echo "$path round $round: left beside the page: $left"
  [ -n "$(backups)" ] && echo "$path round $round: copies left in /var/tmp: $(backups)"
  echo "$whole" >>"outcomes.$path"
  # What the saves that failed said, for the log.
  cat err.* >>"refused.$path"
}

run_path() {
  path=$1 folder=$2 as=$3
  : >"outcomes.$path"
  : >"faults.$path"
  : >"refused.$path"
  round=1
  while [ "$round" -le "$rounds" ]; do
    race "$path" "$folder" "$as" "$round" >>"faults.$path"
    round=$((round + 1))
  done
  echo "$path: the page left: $(sort "outcomes.$path" | uniq -c | tr -s ' \n' '  ')," \
    "saves that failed: $(wc -l <"refused.$path")"
  sort "refused.$path" | sed 's/"[^"]*"/"…"/' | uniq -c
  sed 's/^/  /' "faults.$path"
  check "$path: $rounds rounds of two saves at once, the page whole after each" [ ! -s "faults.$path" ]
}

mkdir -m 755 new replace
run_path new "$scratch/new" ""
run_path replace "$scratch/replace" ""
if [ -n "$as_nobody" ]; then
  # Root's folder, which nobody may only read; the page is nobody's.
  mkdir -m 755 in-place
  run_path in-place "$scratch/in-place" "$as_nobody"
fi
finish
