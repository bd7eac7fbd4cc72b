#!/bin/sh
# However a recording run is stopped, it ends and keeps every complete step:
# a quit that comes before the pad listens, closed standard streams, a second
# signal right after the first, SIGKILL. A run that hangs is killed after a
# while and fails.
game="$1"
. "$(dirname "$0")/game_runs.sh"

rm -rf record && mkdir record

# The quit comes before the pad subscribes: its device is a pipe that nobody
# writes to yet, so the program's open of it waits while the simulation
# thread delivers the quit in its first step. Only once the quit line is out
# does the test open the pipe (for reading and writing, which never waits),
# and the pad is built. The program must still end, with status 0.
# early_quit NAME SIGNAL OPTIONS...; SIGNAL - sends none.
early_quit() {
    name=$1 signal=$2
    shift 2
    rm -f $name-pad && mkfifo $name-pad
    export GAME_PAD_DEVICE=$name-pad
    start $name.out --joystick "$@"
    unset GAME_PAD_DEVICE
    if [ $signal != - ]; then
        wait_for 'anim fps'
        kill -s $signal $pid
    fi
    wait_for 'draw_thread quit:'
    grep -q 'draw_thread quit:' $name.out || fail "$name: no quit before the pad opened: $(cat $name.out)"
    exec 4<> $name-pad
    ended
    exec 4>&-
    [ "$status" = 0 ] || fail "$name: a quit before the pad subscribed ended with $status: $(cat $name.out)"
}
early_quit early-record TERM --playbackfile=record/early-record
[ "$(tail -n 1 early-record.out)" = "draw_thread quit: SIGTERM" ] || fail "early-record ends: $(cat early-record.out)"
expect_empty_steps record/early-record
replays record/early-record replay
# The game record alone: the first step ends the replay.
printf '\000\000\062\000\000\000' > game-record-only
early_quit early-replay - --playbackmode=replay --playbackfile=game-record-only
expect_in 'draw_thread quit: replay data ends' early-replay.out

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
# 8 KB buffer could fill (about 20 s of "record"); two signals held back
# while the process is stopped then reach it together: the first asks for
# the quit, the second ends the process at once.
# at_once MODE HOW; HOW is KILL or twice.
at_once() {
    mode=$1 how=$2
    file=record/$how-$mode
    start $how-$mode.out --playbackmode=$mode --playbackfile=$file
    wait_for 'anim fps'
    wait_for_size $file 32 10
    grown=$(size_of $file)
    [ "$grown" -ge 32 ] || fail "$mode: after 10 s only $grown bytes had reached the file"
    if [ $how = KILL ]; then
        stop KILL
        expected=137
    else
        stop_twice
        expected=143
    fi
    [ "$status" = $expected ] || fail "$how in $mode ended with $status"
    [ "$(size_of $file)" -ge "$grown" ] || fail "$file shrank"
    expect_empty_steps $file
    replays $file replayeveryframe
}
at_once record KILL
at_once single_thread KILL
# Not per frame, where the quit is delivered at the next frame and the
# orderly end could then beat the second signal.
at_once record twice

exit $failed
