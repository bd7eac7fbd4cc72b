#!/bin/sh
# Records the program for a while in the default mode, stops it from outside
# as nothing in it sends quit, then replays the recording both ways. The run
# must outlast the recording stream's buffer (8 KB, about 20 s at 8 bytes per
# step) for any step to reach the file.
game="$1"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
expect_in() { grep -qF -- "$1" "$2" || fail "no \"$1\" in $2: $(cat "$2")"; }

rm -rf record && mkdir record
timeout -s TERM 25 "$game" > record.out
status=$?
[ "$status" = 124 ] || fail "record ended by itself with $status"
[ "$(head -n 1 record.out | cut -c1-21)" = 'recording to "record/' ] || fail "record began: $(cat record.out)"
[ "$(sed -n 2p record.out)" = 'anim fps: 50' ] || fail "record went on: $(cat record.out)"
file=$(ls record | head -n 1)
[ -n "$file" ] || fail "no recording made"
size=$(wc -c < "record/$file")
[ "$size" -ge 8192 ] || fail "recording of $size bytes"

for mode in replay replayeveryframe; do
    "$game" --playbackmode=$mode "--playbackfile=record/$file" > $mode.out
    status=$?
    [ "$status" = 0 ] || fail "$mode ended with $status"
    expect_in 'anim fps: 50' $mode.out
    expect_in 'draw_thread quit: replay data ends' $mode.out
    grep -q 'recording to' $mode.out && fail "$mode recorded"
done

"$game" --playbackmode=replay --playbackfile=record/none > missing.out
status=$?
[ "$status" = 255 ] || fail "missing replay file gave $status"
[ "$(cat missing.out)" = "no such file record/none" ] || fail "missing file said: $(cat missing.out)"

# Three bytes cannot hold the game record.
printf '\000\000\062' > short
"$game" --playbackmode=replayeveryframe --playbackfile=short > short.out
status=$?
[ "$status" = 255 ] || fail "a replay file too short gave $status"
grep -q "draw_thread" short.out && fail "a replay file too short was played"

# A recording whose directory does not exist is refused before anything runs.
"$game" --playbackfile=no-such-dir/run > nodir.out
status=$?
[ "$status" = 255 ] || fail "recording into a missing directory gave $status"
[ "$(cat nodir.out)" = "no such file no-such-dir/run" ] || fail "missing directory said: $(cat nodir.out)"

"$game" --nosuchoption > bad.out 2> bad.err
status=$?
[ "$status" = 2 ] || fail "bad option gave $status"
expect_in 'no such option' bad.err

exit $failed
