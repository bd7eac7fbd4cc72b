#!/bin/sh
# Records the program in both recording modes, stops each run with SIGINT or
# SIGTERM (nothing else ends such a run), checks that the file holds every
# step it made, and replays it; then the runs that must fail.
game="$1"
. "$(dirname "$0")/game_runs.sh"

rm -rf record && mkdir record

# The default mode and file name, stopped with Ctrl-C's signal.
start record.out
wait_for 'anim fps'
sleep 1.5
stop INT
expect_quit INT
[ "$(head -n 1 record.out | cut -c1-21)" = 'recording to "record/' ] || fail "record began: $(cat record.out)"
[ "$(sed -n 2p record.out)" = 'anim fps: 50' ] || fail "record went on: $(cat record.out)"
file=record/$(ls record | head -n 1)
expect_empty_steps "$file"
replays "$file" replay replayeveryframe

start term.out --playbackfile=record/term
wait_for 'anim fps'
sleep 1.5
stop TERM
expect_quit TERM
expect_empty_steps record/term
replays record/term replay replayeveryframe
# The options' values may follow them as words of their own.
"$game" --playbackmode replayeveryframe --playbackfile record/term > spaced.out
status=$?
[ "$status" = 0 ] || fail "a replay with the values apart ended with $status: $(cat spaced.out)"
expect_in 'draw_thread quit: replay data ends' spaced.out

# One step per frame, as fast as the machine goes: too many steps to replay
# at the real rate.
for signal in INT TERM; do
    start single-$signal.out --playbackmode=single_thread --playbackfile=record/single-$signal
    wait_for 'anim fps'
    sleep 0.5
    stop $signal
    expect_quit $signal
    expect_empty_steps record/single-$signal
    replays record/single-$signal replayeveryframe
done

# A signal during start-up waits for the first delivery: one step is made.
# Sent once the thread that takes the stop signals waits for them, which
# main starts after it has blocked them (under an emulator the mask of the
# process tells nothing: the emulator blocks every signal now and then).
start early.out --playbackfile=record/early
until waits_in do_sigtimedwait $pid || [ -s early.out ]; do
    alive || break
    sleep 0.01
done
[ -s early.out ] && fail "start-up was over before the signal: $(cat early.out)"
stop INT
expect_quit INT
[ "$(wc -c < record/early)" = 16 ] || fail "a signal during start-up left $(wc -c < record/early) bytes"
expect_empty_steps record/early
replays record/early replay replayeveryframe

# Paused from the start, nothing else ends the pause: the main thread's pause
# wait delivers the quit, and each mode makes its one step.
for mode in record single_thread; do
    start paused-$mode.out --playbackmode=$mode --startpaused --playbackfile=record/paused-$mode
    wait_for 'anim fps'
    sleep 0.2
    stop TERM
    expect_quit TERM
    [ "$(wc -c < record/paused-$mode)" = 16 ] || fail "paused $mode left $(wc -c < record/paused-$mode) bytes"
    replays record/paused-$mode replay
done

# Two signals that arrive together are one request: one quit, the first's.
start twice.out --playbackfile=record/twice
wait_for 'anim fps'
stop_twice
expect_quit INT
expect_empty_steps record/twice

# A pad whose device ends (a short file; a pipe whose writer closes): the
# end is reported once and the run goes on with the pad at rest.
printf '\000\000\000\000\377\177\002\000\000\000\000\000\001\000\001\000' > pad-file
mkfifo pad-pipe
printf '\000\000\000\000\377\177\002\000' > pad-pipe &
writer=$!
for mode in record single_thread; do
    export GAME_PAD_DEVICE=pad-file
    [ $mode = single_thread ] && GAME_PAD_DEVICE=pad-pipe
    start pad-$mode.out --joystick --playbackmode=$mode --playbackfile=record/pad-$mode
    wait_for 'anim fps'
    sleep 0.5
    stop INT
    expect_quit INT
    [ "$(grep -c paj0 pad-$mode.out)" = 1 ] ||
        fail "$GAME_PAD_DEVICE's end reported $(grep -c paj0 pad-$mode.out) times"
    expect_pad_steps record/pad-$mode
    replays record/pad-$mode replayeveryframe
done
unset GAME_PAD_DEVICE
kill $writer 2> /dev/null
rm -f pad-pipe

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

# A directory opens as a file, but its first read fails.
"$game" --playbackmode=replay --playbackfile=record > directory.out
status=$?
[ "$status" = 255 ] || fail "a directory to replay gave $status"
[ "$(tail -n 1 directory.out)" = "cannot read the game record from record" ] ||
    fail "a directory to replay said: $(cat directory.out)"

# A recording whose directory does not exist is refused before anything runs.
"$game" --playbackfile=no-such-dir/run > nodir.out
status=$?
[ "$status" = 255 ] || fail "recording into a missing directory gave $status"
[ "$(cat nodir.out)" = "no such file no-such-dir/run" ] || fail "missing directory said: $(cat nodir.out)"

# A file that refuses the recording (a full disk) is reported at once: the
# game record reaches the kernel as soon as it is written.
start full.out --playbackfile=/dev/full
ended
[ "$status" = 255 ] || fail "recording to a full disk gave $status"
[ "$(cat full.out)" = "$(printf 'recording to "/dev/full"\nrecording write failed')" ] ||
    fail "a full disk said: $(cat full.out)"

"$game" --nosuchoption > bad.out 2> bad.err
status=$?
[ "$status" = 2 ] || fail "bad option gave $status"
expect_in 'no such option' bad.err

exit $failed
