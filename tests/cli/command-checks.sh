#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# What rivurido-page says and does when it cannot do what it is asked, and
# where it writes the page: exit status 2 and one line ending in a pointer to
# --help for a command line it cannot use, 1 and the windows' own message
# when the page cannot be written, and never a lost or half-replaced file.
# Usage: command-checks.sh PROGRAM VERSION
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$(realpath "$1")
version=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
out="$scratch/.stdout"
err="$scratch/.stderr"
stdin=/dev/null

# Runs the program with the arguments and checks its exit status and the one
# line it writes to standard error, and that it wrote nothing else: no page
# on standard output and no never.html.
expect() {
  status=$1
  line=$2
  shift 2
  [ "$status" = 2 ] && line="$line (try 'rivurido-page --help')"
  check "status $status and: $line" writes_nothing "$status" "rivurido-page: $line" "$@" <"$stdin"
  rm -f never.html
}
writes_nothing() {
  wanted_status=$1
  wanted_line=$2
  shift 2
  exits_with "$wanted_status" "$wanted_line" "$program" "$@" && [ ! -e never.html ]
}

cr=$(printf '\r')
lf='
'
printf 'caf\351' >latin1.txt
printf 'caf\303' >cut-short.txt
printf 'valid' >valid.txt
mkdir folder

# A command line that cannot be used: status 2, nothing written.
expect 2 "unrecognised option '--colour'" --colour
expect 2 "unrecognised option '-x'" -x
expect 2 "unrecognised option '-x'" -xh
expect 2 "option '--desc' is ambiguous: it could be --description, --description-file" \
  --desc=text -o never.html
expect 2 "option '--help' takes no value" --help=yes
expect 2 "option '--vers' takes no value" --vers=1
expect 2 "option '--title' needs a value" --title
expect 2 "option '-o' needs a value" -o
expect 2 "option '--tit' needs a value" --url U --tit
expect 2 "option -o needs a file name" -o ''
expect 2 "option --title is given twice" --title a --title b -o never.html
expect 2 "unexpected argument 'page.html'" page.html
expect 2 "options --description and --description-file cannot be used together" \
  --description a --description-file valid.txt -o never.html
expect 2 "the value of --title holds a line break; only the description can" \
  --title "title$cr" -o never.html
expect 2 "the value of --url holds a line break; only the description can" --url "a${lf}b"
expect 2 "the value of --keywords is not valid UTF-8" --keywords "$(printf '\377')" -o never.html
expect 2 "the value of --title is not valid UTF-8" --title "$(printf '\355\240\200')"
expect 2 "the value of --description is not valid UTF-8" --description "$(printf '\300\200')"
expect 2 "the description from 'latin1.txt' is not valid UTF-8" --description-file latin1.txt \
  -o never.html
stdin=cut-short.txt
expect 2 "the description from standard input is not valid UTF-8" --description-file -
stdin=/dev/null
long=$(printf '%0200d' 0)
expect 2 "unrecognised option '--$(printf '%058d' 0)...'" "--$long"
expect 2 "unexpected argument '$(printf '%060d' 0)...'" "$long"
expect 2 "the file name given to -o is not valid UTF-8" -o "$(printf 'page\377.html')"

# The description file cannot be read: status 1, since the command line was
# fine; a device that never ends is refused before it is read.
expect 1 "cannot read the description from 'missing.txt': No such file or directory" \
  --description-file missing.txt -o never.html
expect 1 "cannot read the description from 'folder': Is a directory" --description-file folder
expect 1 "cannot read the description from '/dev/zero': it is a device, not a file" \
  --description-file /dev/zero -o never.html

# The page cannot be written: status 1 and the message the error box shows.
expect 1 "Cannot create file \"$scratch/missing/page.html\". No such file or directory." \
  -o missing/page.html
expect 1 "Cannot create file \"$scratch/folder\". Is a directory." -o folder
full_output_fails() {
  "$program" "$@" >/dev/full 2>"$err"
  [ $? = 1 ] && [ "$(cat "$err")" = \
    "rivurido-page: Cannot write to standard output: No space left on device." ]
}
# Closed, standard output holds /dev/null from the start, so that nothing
# else takes its number; what would go there is lost, which is a failure.
closed_output_fails() {
  "$program" "$@" >&- 2>"$err"
  [ $? = 1 ] && [ "$(cat "$err")" = \
    "rivurido-page: Cannot write to standard output: it is closed." ]
}
for request in "--title T" "--title T -o -" --help --version; do
  # shellcheck disable=SC2086 # the request is one to four arguments
  check "$request into a full standard output says where and why, with status 1" \
    full_output_fails $request
done
for request in "--title T" "--title T -o -" "--title T -o /dev/stdout" "--title T -o /dev/fd/1" \
  --help --version; do
  # shellcheck disable=SC2086 # the request is one to four arguments
  check "$request into a closed standard output says so, with status 1" \
    closed_output_fails $request
done

# Where the page goes: standard output, or a file replaced whole.
"$program" --title T >page.expected
check "the page goes to standard output" [ "$(wc -c <page.expected)" = 727 ]
head -c 100000 /dev/zero >page.html
"$program" --title T -o page.html
check "-o replaces a longer file with exactly the page" cmp -s page.html page.expected
check "and leaves no other file beside it" [ "$(find . -maxdepth 1 -name '*page*' | wc -l)" = 2 ]
"$program" --title T --description-file /dev/null >null.html
check "the null device is an empty description" cmp -s null.html page.expected
"$program" --title T -o - >dash.html
check "-o - writes to standard output" cmp -s dash.html page.expected
mkfifo pipe
cat pipe >piped.html &
reader=$!
# The reader ends when the page has gone through the pipe; if the page went
# anywhere else it would wait for ever.
if "$program" --title T -o pipe && [ -p pipe ]; then wait "$reader"; else kill "$reader"; fi
through_pipe() { cmp -s piped.html page.expected && [ -p pipe ]; }
check "-o into a named pipe writes through it and leaves the pipe in place" through_pipe
if mknod full c 1 7 2>/dev/null; then
  expect 1 "Stream write error." -o full
  check "a full device stays a device" [ -c full ]
else
  echo "skip: creating a device node is not permitted here"
fi

# Started with standard input, output and error closed, the program opens
# them on /dev/null before anything else, so that no file it opens takes
# their numbers: while it waits for its description, they are /dev/null,
# and the page it then writes holds just the page.
mkfifo description
"$program" --title T --description-file description -o closed.html <&- >&- 2>&- &
waiting=$!
on_null() {
  for fd in 0 1 2; do [ "$(readlink "/proc/$waiting/fd/$fd")" = /dev/null ] || return 1; done
}
check "started with 0, 1 and 2 closed, the program has them on /dev/null" eventually on_null
: >description
wait "$waiting"
check "and writes the page whole" cmp -s closed.html page.expected

help_succeeds() { "$program" --help >"$out"; }
check "--help succeeds" help_succeeds
short_is_help() { "$program" -h | cmp -s - "$out"; }
check "-h is --help" short_is_help
for option in --title --url --keywords --description --description-file -o --output --help \
  --version; do
  check "--help explains $option" grep -q -- "${option}[ ,]" "$out"
done
check "--version names $version" [ "$("$program" --version)" = "rivurido-page $version" ]

finish
