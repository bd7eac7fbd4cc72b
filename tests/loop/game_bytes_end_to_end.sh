#!/bin/sh
# File names on the command line that are not UTF-8 reach the file system as
# the same bytes. Runs in a directory of its own beside the other runs.
game="$1"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

rm -rf bytes && mkdir bytes

missing=$(printf 'bytes/no\377such')
"$game" --playbackmode=replay "--playbackfile=$missing" > bytes/missing.out
status=$?
[ "$status" = 255 ] || fail "missing replay file gave $status"
printf 'no such file %s' "$missing" | cmp -s - bytes/missing.out ||
    fail "missing file said: $(cat bytes/missing.out)"

# Nothing in a recording run sends quit: it is stopped from outside once it
# has started. The file is made when the recording opens.
named=$(printf 'bytes/rec\377\351')
"$game" "--playbackfile=$named" > bytes/record.out &
pid=$!
tries=0
until grep -q 'anim fps' bytes/record.out || [ $tries = 300 ]; do
    kill -0 $pid 2> /dev/null || break
    sleep 0.1
    tries=$((tries + 1))
done
kill -0 $pid 2> /dev/null || fail "record ended by itself"
kill -TERM $pid
wait $pid 2> /dev/null
[ "$(head -n 1 bytes/record.out)" = "$(printf 'recording to "%s"' "$named")" ] ||
    fail "record began: $(cat bytes/record.out)"
[ -f "$named" ] || fail "no recording of the named bytes: $(ls bytes)"
[ "$(ls bytes | wc -l)" = 3 ] || fail "other files made: $(ls bytes)"

exit $failed
