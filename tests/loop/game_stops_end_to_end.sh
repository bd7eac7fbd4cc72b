#!/bin/sh
# However a recording run is stopped, it ends and keeps every complete step.
# A run that hangs is killed after a while and fails.
game="$1"
. "$(dirname "$0")/game_runs.sh"

rm -rf record && mkdir record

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

exit $failed
