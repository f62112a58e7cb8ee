#!/bin/sh

# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# rivurido-page --batch: every row of a CSV list becomes the page that the
# single-page command writes for the same values, byte for byte; a bad list
# writes nothing and names its row; no name and no link gets a page outside
# the output folder; progress shows only on a terminal.
# Usage: batch-checks.sh PROGRAM
set -u
# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
program=$(realpath "$1")

scratch=$(mktemp -d)
trap 'chattr -i "$scratch/out/locked.html" 2>/dev/null; rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
err="$scratch/.stderr"

# A fresh, empty output folder.
fresh() {
  rm -rf out
  mkdir out
}

# Runs a batch of the list held in list.csv into out/; its status is left in $status.
batch() {
  "$program" --batch list.csv --out-dir out 2>"$err"
  status=$?
}

# Whether a batch of the list held in list.csv into out/ ends with status 1
# and just the line on standard error.
refused_with() { exits_with 1 "$1" "$program" --batch list.csv --out-dir out; }

# Checks that out/NAME.html holds exactly the page that the single-page
# command writes for the options that follow NAME.
same_page() {
  name=$1
  shift
  "$program" "$@" >expected.html
  check "row $name is the page of: $*" cmp -s "out/$name.html" expected.html
}

cr=$(printf '\r')
lf='
'

# Spreadsheet CSV: quotes, doubled quotes, commas and line breaks inside
# quoted fields, a byte-order mark, CR LF row ends, columns in any order.
fresh
{
  printf '\357\273\277description,name,url,title,keywords\r\n'
  printf '"two\r\nlines",crlf,http://a.example/,"Title, with ""quotes""",k\r\n'
  printf '"lf\nand lone\rcr",breaks,,  spaced  ,\r\n'
  printf '<b>&amp;</b>,caf\303\251,"=1,2",\342\202\254 price,"a,b"\r\n'
  printf ',empty,,,\r\n'
  printf '"last row, no line break",last,u,t,k'
} >list.csv
batch
written_silently() { [ "$status" = 0 ] && [ ! -s "$err" ]; }
check "a spreadsheet's list is written, silently off a terminal" written_silently
same_page crlf --title 'Title, with "quotes"' --url http://a.example/ --keywords k \
  --description "two${cr}${lf}lines"
same_page breaks --title '  spaced  ' --description "lf${lf}and lone${cr}cr"
same_page café --title '€ price' --url '=1,2' --keywords 'a,b' --description '<b>&amp;</b>'
same_page empty
same_page last --title t --url u --keywords k --description 'last row, no line break'
check "one file for each row and nothing else" [ "$(find out -mindepth 1 | wc -l)" = 5 ]

# A missing column is an empty box; LF row ends; the list on standard input.
fresh
printf 'title,name\nOnly a title,only\n' | "$program" --batch - --out-dir out
same_page only --title 'Only a title'

# A byte-order mark that a pipe delivers in two pieces is still skipped.
fresh
{
  printf '\357'
  # The pause lets the reader take the first byte alone. Nothing tells when
  # it has; a run where both pieces arrive together still passes.
  sleep 0.2
  printf '\273\277name,title\nonly,Only a title\n'
} | "$program" --batch - --out-dir out
same_page only --title 'Only a title'

# Existing pages are replaced whole: no tail of a longer file.
head -c 100000 /dev/zero >out/only.html
printf 'name,title\nonly,Only a title\n' >list.csv
batch
same_page only --title 'Only a title'

# A bad list: status 1, one line naming the row, and not a single page
# written, even when the fault is in the last row.
expect_refused() {
  fresh
  check "status 1, nothing written and: list.csv:$1" refused_whole "list.csv:$1"
}
refused_whole() { refused_with "$1" && [ -z "$(ls -A out)" ]; }
good_rows() {
  printf 'name,title,description\n'
  seq 1 200 | sed 's/.*/page&,Title &,"Line one\nline two"/'
}

{ good_rows && printf 'bad,"two\nlines",d\n'; } >list.csv
expect_refused "202: the title holds a line break; only the description can"
{ good_rows && printf 'bad,t,"caf\351"\n'; } >list.csv
expect_refused "202: the description is not valid UTF-8"
{ good_rows && printf 'page7,again,d\n'; } >list.csv
expect_refused "202: the name 'page7' is also on row 8"
{ good_rows && printf 'bad,t\n'; } >list.csv
expect_refused "202: the row has 2 fields where the header has 3"
{ good_rows && printf 'bad,t"q,d\n'; } >list.csv
expect_refused "202: malformed CSV: a quote that does not open or close a quoted field, or a quoted field that never ends"
{ good_rows && printf 'bad,"never closed,d\n'; } >list.csv
expect_refused "202: malformed CSV: a quote that does not open or close a quoted field, or a quoted field that never ends"
printf 'name,colour\n' >list.csv
expect_refused "1: unknown column 'colour'; the columns are name, title, url, keywords, description"
# A spreadsheet's "Unicode text" is UTF-16, with a byte-order mark or without.
printf '\377\376n\000a\000m\000e\000\n\000' >list.csv
expect_refused "1: the file is UTF-16; save it as CSV UTF-8"
printf '\000n\000a\000m\000e\000\n' >list.csv
expect_refused "1: the file is UTF-16; save it as CSV UTF-8"
printf 'name,caf\351\n' >list.csv
expect_refused "1: the header is not valid UTF-8"
# A column name is echoed in the message, so it may hold no line break or
# terminal control.
printf 'name,"tit\nle"\n' >list.csv
expect_refused "1: a column name holds a control character; the columns are name, title, url, keywords, description"
printf 'name,title,title\n' >list.csv
expect_refused "1: column 'title' is twice"
printf 'title,url\nt,u\n' >list.csv
expect_refused "1: there is no name column; the columns are name, title, url, keywords, description"
: >list.csv
expect_refused "1: the list is empty; it needs a header row"

# Names that would land outside the folder, or nowhere sensible in it.
while IFS='|' read -r name reason; do
  printf 'name\nfine\n"%b"\n' "$name" >list.csv
  expect_refused "3: $reason"
done <<'EOF'
|the name is empty
../escape|the name holds '/'
/etc/passwd|the name holds '/'
sub/page|the name holds '/'
..|the name is '..'
.|the name is '.'
.hidden|the name starts with '.'
a\0b|the name holds a NUL byte
tab\tname|the name holds a control character
next\0302\0205line|the name holds a control character
csi\0302\0233[2J|the name holds a control character
two\nlines|the name holds a line break; only the description can
caf\351|the name is not valid UTF-8
EOF
long=$(printf '%0251d' 0)
printf 'name\n%s\n' "$long" >list.csv
expect_refused "2: the name is longer than 250 bytes"

# Links and other things in the folder under a page's name are refused
# before anything is written, and whatever they point to is untouched.
echo secret >outside.txt
printf 'name\nfine\nlink\n' >list.csv
fresh
ln -s ../outside.txt out/link.html
check "a link by a page's name is refused" \
  refused_with "list.csv:3: link.html is a symbolic link, which a page never replaces"
link_untouched() { [ "$(cat outside.txt)" = secret ] && [ -L out/link.html ] && [ ! -e out/fine.html ]; }
check "and neither its target nor any page is written" link_untouched
fresh
mkdir outside
ln -s ../outside out/link.html
batch
nothing_outside() { [ "$status" = 1 ] && [ -z "$(ls -A outside)" ]; }
check "a link to a folder outside is refused too" nothing_outside
fresh
mkdir out/link.html
check "a folder by a page's name is refused" \
  refused_with "list.csv:3: link.html is there and is not a plain file"

# The first page that cannot be written stops the batch and is named; the
# pages before it stay written (pages after it may have been in flight).
# An immutable file cannot be replaced even by root.
printf 'name\nfirst\nlocked\nafter\n' >list.csv
fresh
: >out/locked.html
if chattr +i out/locked.html 2>/dev/null; then
  check "a page that cannot be written stops the batch and names its row" \
    refused_with "list.csv:3: Cannot create file \"$scratch/out/locked.html\". Operation not permitted."
  check "the pages before it stay written" [ -s out/first.html ]
  chattr -i out/locked.html
else
  echo "skip: immutable files are not permitted here"
fi

# A disk that fills up stops the batch promptly: of the pages after the row
# it names, no more than the 15 others in flight are written, however slow
# the page that failed.
if mkdir full && mount -t tmpfs -o size=256k tmpfs full 2>/dev/null; then
  {
    echo name,title
    seq 1 400 | sed 's/.*/page&,Page &/'
  } >list.csv
  "$program" --batch list.csv --out-dir full 2>"$err"
  status=$?
  row=$(sed -n 's/^list\.csv:\([0-9]*\): .*/\1/p' "$err")
  after=0
  if [ -n "$row" ]; then
    for page in $(seq "$row" 400); do [ -e "full/page$page.html" ] && after=$((after + 1)); done
  fi
  stopped_promptly() { [ "$status" = 1 ] && [ -n "$row" ] && [ "$after" -le 15 ]; }
  check "a full disk stops the batch with $after pages written after the row it names ($(cat "$err"))" \
    stopped_promptly
  umount full
else
  echo "skip: mounting a small file system is not permitted here"
fi

# Where the batch cannot start at all: nothing is made, not even the folder.
printf 'name\na\n' >list.csv
check "an output folder whose parent is missing" \
  exits_with 1 "rivurido-page: cannot open the folder 'missing/out': No such file or directory." \
  "$program" --batch list.csv --out-dir missing/out
check "a missing list" \
  exits_with 1 "rivurido-page: cannot read the list from 'missing.csv': No such file or directory." \
  "$program" --batch missing.csv --out-dir new
printf 'name\r\n\377' >list.csv
check "a bad list" \
  exits_with 1 "list.csv:2: the name is not valid UTF-8" "$program" --batch list.csv --out-dir new
nothing_made() { [ ! -e new ] && [ ! -e missing ]; }
check "and none of them makes a folder" nothing_made

# An output folder that is missing but whose parent is there is made, with
# the usual mode, as mkdir would make it.
printf 'name\na\n' >list.csv
mkdir probe
"$program" --batch list.csv --out-dir made/
made_like_mkdir() { [ -s made/a.html ] && [ "$(stat -c %a made)" = "$(stat -c %a probe)" ]; }
check "a missing output folder is made as mkdir makes it, and filled" made_like_mkdir
while IFS='|' read -r arguments message; do
  # shellcheck disable=SC2086 # the arguments are words
  check "$message" \
    exits_with 2 "rivurido-page: $message (try 'rivurido-page --help')" "$program" $arguments
done <<'EOF'
--batch list.csv|option --batch needs --out-dir
--out-dir out|option --out-dir is only for --batch
--quiet --title t|option --quiet is only for --batch
--batch list.csv --out-dir out --title t|option --title cannot be used with --batch
--batch list.csv --out-dir out -o page.html|option -o cannot be used with --batch
EOF

"$program" --help >help.txt
for option in --batch --out-dir --quiet; do
  check "--help explains $option" grep -q -- "^  $option " help.txt
done

# On a terminal, a progress line that is erased at the end; --quiet none.
fresh
if script -qec "true" /dev/null >/dev/null 2>&1; then
  script -qec "'$program' --batch list.csv --out-dir out" /dev/null >terminal.txt
  progress_shown() { grep -q "of 1 pages" terminal.txt && [ -s out/a.html ]; }
  check "progress shows on a terminal" progress_shown
  script -qec "'$program' --batch list.csv --out-dir out --quiet" /dev/null >terminal.txt
  check "--quiet silences it" [ ! -s terminal.txt ]
else
  echo "skip: no pseudo-terminal for script(1)"
fi

finish
