#!/bin/sh
# However a recording run is stopped, it ends and keeps every complete step:
# a quit while the pad's open waits, closed standard streams, SIGKILL, a
# signal delivered twice, a second signal to an end that hangs. A run that
# hangs is killed after a while and fails.
game="$1"
. "$(dirname "$0")/game_runs.sh"

rm -rf record && mkdir record

# The pad is opened before the run begins: while its device (a pipe that
# nobody writes to yet) keeps the open waiting, a stop signal's quit waits
# too. Once the test opens the pipe (for reading and writing, which never
# waits) the run begins, and its first step delivers the quit: status 0, and
# every step holds the pad's moves. A replay whose pad waits runs to its end.
# pad_waits NAME SIGNAL OPTIONS...; SIGNAL - sends none.
pad_waits() {
    name=$1 signal=$2
    shift 2
    rm -f $name-pad && mkfifo $name-pad
    export GAME_PAD_DEVICE=$name-pad
    start $name.out --joystick "$@"
    unset GAME_PAD_DEVICE
    wait_for 'anim fps'
    [ $signal = - ] || kill -s $signal $pid
    sleep 1
    grep -q 'draw_thread quit:' $name.out && fail "$name: a quit while the pad's open waited: $(cat $name.out)"
    exec 4<> $name-pad
    ended
    exec 4>&-
    [ "$status" = 0 ] || fail "$name: the pad opened 1 s late, the run ended with $status: $(cat $name.out)"
}
pad_waits pad-record TERM --playbackfile=record/pad-record
[ "$(tail -n 1 pad-record.out)" = "draw_thread quit: SIGTERM" ] || fail "pad-record ends: $(cat pad-record.out)"
expect_pad_steps record/pad-record
replays record/pad-record replay
# The game record alone: the first step ends the replay.
game_record > game-record-only
pad_waits pad-replay - --playbackmode=replay --playbackfile=game-record-only
expect_in 'draw_thread quit: replay data ends' pad-replay.out

# A standard stream closed at the start (as a service manager may start it)
# is taken by no file the program opens: no message lands in the recording.
# Waits for the file to grow, since a closed output shows nothing.
for fd in 0 1 2; do
    file=record/closed-$fd
    out=closed-$fd.out
    : > $out
    case $fd in
    0) "$game" "--playbackfile=$file" > $out 2> $out.err 0<&- & ;;
    1) "$game" "--playbackfile=$file" 2> $out.err >&- & ;;
    2) "$game" "--playbackfile=$file" > $out 2>&- & ;;
    esac
    pid=$!
    wait_for_size $file 16
    stop TERM
    [ "$status" = 0 ] || fail "with $fd closed the run ended with $status"
    [ $fd = 1 ] || expect_quit TERM
    expect_empty_steps $file
    replays $file replayeveryframe
done

# Stopped at once, a run keeps every step that reached the kernel: in "record"
# every step does, and one step per frame ("single_thread") at least every
# 20 ms. The file must have grown by three steps well before the stream's
# 8 KB buffer could fill (about 20 s of "record").
# at_once MODE
at_once() {
    mode=$1
    file=record/KILL-$mode
    start KILL-$mode.out --playbackmode=$mode --playbackfile=$file
    wait_for 'anim fps'
    wait_for_size $file 32 10
    grown=$(size_of $file)
    [ "$grown" -ge 32 ] || fail "$mode: after 10 s only $grown bytes had reached the file"
    stop KILL
    [ "$status" = 137 ] || fail "KILL in $mode ended with $status"
    [ "$(size_of $file)" -ge "$grown" ] || fail "$file shrank"
    expect_empty_steps $file
    replays $file replayeveryframe
}
at_once record
at_once single_thread

# A run whose orderly end is held up: its standard output is a FIFO that the
# test holds open at both ends and fills once the run is under way, so the
# quit line waits. The quit is asked for with SIGINT; then SIGNAL comes,
# either at once (a process signalled and then its group) or when the quit's
# request is long over. Not per frame, where the quit is delivered at the
# next frame and nothing would hold up its line.
# held_up NAME SIGNAL at-once|later
held_up() {
    name=$1 signal=$2 when=$3
    out=$name.out
    rm -f $out
    held_output $name
    "$game" --playbackfile=record/$name > $name-pipe 2> $out.err &
    pid=$!
    wait_for_size record/$name 32 60
    fill $name-pipe
    kill -s INT $pid
    within 10 taken INT
    [ $when = later ] && sleep 1.5
    kill -s $signal $pid
    within 10 taken $signal
}

for signal in INT TERM; do
    held_up held-$signal $signal at-once
    sleep 0.3
    alive || fail "held-$signal: SIG$signal right after SIGINT ended the run"
    drain $name-pipe
    ended
    drain $name-pipe
    exec 3>&-
    expect_quit INT
    expect_empty_steps record/held-$signal
    replays record/held-$signal replayeveryframe
done

# The way out of an end that hangs.
held_up forced TERM later
ended
exec 3>&-
[ "$status" = 143 ] || fail "SIGTERM 1.5 s after SIGINT ended a held-up run with $status"
expect_empty_steps record/forced
replays record/forced replayeveryframe

exit $failed
