#!/bin/sh
# Stopped with timeout (without --foreground), which signals the program and
# then its process group, each run ends as one quit does. Before the double
# delivery was taken as one request this failed now and then; the held-up
# runs of game_stops_end_to_end.sh show that fault every time.
game="$1"
. "$(dirname "$0")/game_runs.sh"

rm -rf record && mkdir record

# 2 s: a signal before main has blocked it ends the process as signals do,
# and under a sanitizer the way to main may take most of a second.
for i in 1 2 3 4 5 6 7 8 9 10; do
    for signal in INT TERM; do
        out=timeout-$signal-$i.out
        timeout --preserve-status -s $signal 2 "$game" --playbackfile=record/timeout-$signal-$i \
            > $out 2> $out.err
        status=$?
        expect_no_report
        expect_quit $signal
        expect_empty_steps record/timeout-$signal-$i
        replays record/timeout-$signal-$i replayeveryframe
    done
done

exit $failed
