#!/bin/sh
# Runs started together, in the same second, share the session id and so the
# default recording's name: each must still record to a file of its own
# (the name, then the name followed by -2, -3, ...) that replays its own run.
# Whether the runs met in one second shows in their names; a try whose runs
# fell into different seconds is made again.
game="$1"
. "$(dirname "$0")/game_runs.sh"

rm -rf record && mkdir record
press_pad
# Read by the run started with --joystick alone.
export GAME_PAD_DEVICE=pad

# The name that the run whose output is $1 records to.
recorded_to() { sed -n 's/^recording to "\(.*\)"$/\1/p' "$1"; }
# The session id in that name: without the directory and a -N added to it.
session_of() { basename "$1" | sed 's/-[0-9]*$//'; }

# together N GAP: starts N runs with the default name, the first one with the
# pad, each GAP seconds after the one before; once all of them record, stops them
# with SIGTERM (each ends as a quit does). Sets names to the files they name
# and met to whether some two of them had one session id (four runs whose
# start-ups spread over 3 s, as emulated on two cores, still meet).
together() {
    rm -f record/*
    pids=
    for i in $(seq "$1"); do
        pad=
        [ $i = 1 ] && pad=--joystick
        start run$i.out $pad
        pids="$pids $pid"
        sleep "$2"
    done
    i=0
    for pid in $pids; do
        i=$((i + 1))
        out=run$i.out
        wait_for 'anim fps'
    done
    sleep 1
    i=0 names= sessions=
    for pid in $pids; do
        i=$((i + 1))
        out=run$i.out
        stop TERM
        expect_quit TERM
        names="$names $(recorded_to run$i.out)"
        sessions="$sessions $(session_of "$(recorded_to run$i.out)")"
    done
    met=false
    [ "$(printf '%s\n' $sessions | sort -u | wc -l)" -lt "$1" ] && met=true
}

# together_in_one_second N GAP: together N GAP until the runs met, 10 tries
# at most.
together_in_one_second() {
    for try in $(seq 10); do
        together "$1" "$2"
        $met && return
    done
    fail "in 10 tries no two of $1 runs started in the same second"
}

# Two runs, one with the pad's events and one without.
together_in_one_second 2 0.2
set -- $names
[ "$1" != "$2" ] || fail "both runs recorded to $1"
[ "$2" = "$1-2" ] || [ "$1" = "$2-2" ] || fail "the second name is not the first one's with -2: $1, $2"
[ "$(ls record | wc -l)" = 2 ] || fail "two runs left $(ls record)"
# The run without the pad holds empty steps only, the pad's run its events.
expect_empty_steps "$2"
[ "$(size_of "$1")" -ge 1000 ] || fail "the pad's run left $(size_of "$1") bytes in $1"
replays "$1" replayeveryframe replay
replays "$2" replayeveryframe replay

# Several at the same instant, some of them in one second: each a file of its
# own, every one of them whole.
together_in_one_second 4 0
[ "$(printf '%s\n' $names | sort -u | wc -l)" = 4 ] || fail "four runs recorded to$names"
[ "$(ls record | wc -l)" = 4 ] || fail "four runs left $(ls record)"
set -- $names
shift
for file; do
    expect_empty_steps "$file"
done
replays "$1" replayeveryframe

release_pad
exit $failed
